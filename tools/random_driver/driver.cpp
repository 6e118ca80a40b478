/*
 * Drives the real main window with random input from one seeded generator and reports hangs, Qt
 * warnings and memory growth. A 2 ms ticker posts steps; each step looks at what is in front, such
 * as a menu, a dialog or the bare window, and performs one matching action. Actions may open event
 * loops of their own, so steps nest, and a stack of loop levels tells a new loop from events
 * handled inside a running action. Each action passes through begin() before its events are sent,
 * which lets every report name it. A run ends in finish(), in fail(), or in the watchdog thread
 * when the ticker itself falls silent.
 */
#include "driver.h"

#include "client/ip_client.h"
#include "ui/canvas/action_label.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/skin.h"
#include "ui/window/main_window.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QWindow>

#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>

#include <unistd.h>

namespace {

/// A modal dialog that has taken this many actions without closing is closed by force.
constexpr int kMostActionsInADialog = 30;

/// How long a nested event loop without a dialog, such as a drag, may run before the driver lets go of the mouse.
constexpr int kLetGoAfterMs = 300;

// Counted in actions. It also sets how often memory is sampled, so finish() divides by it to turn
// an action number into an index of m_residentSamples.
constexpr int kProgressEvery = 100;

/// How many of the latest actions a failure lists, since timing makes a replay take other turns.
constexpr size_t kTrailLength = 40;

// Guards lastDescription and trail, which the window's thread writes and the watchdog and the
// message handler read.
std::mutex descriptionMutex;
std::string lastDescription;
std::deque<std::string> trail;

/// In MiB: what this process holds in memory now.
double residentMiB()
{
    // The first two fields are total and resident size in pages: 51200 resident pages of 4096
    // bytes give 200 MiB. If the file cannot be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The caller must hold descriptionMutex. Locking it here would deadlock, since both callers
// already have it and it is not recursive.
void printTrail()
{
    fprintf(stderr, "the latest actions:\n");
    for (const std::string& step : trail)
        fprintf(stderr, "  %s\n", step.c_str());
}

// Gives class, object name and button text, as in: QPushButton okButton "OK". Empty parts are left
// out. Callers take the text before they send events, since the object may be gone afterwards.
QString describe(const QObject* object)
{
    QString text = object->metaObject()->className();
    if (!object->objectName().isEmpty())
        text += " " + object->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(object); button && !button->text().isEmpty())
        text += " \"" + button->text() + '"';
    return text;
}

// A QRect's right() is left + width - 1, so an empty one has its right edge before its left. The
// max keeps the range valid, as the distribution requires, and yields the left or top edge. Braces
// fix the order of the draws, x before y, which a replay relies on.
QPoint pointIn(std::mt19937_64& random, const QRect& rect)
{
    return {std::uniform_int_distribution<int>(rect.left(), std::max(rect.left(), rect.right()))(random),
            std::uniform_int_distribution<int>(rect.top(), std::max(rect.top(), rect.bottom()))(random)};
}

// Goes straight to the widget and returns once the event is handled, which may be after a whole
// nested loop. The widget may be deleted by then, so callers that send more than one event keep a
// QPointer. `button` is the one that changed, `held` those down afterwards: a move has no
// `button`, a release no `held`.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

/// The deepest visible child of `area` at the point, and the point in its coordinates.
std::pair<QWidget*, QPoint> widgetAt(QWidget& area, QPoint point)
{
    // childAt gives null where no child lies, and then the area itself is the target.
    QWidget* target = area.childAt(point);
    if (!target)
        target = &area;
    return {target, target->mapFrom(&area, point)};
}

// Besides numbers in and out of likely ranges there are characters outside ASCII, nothing at all,
// blanks, and a text with a place marker of QString::arg, a mnemonic sign and markup.
const QStringList kTexts{"0", "1", "42", "-7", "250", "99999", "3.5", "abc", "Hello", "中文字", "", "  ", "%1&<b>"};

const Qt::Key kKeys[] = {Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                         Qt::Key_Escape,    Qt::Key_Return, Qt::Key_Space,  Qt::Key_Delete,
                         Qt::Key_Backspace, Qt::Key_Tab,    Qt::Key_Plus,   Qt::Key_Minus,
                         Qt::Key_Home,      Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown};

/// Qt's warnings, with the action that led to them. The offscreen platform lacks much that a desktop has, and says so.
std::atomic<int> warningCount = 0;

// Qt calls this in whichever thread the message arises, hence the atomic counter and the lock.
// Code that holds descriptionMutex must not cause a Qt message, or its thread would wait here for
// itself.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Anything above information counts, and a single counted message makes finish() set exit code
    // 1.
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith("This plugin does not support"))
        return;
    ++warningCount;
    const std::lock_guard lock(descriptionMutex);
    fprintf(stderr, "Qt warned after \"%s\": %s\n", lastDescription.c_str(), qUtf8Printable(message));
}

} // namespace

// The seed is read from m_options because the parameter has already been moved from.
RandomDriver::RandomDriver(Options options) : m_options(std::move(options)), m_random(m_options.seed)
{
    // The clock and the mark must be set before the thread starts, since its first check reads
    // both.
    m_clock.start();
    m_lastProgress = 0;
    m_watchdog = std::thread([this] {
        while (!m_stopWatching) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            // Three times the bound that step() uses: with boundSeconds at 10, step() reports a
            // stuck state after 10 s while events still run, and this fires after 30 s without a
            // tick.
            if (m_clock.elapsed() - m_lastProgress > 3'000LL * m_options.boundSeconds) {
                const std::lock_guard lock(descriptionMutex);
                printTrail();
                fprintf(stderr, "seed %llu, action %d (%s): the window stopped handling events\n",
                        static_cast<unsigned long long>(m_options.seed), m_done.load(), lastDescription.c_str());
                // _Exit runs no destructors and need not flush streams, so the report is pushed
                // out first. Code 3 tells a hang from the 1 of a failure.
                fflush(stderr);
                std::_Exit(3);
            }
        }
    });
    connect(&m_ticker, &QTimer::timeout, this, &RandomDriver::tick);
}

// The flag comes before the join, or the thread would never leave its loop. The wait can last one
// nap of 250 ms. Destroying a thread that was not joined would end the program.
RandomDriver::~RandomDriver()
{
    m_stopWatching = true;
    m_watchdog.join();
}

int RandomDriver::run()
{
    printf("seed %llu, %d actions\n", static_cast<unsigned long long>(m_options.seed), m_options.actions);
    fflush(stdout);
    // Installed before the window is built, so that warnings during its construction count as
    // well.
    const QtMessageHandler previousHandler = qInstallMessageHandler(recordWarning);
    ui::installSkin(chance(0.5));
    buildWindow();
    m_sinceAction.start();
    m_ticker.start(2);
    QApplication::exec();
    // The ticker stops before the window goes, since a step would use m_window.
    m_ticker.stop();
    // The window holds a reference to the client and must go first; the global pointer is cleared
    // so that it does not dangle.
    m_window.reset();
    m_client.reset();
    g_pClient = nullptr;
    qInstallMessageHandler(previousHandler);
    return m_exitCode;
}

// Serves the first start and each start after a close. The old window is destroyed before its
// client, and the new client is in g_pClient before the new window is constructed.
void RandomDriver::buildWindow()
{
    m_window.reset();
    m_client.reset();
    m_client = std::make_unique<IPE::CIPClient>();
    g_pClient = m_client.get();
    m_window = std::make_unique<CMainWindow>(*m_client);
    m_window->showNormal();
    // A fixed size gives a replay the same rectangle to draw its points from.
    m_window->resize(1280, 800);
    m_window->activateWindow();
}

// Looked up anew each time because buildWindow() replaces the window. Callers use the result
// without a test, so the window must have a widget of this name.
CRenderViewWidget* RandomDriver::canvas() const
{
    return m_window->findChild<CRenderViewWidget*>("m_pRenderWidget");
}

// Outside dialogs, menus and nested loops, step() starts an action only when this holds.
// busyState() reports on the same things for the failure message, so a condition added here
// belongs there too.
bool RandomDriver::isIdle() const
{
    const ui::DocumentState& state = m_window->state();
    return !state.isBusy() && !state.switching() && !m_client->isImportWorking() && !canvas()->isWaitingForRegion();
}

QString RandomDriver::busyState() const
{
    const ui::DocumentState& state = m_window->state();
    return QString("page %1, activity %2, switching %3, importing %4, waiting for a region %5")
        .arg(int(state.page()))
        .arg(int(state.activity()))
        .arg(state.switching())
        .arg(m_client->isImportWorking())
        .arg(canvas()->isWaitingForRegion());
}

// Marks progress even when no step follows: the watchdog asks only whether events are handled,
// while the time limits in step() catch a program that handles them but gets nowhere.
void RandomDriver::tick()
{
    m_lastProgress = m_clock.elapsed();
    if (m_finished || m_stepPending)
        return;
    // A timer does not fire inside its own slot, and a step may open a dialog: each step runs from a timer of its own.
    m_stepPending = true;
    // The flag is cleared before the step runs, not after. The action may sit in a nested loop for
    // long, and ticks there must be able to post the steps that answer its dialog.
    QTimer::singleShot(0, this, [this] {
        m_stepPending = false;
        enterStep();
    });
}

// Example: the main loop has level 1, so the first step stores 1. If its action merely processes
// events, the level is still 1 and a second step is turned away. If it runs a dialog, the level is
// 2, and a nested step may act and stores 2.
void RandomDriver::enterStep()
{
    // finish() may have run between the posting of this step and its turn.
    if (m_finished)
        return;
    // An action under way may handle events; only a loop of its own, such as a dialog's, lets the next one in.
    const int level = QThread::currentThread()->loopLevel();
    if (!m_loopLevels.isEmpty() && level <= m_loopLevels.last())
        return;
    m_loopLevels << level;
    step();
    m_loopLevels.removeLast();
}

// The order of the tests matters: a pop-up takes input ahead of a modal dialog, and a dialog ahead
// of the window. The window is acted on only at the outermost loop, when it is visible and idle.
void RandomDriver::step()
{
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return chooseFromMenu(*menu);
    if (QWidget* popup = QApplication::activePopupWidget()) {
        begin("Escape in the pop-up " + describe(popup));
        return QTest::keyClick(popup, Qt::Key_Escape);
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        actInDialog(*modal);
        // Time spent answering a dialog does not count towards the limits below.
        m_sinceAction.restart();
        return;
    }

    // An outer step is still inside its action, and neither pop-up nor dialog explains the loop.
    if (m_loopLevels.size() > 1) {
        // A loop of the program's own, such as a drag: let go of the mouse over some widget.
        if (m_sinceAction.elapsed() > 1'000LL * m_options.boundSeconds)
            return fail("an event loop without a dialog did not end");
        // m_sinceAction is not restarted here, so after 300 ms every further step sends another
        // release, over a new point, until the loop ends or the bound is reached.
        if (m_sinceAction.elapsed() > kLetGoAfterMs) {
            const auto [target, point] = widgetAt(*m_window, pointIn(m_random, m_window->rect()));
            begin("mouse released over " + describe(target));
            sendMouse(target, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
        }
        return;
    }

    // Only the outermost step gets here, so no action of the old window is still on the stack when
    // buildWindow() destroys it.
    if (!m_window->isVisible()) {
        begin("the window was closed: a new one, as the next start would make");
        buildWindow();
        m_sinceAction.restart();
        return;
    }
    // Background work gets the time it needs, up to the bound, counted from the end of the last
    // action.
    if (!isIdle()) {
        if (m_sinceAction.elapsed() > 1'000LL * m_options.boundSeconds)
            fail(QString("still busy after %1 s: %2").arg(m_options.boundSeconds).arg(busyState()));
        return;
    }
    // Tested only once idle and without dialogs, so m_done may have passed the wanted number by
    // the time the run ends.
    if (m_done >= m_options.actions)
        return finish();
    // Shortcuts and keyboard focus work only in an active window.
    if (m_window->isMinimized() || !m_window->isActiveWindow()) {
        m_window->showNormal();
        m_window->activateWindow();
    }
    act();
    // Restarted after the action returns, so a long action does not eat into the time allowed for
    // the work it started.
    m_sinceAction.restart();
}

// Must come before the action's first event: warnings, failures and the watchdog name whatever was
// described last.
void RandomDriver::begin(const QString& description)
{
    const int number = ++m_done;
    {
        const std::lock_guard lock(descriptionMutex);
        lastDescription = description.toStdString();
        trail.push_back(std::to_string(number) + ": " + lastDescription);
        if (trail.size() > kTrailLength)
            trail.pop_front();
    }
    const bool sampled = number % kProgressEvery == 0;
    // With 1000 actions this is action 250; the max makes it action 1 for runs of fewer than 4.
    const bool atQuarter = number == std::max(1, m_options.actions / 4);
    // Reading the figure opens a file, so it is done only for the actions that need it.
    const double resident = sampled || atQuarter ? residentMiB() : 0;
    if (atQuarter)
        m_residentAtQuarter = resident;
    if (sampled)
        m_residentSamples.push_back(resident);
    if (sampled) {
        printf("%d: %s [%.0f MiB]\n", number, qUtf8Printable(description), resident);
        fflush(stdout);
    } else if (m_options.verbose) {
        printf("%d: %s\n", number, qUtf8Printable(description));
        fflush(stdout);
    }
}

// Does not return, so callers may write `return fail(...)`. The replay line gives m_done as the
// number of actions, which ends the replay about where this run failed.
void RandomDriver::fail(const QString& why)
{
    std::string description;
    {
        const std::lock_guard lock(descriptionMutex);
        printTrail();
        // Copied so that the lock is released before the report is printed.
        description = lastDescription;
    }
    fprintf(stderr, "seed %llu, action %d (%s): %s\nreplay: randomdriver --seed %llu --actions %d --verbose\n",
            static_cast<unsigned long long>(m_options.seed), m_done.load(), description.c_str(), qUtf8Printable(why),
            static_cast<unsigned long long>(m_options.seed), m_done.load());
    fflush(stderr);
    // The window may be stuck in any state, so it is not taken down.
    std::_Exit(1);
}

// Called once the run is idle. m_finished keeps later ticks and a step already posted from acting
// while the loop winds down.
void RandomDriver::finish()
{
    m_finished = true;
    // As in the window tests, a warning of Qt's is a fault: a missing picture, a failed connection.
    if (warningCount > 0)
        m_exitCode = 1;
    printf("seed %llu: %d actions, the window stayed sound; Qt warned %d times\n",
           static_cast<unsigned long long>(m_options.seed), m_done.load(), warningCount.load());
    const double atEnd = residentMiB();
    // What is open at one moment moves the figure by a fifth either way, so the typical figure of the tenth of the run
    // that follows the quarter is also set against that of the last tenth.
    const auto typical = [this](int fromAction) {
        // For 10000 actions, index 0 holds action 100. typical(2500) starts at index 25 and takes
        // 10 samples, actions 2600 to 3500; typical(9000) takes 9100 to 10000. Both ends are
        // clamped to the samples there are, and a run with none yields 0.
        const auto samples = int(m_residentSamples.size());
        const int first = std::min(fromAction / kProgressEvery, samples);
        const int count = std::min(samples - first, std::max(1, m_options.actions / 10 / kProgressEvery));
        if (count == 0)
            return 0.0;
        std::vector<double> those(m_residentSamples.begin() + first, m_residentSamples.begin() + first + count);
        // A median, so one large document open at a sampling moment does not shift it. For an even
        // count it is the upper of the two middle values.
        std::ranges::nth_element(those, those.begin() + count / 2);
        return those[count / 2];
    };
    const double typicalAtQuarter = typical(m_options.actions / 4);
    const double typicalAtEnd = typical(m_options.actions - m_options.actions / 10);
    // From 200 to 230 MiB is 15 %. A start of 0, meaning no figure, gives 0 rather than a division
    // by zero.
    const auto growth = [](double from, double to) { return from > 0 ? 100 * (to / from - 1) : 0.0; };
    printf("memory: %.0f MiB a quarter of the way in, %.0f MiB at the end, growth %.1f %%; typically %.0f MiB in the "
           "tenth after the quarter, %.0f MiB in the last, growth %.1f %%\n",
           m_residentAtQuarter, atEnd, growth(m_residentAtQuarter, atEnd), typicalAtQuarter, typicalAtEnd,
           growth(typicalAtQuarter, typicalAtEnd));
    fflush(stdout);
    QCoreApplication::exit(m_exitCode);
}

// The widgets of a type that a user could operate, among the roots and everything below them. The
// list may be empty, and each caller then falls back to another action. A dialog owned by another
// listed window is searched under both, which only raises the odds of its widgets.
template <typename Widget>
QList<Widget*> RandomDriver::usable(const QList<QWidget*>& within) const
{
    QList<Widget*> found;
    for (QWidget* root : within) {
        if (auto* itself = qobject_cast<Widget*>(root); itself && root->isEnabled())
            found << itself;
        for (Widget* widget : root->findChildren<Widget*>()) {
            if (widget->isVisible() && widget->isEnabled() && widget->width() > 0 && widget->height() > 0)
                found << widget;
        }
    }
    return found;
}

// step() has made sure that the main window is visible, so the list below is not empty and the
// fallbacks may use its first entry.
void RandomDriver::act()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            windows << window;
    }
    // The limits add up: below 24 is 24 in 100 for a button, 24 to 33 is 10 in 100 for a drag, and
    // 99 alone closes the window.
    const int roll = below(100);
    if (roll < 24)
        clickButton(windows);
    else if (roll < 34)
        dragAt(*m_window);
    else if (roll < 41)
        slide(windows);
    else if (roll < 48)
        type(windows);
    else if (roll < 51)
        pickFromCombo(windows);
    else if (roll < 62)
        pressShortcut();
    else if (roll < 67) {
        // Without a focused widget the key goes to the window.
        QWidget* focused = QApplication::focusWidget();
        pressKey(focused ? *focused : *m_window);
    } else if (roll < 77)
        switchPage();
    else if (roll < 83)
        openFiles();
    else if (roll < 86)
        dropFiles();
    else if (roll < 89)
        turnWheel();
    else if (roll < 99)
        clickTile();
    else
        closeWindow();
}

// Called for one action at a time while a modal dialog is in front; the dialog's own loop brings
// the next step.
void RandomDriver::actInDialog(QWidget& dialog)
{
    if (auto* chooser = qobject_cast<QFileDialog*>(&dialog))
        return answerFileDialog(*chooser);

    // Counts consecutive actions in the same dialog, from 0. Calls 0 to 29 act at random and the
    // next one closes it; if it stays open, the count keeps growing and each further call tries
    // again.
    m_actionsInDialog = m_dialog == &dialog ? m_actionsInDialog + 1 : 0;
    m_dialog = &dialog;
    if (m_actionsInDialog >= kMostActionsInADialog) {
        begin("closing " + describe(&dialog) + " by force");
        if (auto* asDialog = qobject_cast<QDialog*>(&dialog))
            return asDialog->reject();
        dialog.close();
        return;
    }

    const QList<QWidget*> within{&dialog};
    const int roll = below(100);
    // Once the wanted number is reached only buttons are tried, since the run cannot finish while
    // a dialog is open.
    if (roll < 55 || m_done >= m_options.actions)
        clickButton(within);
    else if (roll < 70)
        dragAt(dialog);
    else if (roll < 80)
        slide(within);
    else if (roll < 90)
        type(within);
    else
        pressKey(dialog);
}

// Fills in the name field and accepts, instead of clicking through the file list, so one step
// completes the dialog.
void RandomDriver::answerFileDialog(QFileDialog& dialog)
{
    if (chance(0.15)) {
        begin("file dialog cancelled");
        return dialog.reject();
    }
    QString answer;
    if (dialog.fileMode() == QFileDialog::Directory) {
        answer = chance(0.8) ? QFileInfo(m_options.photos.value(0)).path() : m_options.outputFolder;
    } else if (dialog.acceptMode() == QFileDialog::AcceptSave) {
        // With 3 names and 6 suffixes there are 18 paths, so a long run also saves over files it
        // wrote before. The empty suffix leaves the name without one.
        static const QStringList names{"export", "again", "third"};
        static const QStringList suffixes{".jpg", ".png", ".bmp", ".tif", ".hdr", ""};
        const QStringList filters = dialog.nameFilters();
        if (!filters.isEmpty())
            dialog.selectNameFilter(filters[below(int(filters.size()))]);
        answer = QDir(m_options.outputFolder)
                     .filePath(names[below(int(names.size()))] + suffixes[below(int(suffixes.size()))]);
    } else {
        const QStringList chosen = somePhotos(dialog.fileMode() == QFileDialog::ExistingFiles ? 4 : 1);
        // Several names go into the field as Qt's dialog expects them: "a.jpg" "b.jpg". A single
        // one stands without quotes.
        answer = chosen.size() == 1 ? chosen.first() : '"' + chosen.join("\" \"") + '"';
    }
    begin("file dialog answered with " + answer);
    // This is the name of the field inside Qt's own dialog; a dialog without it is cancelled, as
    // it would otherwise stay open.
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!field)
        return dialog.reject();
    field->setText(answer);
    // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog&>(dialog).accept();
}

void RandomDriver::chooseFromMenu(QMenu& menu)
{
    QList<QAction*> choices;
    for (QAction* action : menu.actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            choices << action;
    }
    // A menu with nothing to choose must still be closed, or each later step would find it in
    // front again.
    if (choices.isEmpty() || chance(0.2)) {
        begin("Escape in the menu " + describe(&menu));
        return QTest::keyClick(&menu, Qt::Key_Escape);
    }
    QAction* chosen = choices[below(int(choices.size()))];
    begin("menu entry " + chosen->text());
    // A real click, not trigger(), so the menu closes itself, or opens a submenu that the next
    // step finds as the active pop-up.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(chosen).center());
}

// `within` must not be empty, because the fallback takes its first widget. The click may return
// only after a dialog it opened has closed, so the button is not touched afterwards.
void RandomDriver::clickButton(const QList<QWidget*>& within)
{
    const QList<QAbstractButton*> buttons = usable<QAbstractButton>(within);
    if (buttons.isEmpty())
        return pressKey(*within.first());
    QAbstractButton* button = buttons[below(int(buttons.size()))];
    begin("click " + describe(button) + " in " + describe(button->window()));
    QTest::mouseClick(button, Qt::LeftButton);
}

void RandomDriver::dragAt(QWidget& area)
{
    const auto [target, start] = widgetAt(area, pointIn(m_random, area.rect()));
    // Any of the events may delete the widget, so each later one is sent only while this is set.
    const QPointer<QWidget> alive = target;
    const Qt::MouseButton button = chance(0.85) ? Qt::LeftButton : Qt::RightButton;
    if (chance(0.15)) {
        begin("double click on " + describe(target));
        QTest::mouseDClick(target, button, {}, start);
        return;
    }
    begin("drag on " + describe(target));
    sendMouse(target, QEvent::MouseButtonPress, start, button, button);
    // One to five moves, to points up to 20 pixels outside the widget, so that drags also leave
    // it.
    for (int move = below(5); move >= 0 && alive; --move)
        sendMouse(target, QEvent::MouseMove, pointIn(m_random, target->rect().adjusted(-20, -20, 20, 20)), Qt::NoButton,
                  button);
    if (alive)
        sendMouse(target, QEvent::MouseButtonRelease, pointIn(m_random, target->rect()), button, Qt::NoButton);
}

// Scroll bars are sliders to Qt as well, so they are among those found. As in dragAt(), the
// pointer is tested before each further event.
void RandomDriver::slide(const QList<QWidget*>& within)
{
    const QList<QAbstractSlider*> sliders = usable<QAbstractSlider>(within);
    if (sliders.isEmpty())
        return dragAt(*within.first());
    QAbstractSlider* slider = sliders[below(int(sliders.size()))];
    const QPointer<QAbstractSlider> alive = slider;
    if (chance(0.3)) {
        begin("keys on " + describe(slider));
        for (int press = below(4); press >= 0 && alive; --press)
            QTest::keyClick(slider, std::array{Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Home}[below(4)]);
        return;
    }
    begin("slide " + describe(slider));
    sendMouse(slider, QEvent::MouseButtonPress, pointIn(m_random, slider->rect()), Qt::LeftButton, Qt::LeftButton);
    for (int move = below(6); move >= 0 && alive; --move)
        sendMouse(slider, QEvent::MouseMove, pointIn(m_random, slider->rect()), Qt::NoButton, Qt::LeftButton);
    if (alive)
        sendMouse(slider, QEvent::MouseButtonRelease, pointIn(m_random, slider->rect()), Qt::LeftButton, Qt::NoButton);
}

void RandomDriver::type(const QList<QWidget*>& within)
{
    QList<QWidget*> fields;
    for (QWidget* widget : usable<QWidget>(within)) {
        const auto* line = qobject_cast<QLineEdit*>(widget);
        // Read-only line edits are passed over. A spin box counts as a field, and so does the line
        // edit inside it.
        if ((line && !line->isReadOnly()) || qobject_cast<QAbstractSpinBox*>(widget) ||
            qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
            fields << widget;
    }
    if (fields.isEmpty())
        return clickButton(within);
    QWidget* field = fields[below(int(fields.size()))];
    const QString text = kTexts[below(int(kTexts.size()))];
    begin("type \"" + text + "\" into " + describe(field));
    const QPointer<QWidget> alive = field;
    field->setFocus();
    // Selects the old text so that the first typed character replaces it. With an empty text from
    // kTexts it stays as it was, selected.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    for (const QChar character : text) {
        if (!alive)
            break;
        if (character.unicode() < 128) {
            QTest::keyClick(field, char(character.unicode()));
            continue;
        }
        // The test library knows keys only for ASCII; other characters come as text, as an input method sends them.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(field, &press);
        // The press alone may have deleted the field.
        if (alive)
            QApplication::sendEvent(field, &release);
    }
    // Return in 40 of 100 cases and Escape in 10; otherwise the entry is left uncommitted, for a
    // later change of focus to settle.
    if (alive && chance(0.5))
        QTest::keyClick(field, chance(0.8) ? Qt::Key_Return : Qt::Key_Escape);
}

void RandomDriver::pickFromCombo(const QList<QWidget*>& within)
{
    const QList<QComboBox*> boxes = usable<QComboBox>(within);
    if (boxes.isEmpty())
        return clickButton(within);
    QComboBox* box = boxes[below(int(boxes.size()))];
    begin("choose in " + describe(box));
    box->setFocus();
    // The arrow key moves the choice by one entry without opening the list.
    QTest::keyClick(box, chance(0.5) ? Qt::Key_Down : Qt::Key_Up);
}

void RandomDriver::pressShortcut()
{
    QList<QAction*> actions;
    for (QAction* action : m_window->actions()) {
        if (!action->shortcut().isEmpty())
            actions << action;
    }
    if (actions.isEmpty())
        return pressKey(*m_window);
    const QAction* action = actions[below(int(actions.size()))];
    begin("key " + action->shortcut().toString() + " (" + action->objectName() + ")");
    // Sent as keys to the window, so the shortcut passes through Qt's own matching, including a
    // clash between two actions.
    QTest::keySequence(m_window.get(), action->shortcut());
}

// Also the fallback when no button or shortcut is found, since any widget can be sent a key.
void RandomDriver::pressKey(QWidget& target)
{
    const Qt::Key key = kKeys[below(int(std::size(kKeys)))];
    const Qt::KeyboardModifiers modifiers = chance(0.2) ? Qt::ControlModifier : Qt::NoModifier;
    begin("key " + QKeySequence(key | modifiers).toString() + " on " + describe(&target));
    QTest::keyClick(&target, key, modifiers);
}

void RandomDriver::switchPage()
{
    QList<QAction*> pages;
    for (QAction* action : m_window->actions()) {
        // A page's action is told from the rest by being checkable and carrying data.
        if (action->isCheckable() && action->data().isValid())
            pages << action;
    }
    if (pages.isEmpty())
        return pressShortcut();
    QAction* page = pages[below(int(pages.size()))];
    begin("page " + page->objectName());
    // Clicks the action's button in the toolbar as a user would, and triggers the action directly
    // if the toolbar has none for it.
    if (QWidget* button = m_window->findChild<QToolBar*>("m_pMainToolBar")->widgetForAction(page))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        page->trigger();
}

// A file dialog opened by the key runs its own loop, so a nested step answers it before
// keySequence returns.
void RandomDriver::openFiles()
{
    static const char* const keys[] = {"Ctrl+O", "Ctrl+Shift+O", "Ctrl+Shift+N"};
    const char* key = keys[below(3)];
    begin(QString("open with ") + key);
    QTest::keySequence(m_window.get(), QKeySequence(key));
}

void RandomDriver::dropFiles()
{
    QList<QUrl> addresses;
    for (const QString& path : somePhotos(4))
        addresses << QUrl::fromLocalFile(path);
    begin(QString("drop %1 files").arg(addresses.size()));
    // The events keep only a pointer to the data, which must therefore outlive both sends.
    QMimeData data;
    data.setUrls(addresses);
    const QPoint at = pointIn(m_random, m_window->rect());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent release(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the window's handle, where the platform would deliver a drop, so Qt itself finds the
    // widget underneath.
    QCoreApplication::sendEvent(m_window->windowHandle(), &enter);
    QCoreApplication::sendEvent(m_window->windowHandle(), &release);
}

void RandomDriver::turnWheel()
{
    const auto [target, point] = widgetAt(*m_window, pointIn(m_random, m_window->rect()));
    // Qt counts wheel angle in eighths of a degree, so 120 is 15 degrees, one notch of a common
    // mouse.
    const int delta = chance(0.5) ? 120 : -120;
    const Qt::KeyboardModifiers modifiers = chance(0.3) ? Qt::ControlModifier : Qt::NoModifier;
    begin("wheel on " + describe(target));
    QWheelEvent wheel(point, target->mapToGlobal(point), {}, {0, delta}, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &wheel);
}

void RandomDriver::clickTile()
{
    QList<ActionLabel*> tiles;
    for (ActionLabel* tile : m_window->findChildren<ActionLabel*>()) {
        if (tile->isVisible())
            tiles << tile;
    }
    if (tiles.isEmpty())
        return openFiles();
    ActionLabel* tile = tiles[below(int(tiles.size()))];
    // Seven in ten are clicks, one a double click and two a drag.
    const int roll = below(10);
    if (roll < 7) {
        begin("tile " + tile->path());
        QTest::mouseClick(tile, Qt::LeftButton);
    } else if (roll < 8) {
        begin("double click on tile " + tile->path());
        QTest::mouseDClick(tile, Qt::LeftButton);
    } else {
        // Far enough to start a drag, which the driver drops somewhere unless the release ends it first.
        begin("drag tile " + tile->path());
        const QPoint start = tile->rect().center();
        sendMouse(tile, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // The move may run a whole drag loop before it returns, and the tile may be gone by then.
        const QPointer<ActionLabel> alive = tile;
        sendMouse(tile, QEvent::MouseMove, start + QPoint(40, -60), Qt::NoButton, Qt::LeftButton);
        if (alive)
            sendMouse(tile, QEvent::MouseButtonRelease, start + QPoint(40, -60), Qt::LeftButton, Qt::NoButton);
    }
}

// If the window does close, the next outermost step finds it hidden and builds a new one.
void RandomDriver::closeWindow()
{
    begin("close the window");
    m_window->close();
}

// Gives 1 to `most` different paths. The output folder is read on each call, so the run opens its
// own exports again, and what the folder held beforehand affects a replay. There must be at least
// one photo or exported file to draw from.
QStringList RandomDriver::somePhotos(int most)
{
    QStringList pool = m_options.photos;
    for (const QFileInfo& exported : QDir(m_options.outputFolder).entryInfoList(QDir::Files))
        pool << exported.filePath();
    QStringList chosen;
    for (int count = 1 + below(most); count > 0; --count)
        chosen << pool[below(int(pool.size()))];
    // Draws may repeat, so removing duplicates can leave fewer than were drawn, but at least one.
    chosen.removeDuplicates();
    return chosen;
}
