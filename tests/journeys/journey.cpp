/*
 * Runs a real main window and works it as a user would, with clicks, keys, drops and file dialogs.
 * Actions generally end in settle(), which waits for the window and its client to become idle, so
 * a test can check results straight afterwards. A dialog's answer has to be announced before the
 * action that opens it. Pictures come back as BGR matrices, from the canvas or from files in the
 * scratch folder.
 */
#include "journey.h"

#include "imaging/codec/picture_writer.h"
#include "imaging/core/qimage.h"
#include "platform/settings.h"

#include <QAction>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QWindow>

namespace fixtures {

Journey::Journey(ui::Extensions extensions) : m_extensions(std::move(extensions))
{
    restart();
}

void Journey::restart(bool shown)
{
    // The window refers to the client, so it has to go first. The new client is then made and put
    // in the global pointer before the next window is built on it.
    m_window.reset();
    m_client.reset();
    m_client = std::make_unique<IPE::CIPClient>();
    g_pClient = m_client.get();
    m_window = std::make_unique<CMainWindow>(*m_client, m_extensions);
    if (!shown)
        return;
    m_window->showNormal();
    m_window->resize(1280, 800);
    m_window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

Journey::~Journey()
{
    // The same order as in a restart; the global pointer is cleared so that it does not outlive
    // its client.
    m_window.reset();
    m_client.reset();
    g_pClient = nullptr;
}

QString Journey::photoFile(const QString& name, const cv::Mat& picture)
{
    const QString path = scratchPath(name);
    EXPECT_TRUE(imaging::savePicture(picture, path));
    return path;
}

cv::Mat Journey::pixelsOf(const QString& path)
{
    const QImage picture(path);
    // A file that is absent or cannot be read gives an empty matrix, which a test notices by its
    // size.
    return picture.isNull() ? cv::Mat() : imaging::toBgr(picture);
}

QList<ActionLabel*> Journey::tiles()
{
    // Tiles waiting for deletion are still children of the window. Without this they would be
    // found too, and the indexes would be off.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_window->findChildren<ActionLabel*>();
}

bool Journey::isEnabled(const QString& command)
{
    return find<QAction>(command)->isEnabled();
}

void Journey::waitUntil(const std::function<bool()>& condition)
{
    // Throws instead of noting a failure, because the steps that follow rely on the condition and
    // the test should end here.
    if (!QTest::qWaitFor(condition, fixtures::kLongWait))
        throw std::runtime_error("the window did not get there in time");
}

void Journey::settle()
{
    // Twice, because the end of one step may have queued the next.
    for (int round = 0; round < 2; ++round) {
        // Queued events run first, so that work they start is under way before the window is asked
        // whether it is busy. Otherwise it could look idle too early.
        QCoreApplication::processEvents();
        waitUntil([this] {
            const ui::DocumentState& state = m_window->state();
            return !state.isBusy() && !state.switching() && !m_client->isImportWorking() &&
                   !canvas().isWaitingForRegion();
        });
    }
}

void Journey::press(const char* key)
{
    // Shortcuts reach the window only while it is active, and a dialog may have taken the focus.
    m_window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keySequence(m_window.get(), QKeySequence(key));
    settle();
}

void Journey::clickButton(const QString& objectName)
{
    click(find(objectName));
    settle();
}

void Journey::clickTile(int index)
{
    click(tiles().at(index));
    settle();
}

void Journey::goTo(ui::Page page)
{
    for (QAction* action : m_window->actions()) {
        if (!action->isCheckable() || action->data() != int(page))
            continue;
        // Clicks the button where the tool bar has one for the action, and triggers the action
        // directly otherwise.
        if (QWidget* button = find<QToolBar>("m_pMainToolBar")->widgetForAction(action))
            click(button);
        else
            action->trigger();
    }
    settle();
}

void Journey::waitForThumbnails()
{
    waitUntil([this] {
        // The property serves as the sign that a tile's thumbnail has arrived. With no tiles the
        // condition holds at once.
        return std::ranges::all_of(tiles(), [](ActionLabel* tile) { return tile->property("src_width").isValid(); });
    });
    settle();
}

void Journey::open(const QStringList& paths)
{
    // The dialog takes a single path as it is, but several must each be in quotes, as in "a.png"
    // "b.png".
    expectFileDialog(paths.size() == 1 ? paths.first() : '"' + paths.join("\" \"") + '"');
    press("Ctrl+O");
    waitForThumbnails();
}

void Journey::openFolder(const QString& folder)
{
    expectFileDialog(folder);
    press("Ctrl+Shift+O");
    waitForThumbnails();
}

// The point is in window coordinates and defaults to the centre. Both events are handled before
// sendEvent returns, so the data can live on the stack. The window must have been shown, as its
// handle does not exist before.
void Journey::drop(const QStringList& paths, std::optional<QPoint> at)
{
    QList<QUrl> addresses;
    for (const QString& path : paths)
        addresses << QUrl::fromLocalFile(path);
    QMimeData data;
    data.setUrls(addresses);

    const QPoint point = at.value_or(m_window->rect().center());
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent release(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window->windowHandle(), &enter);
    QCoreApplication::sendEvent(m_window->windowHandle(), &release);
    settle();
    waitForThumbnails();
}

void Journey::merge(const QStringList& paths)
{
    goTo(ui::Page::HdrMerge);
    open(paths);
    for (int index = 0; index < paths.size(); ++index)
        clickTile(index);
    // The start button becoming enabled shows that the picker is ready, and the picker widget
    // being hidden shows that the merge is over.
    QWidget* start = find("startMergeHDRPushButton");
    waitUntil([start] { return start->isEnabled(); });
    click(start);
    waitUntil([this] { return find("MergeHdrWidget")->isHidden(); });
    settle();
}

cv::Mat Journey::exportAs(const QString& name, const QString& filterContaining)
{
    const QString path = scratchPath(name);
    // Removes what an earlier export left under the name, so a save that fails gives an empty
    // matrix and not the old picture.
    QFile::remove(path);
    expectFileDialog(path, filterContaining);
    press("Ctrl+Shift+S");
    return pixelsOf(path);
}

std::array<cv::Mat, 3> Journey::exportAtEachQuality()
{
    // First with no setting stored, then 1 for middle and 0 for best; callers unpack the results
    // in this order. The setting is removed at the end so that later exports are not affected.
    constexpr std::optional<int> kQualities[] = {std::nullopt, 1, 0};
    std::array<cv::Mat, 3> exported;
    for (std::size_t index = 0; index < exported.size(); ++index) {
        if (kQualities[index])
            settings::quality.set(*kQualities[index]);
        else
            settings::quality.remove();
        exported[index] = exportAs("quality.jpg");
    }
    settings::quality.remove();
    return exported;
}

cv::Mat Journey::shownPixels()
{
    return imaging::toBgr(canvas().currentImage());
}

} // namespace fixtures
