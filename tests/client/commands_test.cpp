/*
 * Tests how commands wait, get dropped and reach the worker threads, together with the tables and
 * geometry that they depend on. The queue is tested without a thread, by pushing commands and
 * draining them, so the outcome does not depend on timing. The worker tests read the log through a
 * listener that writes the channel number before each text. The console reader is the one test
 * that starts a thread, fed through a pipe.
 */
#include "client/command_thread.h"
#include "client/engine_instance.h"
#include "client/pages/adjustment_thread.h"
#include "client/pages/command_queue.h"
#include "client/pages/placement.h"
#include "support/fixtures.h"

#include <gmock/gmock.h>

#include <unistd.h>

using namespace IPE;
using testing::ElementsAre;
using Fast = E_FAST_ALGORIGHTM_TYPE;

constexpr Algorithm quick(Adjustment adjustment)
{
    return algorithmFor(E_TOOL_PAGE::QuickEdit, adjustment);
}

namespace {

class CommandQueueTest : public testing::Test
{
protected:
    void push(Algorithm algorithm, int value, bool droppable = true)
    {
        m_queue.push({E_TOOL_PAGE::QuickEdit, {algorithm, {.iValue = value}, CommandId::Slider, droppable}});
    }

    // Draining ends with a call to `next` that finds nothing, which is also what leaves the queue
    // no longer busy.
    std::vector<int> valuesRun()
    {
        std::vector<int> values;
        while (const auto entry = m_queue.next())
            values.push_back(entry->operation.param.iValue);
        return values;
    }

    CommandQueue m_queue{PageFamily::QuickEdit};
};

TEST_F(CommandQueueTest, KeepsTheNewestOfEachIdInArrivalOrder)
{
    push(quick(Adjustment::Brightness), 10);
    push(quick(Adjustment::Contrast), 5);
    push(quick(Adjustment::Brightness), 20);
    push(quick(Adjustment::Brightness), 30);
    push(Fast::Preview, 99);
    push(algorithmFor(E_TOOL_PAGE::FineEdit, Adjustment::Contrast), 7);
    // Brightness 10 and 20 give way to 30, which keeps its own place behind Contrast. The FineEdit
    // command is missing because its algorithm belongs to another family than the queue's.
    EXPECT_THAT(valuesRun(), ElementsAre(5, 30, 99));
    EXPECT_FALSE(m_queue.isBusy());
}

TEST_F(CommandQueueTest, DropsNothingFromInFrontOfASave)
{
    push(quick(Adjustment::Brightness), 10);
    push(Fast::Save, 0, false);
    push(quick(Adjustment::Brightness), 20);
    push(quick(Adjustment::Brightness), 30);
    // The save must see the value set before it, so 10 stays although newer ones follow. Behind
    // the save, 30 replaces 20 as usual.
    EXPECT_THAT(valuesRun(), ElementsAre(10, 0, 30));
}

TEST_F(CommandQueueTest, RepeatsTheRunningCommandOnlyAfterAnother)
{
    push(quick(Adjustment::Temperature), 10);
    // Taking the command makes it the running one, against which the next pushes are compared.
    m_queue.next();
    push(quick(Adjustment::Temperature), 20);
    push(quick(Adjustment::Temperature), 10);
    // The second 10 displaces 20 and then equals what is already running, so nothing is left to
    // do.
    EXPECT_TRUE(m_queue.isEmpty());

    push(quick(Adjustment::WhiteBalance), 1);
    push(quick(Adjustment::Temperature), 10);
    // White balance now comes in between, so the same temperature is no longer a repetition and
    // has to run again.
    EXPECT_THAT(valuesRun(), ElementsAre(1, 10));
}

struct LogLines : ILogListener {
    void messageLogged(const QString& text, ELogMessageLevel, int channel, const QString&) override
    {
        lines << QString("%1 %2").arg(channel).arg(text);
    }
    QStringList lines;
};

/// A worker that has not been started, so that everything pushed after its first command finds it busy.
struct IdleWorker : CFastProcessThread {
    explicit IdleWorker(LogLines& heard) : CFastProcessThread(false) { m_engine.base().getLog()->addListener(&heard); }
};

TEST(PageWorker, LogsEachDroppableCommandThatFindsItBusy)
{
    // Declared before the worker, so that the listener is still there while the worker is
    // destroyed.
    LogLines heard;
    const auto worker = makeThread<IdleWorker>(heard);
    const auto slide = [&](int value, bool droppable) {
        return worker->pushPipelineCmd(
            E_TOOL_PAGE::QuickEdit, {quick(Adjustment::Brightness), {.iValue = value}, CommandId::Slider, droppable});
    };
    EXPECT_TRUE(slide(1, true));
    // A command that may not be dropped is accepted even by a busy worker.
    EXPECT_TRUE(slide(2, false));
    for (const int value : {3, 4, 5})
        EXPECT_FALSE(slide(value, true));
    EXPECT_FALSE(
        worker->pushGetPreviewCmd(E_TOOL_PAGE::QuickEdit, {.output = {8, 8}, .region = {0, 0, 8, 8}}, 77, true));
    // The leading 0 is the channel that `LogLines` puts in front, not part of the message.
    const QString ignored =
        QString("0 thread is working, ignore Pipeline command: %1").arg(quick(Adjustment::Brightness).id);
    EXPECT_THAT(heard.lines,
                ElementsAre(ignored, ignored, ignored, "0 thread is working, ignore GetPreview command: 77"));
}

TEST(PageWorker, ShowsItsEngineStartOnStandardOutputAndThenSpeaksToItsListenerAlone)
{
    LogLines heard;
    // The engine lives in an inner block so that the capture also covers what it prints while it
    // is destroyed.
    testing::internal::CaptureStdout();
    {
        EngineInstance engine("fastprocess", &heard);
        engine.base().getLog()->logMessage("at work");
    }
    const QString shown = QString::fromStdString(testing::internal::GetCapturedStdout());
    for (const char* line : {"*-*-* IPE Initialising", " *   CPU ID: ", " *      SSE: ", " *      FPU: "})
        EXPECT_EQ(shown.count(line), 1) << line;
    EXPECT_EQ(shown.count("-------------------------\n"), 2);
    EXPECT_FALSE(shown.contains("at work"));
    EXPECT_THAT(heard.lines, ElementsAre("0 at work"));
}

TEST(Adjustments, HaveTheirIdOnEachPage)
{
    // The three ids stand in the order QuickEdit, FineEdit, Raw. The lookup below subtracts 1 from
    // the page's value, so it relies on these pages being numbered from 1 in that order.
    const std::pair<Adjustment, std::array<int, 3>> rows[] = {
        {Adjustment::Brightness, {4, 0, 16}},      {Adjustment::Curve, {12, 8, 24}},
        {Adjustment::Temperature, {13, 9, 32}},    {Adjustment::AutoWhiteBalance, {16, 12, 35}},
        {Adjustment::SharpenAmount, {17, 13, 25}}, {Adjustment::VignetteMidpoint, {23, 19, 31}},
        {Adjustment::Rerender, {31, 21, 39}},
    };
    for (const auto& [adjustment, ids] : rows) {
        for (const E_TOOL_PAGE page : {E_TOOL_PAGE::QuickEdit, E_TOOL_PAGE::FineEdit, E_TOOL_PAGE::Raw})
            EXPECT_EQ(algorithmFor(page, adjustment), Algorithm(*familyOf(page), ids[int(page) - 1]));
    }
}

TEST(Placement, FollowsTheRotation)
{
    // The region is 100 wide and the output 200, so the 1000 by 500 picture is drawn at twice its
    // size, with the region's corner at 20, 40. Turned by 90 degrees, the offset along the long
    // side counts from its other end: 2000 - 20 - 200 = 1780.
    const std::pair<int, QRect> rows[] = {{0, {20, 40, 2000, 1000}},
                                          {90, {40, 1780, 1000, 2000}},
                                          {180, {1780, 860, 2000, 1000}},
                                          {270, {860, 20, 1000, 2000}}};
    for (const auto& [rotation, expected] : rows)
        EXPECT_EQ(placementOf({.output = {200, 100}, .region = {10, 20, 100, 50}, .rotation = rotation}, {1000, 500}),
                  expected);
}

TEST(ConsoleReader, QueuesLinesAndStopsWhileBlocked)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The empty line yields no command, and the line of 300 characters comes out as its first 119,
    // with the rest discarded.
    const QByteArray input = "help\n\n" + QByteArray(300, 'x') + "\nexit\n";
    ASSERT_EQ(write(ends[1], input.constData(), input.size()), input.size());

    QStringList commands;
    {
        CCommandThread reader(nullptr, ends[0]);
        reader.start();
        for (QString command; commands.size() < 3;) {
            if (reader.popCmd(&command))
                commands << command;
            QThread::yieldCurrentThread();
        }
        EXPECT_FALSE(reader.popCmd(nullptr));
    }
    EXPECT_THAT(commands, ElementsAre("help", QString(119, 'x'), "exit"));
    // Closing the pipe earlier would let the reader stop at the end of its input, and the blocked
    // case would go untested.
    close(ends[0]);
    close(ends[1]);
}

} // namespace
