/*
 * Turns files chosen, dropped or found in a folder into the strip's content and starts the import
 * of the first photo. Opening runs inside the continuation given to saveTips() and ends in
 * loadImages(), which replaces the strip; adding and dropping go through append(), which refuses
 * the whole batch if one file is there already. Both queue their settings with writeLater(), and
 * the queue is worked off one write per turn of the event loop.
 */
#include "ui/window/image_opener.h"

#include "client/ip_client.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/information_dialog.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/cache_files.h"
#include "ui/window/film_strip.h"
#include "ui/window/navigator.h"
#include "ui/window/popups.h"
#include "ui/window/result_router.h"
#include "ui/window/save_flow.h"
#include "ui/window/workspace.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QTimer>

namespace ui {
namespace {

QString orDocuments(const QString& folder)
{
    return folder.isEmpty() ? platform::documentsDir() : folder;
}

} // namespace

ImageOpener::~ImageOpener()
{
    // Run in the order queued, so a program closed right after an open still stores it. The timers
    // that are pending hold `this`; they end with m_turns, after this body.
    for (const std::function<void()>& write : m_writes)
        write();
}

void ImageOpener::rememberFiles(const QStringList& paths)
{
    // The list must not be empty, which the callers check first. The flag below tells files from a
    // folder: false here, true in openDir().
    writeLater([path = paths.first()] { settings::lastOpenPath.set(path); });
    writeLater([] { settings::recentlyFileFlag.set(false); });
}

void ImageOpener::onOpenFile()
{
    m_parts.popups.hideAll();
    m_parts.saving.saveTips(SaveQuestion::Save, [this] {
        const QStringList paths = chooseFiles();
        if (paths.isEmpty())
            return showPictureAgain();
        rememberFiles(paths);
        loadImages(paths);
        const Page page = m_ground.state.page();
        // One photo hides the strip except on the collage and merge pages, while two or more show
        // it on every page.
        m_parts.strip.showBottomWidget(paths.size() > 1 || page == Page::Collage || page == Page::HdrMerge);
    });
}

void ImageOpener::onOpenDir()
{
    m_parts.popups.hideAll();
    m_parts.saving.saveTips(SaveQuestion::Save, [this] {
        const QString folder = QFileDialog::getExistingDirectory(&m_ground.window, tr("Open Folder"),
                                                                 orDocuments(settings::lastOpenDir.get()));
        m_ground.hub.resetActiveWindow();
        if (!folder.isEmpty())
            openDir(folder);
        else
            showPictureAgain();
    });
}

void ImageOpener::showPictureAgain()
{
    // The canvas shows the photo whole again; a page with a view of its own keeps it as it is.
    if (!m_ground.state.loaded() || m_ground.state.isBusy() || m_ground.host.currentAs<ViewPage>())
        return;
    m_ground.host.current().viewChanging();
    m_ground.canvas.setFitScale();
}

void ImageOpener::openDir(const QString& folder)
{
    if (!m_ground.client.isAllLoadingIcon())
        emptyPreviewCache();
    writeLater([folder] { settings::lastOpenDir.set(folder); });
    writeLater([] { settings::recentlyFileFlag.set(true); });
    m_parts.strip.showBottomWidget(true);
    // A folder without pictures gives an empty list here, and the strip is then emptied all the
    // same.
    loadImages(listPictures(folder, m_ground.state.page() == Page::Raw));
}

void ImageOpener::onAddFiles()
{
    m_parts.popups.hideAll();
    const QStringList paths = chooseFiles();
    // Read before append(), after which the strip is no longer empty.
    const bool wasEmpty = m_parts.strip.model().isEmpty();
    if (paths.isEmpty() || !append(paths))
        return;
    rememberFiles(paths);
    // The colour-splash page takes a photo at once only when it is dropped on its view.
    if (wasEmpty && m_ground.state.page() != Page::ColourSplash)
        m_parts.navigator.importFirstWhenReady();
}

void ImageOpener::onDropUpdate(QStringList paths)
{
    if (m_ground.state.isBusy())
        return m_parts.saving.tellBusy();
    // append() compares new paths with the strip, not with each other, so repeats within one drop
    // have to go first.
    paths.removeDuplicates();
    const bool wasEmpty = m_parts.strip.model().isEmpty();
    if (!paths.isEmpty() && append(paths) && wasEmpty)
        m_parts.navigator.importFirstWhenReady();
}

void ImageOpener::onDropOnSplash(QStringList paths)
{
    if (m_ground.state.isBusy())
        return m_parts.saving.tellBusy();
    paths.removeDuplicates();
    const bool wasEmpty = m_parts.strip.model().isEmpty();
    if (paths.isEmpty() || (wasEmpty && m_ground.client.isImportWorking()))
        return;
    if (append(paths) && wasEmpty)
        m_parts.navigator.changImage(paths.first());
}

QStringList ImageOpener::chooseFiles()
{
    const QString last = settings::lastOpenPath.get();
    m_parts.strip.setPaused(true);
    // An empty last path is handed on as it is, so that orDocuments() falls back to the documents
    // folder; /a/b.jpg gives /a.
    QStringList paths = getMultipleFileNames(orDocuments(last.isEmpty() ? last : QFileInfo(last).path()));
    m_parts.strip.setPaused(false);
    m_ground.hub.resetActiveWindow();
    paths.removeDuplicates();
    return paths;
}

void ImageOpener::loadImages(const QStringList& paths)
{
    // A single photo opened in place of the one shown gives the strip and the photo back if it cannot be read.
    const Page page = m_ground.state.page();
    // True for exactly one path, so paths.first() below is not reached with an empty list. The old
    // paths and the current one are copied before the strip is cleared, for the way back.
    const bool kept = paths.size() == 1 && m_ground.state.loaded() && page != Page::Collage && page != Page::HdrMerge;
    const QStringList before = m_parts.strip.model().paths();
    const QString shown = m_parts.strip.model().current();

    m_parts.strip.clear();
    m_parts.workspace.clear();
    m_parts.strip.append(paths);
    writeLater([paths] { settings::lastLoadImages.set(paths); });
    m_parts.navigator.importFirstWhenReady();
    if (kept && before.contains(shown)) {
        m_parts.results.restoreIfUnreadable(paths.first(), [this, before, shown] {
            m_parts.strip.clear();
            m_parts.strip.append(before);
            writeLater([before] { settings::lastLoadImages.set(before); });
            m_parts.navigator.changImage(shown);
        });
    }
    if (m_ground.state.page() == Page::Collage)
        m_ground.host.setCurrentPage(Page::Collage);
}

bool ImageOpener::append(const QStringList& paths)
{
    FilmStrip& strip = m_parts.strip;
    // All or nothing: with a.jpg in the strip, adding a.jpg and b.jpg adds neither.
    if (std::ranges::any_of(paths, [&strip](const QString& path) { return strip.tile(path) != nullptr; })) {
        m_ground.calls.tell(Note::SameNameLoaded, tr("Same picture exists!"));
        return false;
    }
    const bool wasEmpty = strip.model().isEmpty();
    strip.append(paths);
    strip.showBottomWidget(true);
    if (!wasEmpty)
        strip.scrollToEnd();
    // The strip's whole list after the append is stored, not just the new paths.
    writeLater([paths = strip.model().paths()] { settings::lastLoadImages.set(paths); });
    return true;
}

void ImageOpener::writeLater(std::function<void()> write)
{
    // Only a write that finds the queue empty starts the timers; later ones are picked up by
    // writeNext(). Starting a chain for each would call writeNext() more often than there are
    // writes.
    m_writes.push_back(std::move(write));
    // The first turn lays out and paints what has just changed.
    if (m_writes.size() == 1)
        QTimer::singleShot(0, &m_turns, [this] { QTimer::singleShot(0, &m_turns, [this] { writeNext(); }); });
}

void ImageOpener::writeNext()
{
    // The write stays in the queue while it runs, so one that it queues itself finds the queue
    // occupied and starts no second chain.
    m_writes.front()();
    m_writes.pop_front();
    if (!m_writes.empty())
        QTimer::singleShot(0, &m_turns, [this] { writeNext(); });
}

} // namespace ui
