#pragma once

#include "ui/window/formats.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace ui {

/// The photos of the film strip in their order, which of them is current, and whose thumbnail is asked for next.
class StripModel
{
public:
    /// Of a tile that has no thumbnail yet.
    static constexpr int kDefaultWidth = 93;

    struct Request {
        int id;
        QString path;
    };

    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const QString& path(int index) const { return m_entries[index].path; }
    QStringList paths() const;

    /// -1 for a path that is not in the strip.
    int indexOf(const QString& path) const;

    /// The paths must be new to the strip.
    void append(const QStringList& paths);
    void remove(int index);
    void clear();

    /// Empty when no photo is current.
    const QString& current() const { return m_current; }
    void setCurrent(const QString& path) { m_current = path; }

    /// The nearest shown photo before (-1) or after (1) the current one; empty when there is none.
    QString neighbour(int step) const;
    /// The same for any photo of the strip.
    QString neighbourOf(const QString& photo, int step) const;

    /// The RAW page hides the ordinary pictures, but for one that was opened there and is current.
    void setRawOnly(bool rawOnly) { m_rawOnly = rawOnly; }
    bool rawOnly() const { return m_rawOnly; }
    bool isShown(int index) const
    {
        return !m_rawOnly || m_entries[index].kind != FormatKind::Ordinary || m_entries[index].path == m_current;
    }
    int shownCount() const;

    void setWidth(int index, int width) { m_entries[index].width = width; }

    /// The width of the shown tiles among the first `count`.
    int widthOfFirst(int count) const;

    /// The shown tile at a distance from the strip's start, else the last shown one; -1 when none is shown.
    int indexAt(int offset) const;

    /// The next thumbnail to ask for. Its id is never used again.
    std::optional<Request> takeRequest();

    /// The tile that a thumbnail belongs to, unless it has gone or has asked again since.
    std::optional<int> indexOfRequest(int id) const;

    /// Asks for a photo's thumbnail again, because its file has changed.
    void refresh(const QString& path);

    /// Serves the waiting thumbnails from this tile on, wrapping around.
    void serveFrom(int index) { m_firstServed = index; }

private:
    static constexpr int kFirstRequestId = 1000;

    struct Entry {
        QString path;
        FormatKind kind;
        int width = kDefaultWidth;
        std::optional<int> requestId{};
    };

    std::vector<Entry> m_entries;
    QString m_current;
    bool m_rawOnly = false;
    int m_firstServed = 0;
    int m_nextRequestId = kFirstRequestId;
};

} // namespace ui
