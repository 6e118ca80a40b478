/*
 * Runs the engine's plug-in loading, log and console and judges them by the traces they leave: an
 * environment variable, a log file, the lines logged and the parameters a receiver was handed.
 * Most tests build their own engine, while two of the log tests use a log on its own. Plug-ins end
 * with their engine, so the test for them closes the engine's scope before it reads the final
 * trace.
 */
#include "engine/framework/platform_information.h"
#include "support/fixtures.h"
#include "support/test_engine.h"
#include "support/write_faults.h"

#include <gmock/gmock.h>

namespace IPE {
namespace {

using fixtures::TestEngine;

// Keeps a copy of the parameters of the latest command, since the span need not outlive the call.
// The answer 7 shows that the command arrived here, and passesOn decides whether the console may
// offer it to the next receiver.
struct Receiver : ICmdTarget {
    QVariant onCommand(const QString&, std::span<const SCommandParam> params, bool& proceed, const QVariant&) override
    {
        received.assign(params.begin(), params.end());
        proceed = passesOn;
        return 7;
    }

    std::vector<SCommandParam> received;
    bool passesOn = true;
};

TEST(Instance, StartsEachAcceptablePluginOnceAndEndsItInOrder)
{
    // Five entries lead to a single start: the repeated name in Slot2, the other probe in Slot3,
    // the name missing in Slot4 and the key MySlot add no calls to the trace.
    const QString config =
        fixtures::writeFile("engine.cfg", "[Plugins]\nSlot1=probe_2048\nSlot2=probe_2048\n"
                                          "Slot3=probe_2049.so\nSlot4=missing\nMySlot=probe_2048.so\n"
                                          "[Project]\nPipelineFile=a.ipe\n");
    // The probe appends to this variable, which lasts as long as the process, so leftovers would
    // spoil the comparison.
    qunsetenv("PROBE_CALLS");
    {
        const TestEngine engine(nullptr, config);
        EXPECT_EQ(qgetenv("PROBE_CALLS"), "install initialise ");
        EXPECT_EQ(engine.base->getConfigValue("Project", "PipelineFile").toString(), "a.ipe");
        // The file has no such section, so the default comes back.
        EXPECT_EQ(engine.base->getConfigValue("IPE", "Console", 5).toInt(), 5);
    }
    EXPECT_EQ(qgetenv("PROBE_CALLS"), "install initialise shutdown stop uninstall ");
}

TEST(Instance, LogsTheProcessor)
{
    TestEngine engine;
    CPlatformInformation::log(*engine.base->getLog());
    ASSERT_EQ(engine.logged().size(), 16);
    EXPECT_THAT(engine.logged()[4].toStdString(), testing::MatchesRegex(" \\*     SSE2: [01]"));
}

TEST(Log, FiltersByDetailAndWritesItsFile)
{
    const QString path = fixtures::scratchPath("engine.log");
    CLog log(path, false, false);
    // A time stamp would make the exact comparison of the file below impossible.
    log.setTimeStampEnabled(false);
    log.logMessage("routine", ELogMessageLevel::Routine, channel::kMerge);
    log.logMessage("warning", ELogMessageLevel::Warning, channel::kMerge);
    // With output off, even an error leaves no line in the file.
    log.setOutputEnabled(false);
    log.logMessage("silent", ELogMessageLevel::Error);
    EXPECT_EQ(fixtures::readFile(path), "warning\r\n");
}

TEST(Log, TakesBackALineThatTheDiskFailsAndSaysWhy)
{
    struct Heard : ILogListener {
        void messageLogged(const QString& text, ELogMessageLevel level, int, const QString&) override
        {
            // The message being tried is an error and reaches this listener as well. Keeping
            // warnings alone leaves just the report of a failed write.
            if (level == ELogMessageLevel::Warning)
                warnings += text;
        }
        QString warnings;
    } heard;
    const QString path = fixtures::scratchPath("failing.log");
    CLog log(path, false, false);
    log.addListener(&heard);
    fixtures::expectEachFailureKeepsTheFileAppendedTo("the engine log", path, [&](QString* error) {
        // The action can run many times, and a warning left from an earlier run would make a
        // successful write look failed.
        heard.warnings.clear();
        log.logMessage("Executing(3) 'merge'...", ELogMessageLevel::Error);
        *error = heard.warnings;
        return error->isEmpty();
    });
    heard.warnings.clear();
    // Once the disk works again the same log must go on writing without a new warning. The time
    // stamp is left on here, so only the end of the file is compared.
    log.logMessage("after", ELogMessageLevel::Error);
    EXPECT_TRUE(fixtures::readFile(path).endsWith(": after\r\n"));
    EXPECT_TRUE(heard.warnings.isEmpty());
}

TEST(Console, SplitsParameters)
{
    TestEngine engine;
    Receiver receiver;
    CConsole& console = *engine.base->getConsole();
    console.registerCommand("cmd", {{}, &receiver});

    // A word that starts with a dash opens a parameter, but in "-c -5" the -5 becomes the value of
    // c. After the stray x, which is dropped, it opens a parameter named 5. Quotes keep inner
    // spaces, and an unclosed quote runs to the end of the line, so "-end" stays text.
    const std::pair<QString, std::vector<SCommandParam>> cases[] = {
        {"  cmd -a 1 2 -b -c -5", {{"a", "1 2"}, {"b", ""}, {"c", "-5"}}},
        {"cmd x -5 y", {{"5", "y"}}},
        {"cmd -", {{"", ""}}},
        {"cmd -path \"a  b\" c", {{"path", "a  b c"}}},
        {"cmd -path \"open -end", {{"path", "open -end"}}},
        // A zero character ends the line.
        {QString("cmd -a 1") + QChar() + " 2 -b", {{"a", "1"}}},
    };
    for (const auto& [line, params] : cases) {
        // The answers are keyed by receiver. Checking for 7 makes sure this line was delivered, so
        // that parameters from the line before cannot pass for its own.
        EXPECT_EQ(console.exec(line).value(&receiver), 7) << line.toStdString();
        EXPECT_EQ(receiver.received, params) << line.toStdString();
    }
}

TEST(Console, RoutesCommandsToTheirReceivers)
{
    TestEngine engine;
    Receiver first, second;
    CConsole& console = *engine.base->getConsole();
    EXPECT_TRUE(console.registerCommand("cmd", {{}, &first}));
    // The same receiver is refused a second time for one name, but another receiver may share it.
    EXPECT_FALSE(console.registerCommand("cmd", {{}, &first}));
    EXPECT_TRUE(console.registerCommand("cmd", {{}, &second}));

    EXPECT_EQ(console.exec("cmd").size(), 2);
    // The first receiver now stops the command before it gets to the second. Naming the second as
    // the target still reaches it.
    first.passesOn = false;
    EXPECT_FALSE(console.exec("cmd").contains(&second));
    EXPECT_TRUE(console.exec("cmd", &second).contains(&second));

    console.exec("help");
    EXPECT_TRUE(engine.logged().last().contains("  cmd\r\n  help\r\n  loglevel\r\n  exit\r\n"));
    // "loglevel" changes nothing, whatever it is given, and so does not answer success.
    CLog& log = *engine.base->getLog();
    for (const char* line : {"loglevel", "loglevel -level 1", "loglevel -level 3"}) {
        EXPECT_FALSE(console.exec(line).value(&console).toBool()) << line;
        EXPECT_EQ(engine.logged().last(), " loglevel has not implemented!") << line;
        // A routine message that still gets through shows that the level was left as it was.
        log.logMessage("routine");
        EXPECT_EQ(engine.logged().last(), "routine") << line;
    }
    console.unregisterCommand("cmd", &first);
    console.unregisterCommand("cmd", &second);
    // With both receivers gone the name itself is unknown, so there is no answer and a message
    // says so.
    EXPECT_TRUE(console.exec("cmd").isEmpty());
    EXPECT_EQ(engine.logged().last(), "Command 'cmd' not found!");
}

} // namespace
} // namespace IPE
