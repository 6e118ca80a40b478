/*
 * Holds the strip's photos as a flat list keyed by path, without touching widgets. Stepping and
 * measuring skip the tiles that isShown() hides. Thumbnails are matched by id: takeRequest() gives
 * an entry an id, indexOfRequest() leads the answer back to it, and refresh() drops the id so that
 * the photo is asked for again.
 */
#include "ui/window/strip_model.h"

#include <algorithm>

namespace ui {

QStringList StripModel::paths() const
{
    QStringList paths;
    for (const Entry& entry : m_entries)
        paths << entry.path;
    return paths;
}

int StripModel::indexOf(const QString& path) const
{
    const auto found = std::ranges::find(m_entries, path, &Entry::path);
    return found == m_entries.end() ? -1 : int(found - m_entries.begin());
}

void StripModel::append(const QStringList& paths)
{
    for (const QString& path : paths)
        m_entries.push_back({.path = path, .kind = formatKind(path)});
}

// Removing the current photo leaves none current, after which neighbour() finds nothing; a caller
// that wants to move on must ask for the neighbour first.
void StripModel::remove(int index)
{
    if (path(index) == m_current)
        m_current.clear();
    m_entries.erase(m_entries.begin() + index);
}

void StripModel::clear()
{
    // The id counter runs on, so a late thumbnail for a photo that was cleared away cannot match a
    // new entry.
    m_entries.clear();
    m_current.clear();
    m_firstServed = 0;
}

QString StripModel::neighbour(int step) const
{
    return neighbourOf(m_current, step);
}

QString StripModel::neighbourOf(const QString& photo, int step) const
{
    const int from = indexOf(photo);
    if (from < 0)
        return {};
    // The search stops at either end without wrapping. `step` must not be 0, or a hidden photo
    // would be tested forever.
    for (int index = from + step; index >= 0 && index < size(); index += step) {
        if (isShown(index))
            return path(index);
    }
    return {};
}

int StripModel::shownCount() const
{
    int count = 0;
    for (int index = 0; index < size(); ++index)
        count += isShown(index);
    return count;
}

int StripModel::widthOfFirst(int count) const
{
    int width = 0;
    for (int index = 0; index < std::min(count, size()); ++index)
        width += isShown(index) ? m_entries[index].width : 0;
    return width;
}

int StripModel::indexAt(int offset) const
{
    int found = -1;
    // With two tiles of 93, offset 100 leaves 7 after the first and turns negative after the
    // second, so the result is 1. A negative offset gives -1 at once.
    for (int index = 0; index < size() && offset >= 0; ++index) {
        if (isShown(index)) {
            found = index;
            offset -= m_entries[index].width;
        }
    }
    return found;
}

std::optional<StripModel::Request> StripModel::takeRequest()
{
    // The first pass serves the shown tiles, the second the hidden ones. With five entries and
    // m_firstServed at 3 the order is 3, 4, 0, 1, 2; the max() takes a negative start as 0, and
    // the modulo copes with one left too high by removals.
    for (const bool shown : {true, false}) {
        for (int step = 0; step < size(); ++step) {
            const int index = (std::max(m_firstServed, 0) + step) % size();
            Entry& entry = m_entries[index];
            if (!entry.requestId && isShown(index) == shown) {
                entry.requestId = m_nextRequestId++;
                return Request{*entry.requestId, entry.path};
            }
        }
    }
    return std::nullopt;
}

std::optional<int> StripModel::indexOfRequest(int id) const
{
    // The id is wrapped in an optional to compare like with like; entries that have no request
    // never match.
    const auto found = std::ranges::find(m_entries, std::optional(id), &Entry::requestId);
    if (found == m_entries.end())
        return std::nullopt;
    return int(found - m_entries.begin());
}

void StripModel::refresh(const QString& path)
{
    if (const int index = indexOf(path); index >= 0)
        m_entries[index].requestId.reset();
}

} // namespace ui
