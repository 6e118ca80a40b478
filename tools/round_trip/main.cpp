/*
 * Opens one or more pictures through the engine client, applies the adjustments given on the
 * command line, saves the result and exits with a status that a script can test. The constructor
 * starts the import, and from then on the client's signals drive the work: the import's end leads
 * to `adjust`, a finished pipeline to `addEffect`, a finished save to `finish`. `m_page` is the
 * page whose pipeline the current step works on, and it moves to Effects when an effect is added.
 * A step reported as failed prints the client's last error and ends the event loop with a failure.
 */
#include "client/ip_client.h"
#include "platform/file_names.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace IPE;

/// Drives the engine client as the window does: opens, adjusts, and saves.
class Roundtrip : public QObject
{
public:
    // An empty optional means that the option was not given, which differs from 0: `--exposure 0`
    // still sets the slider. The two flags have no default, so whoever builds the options must set
    // them.
    struct Options {
        QString output;
        QStringList inputs;
        std::optional<int> exposure;
        std::optional<int> effect;
        std::optional<int> kind;
        bool deghost;
        bool sixteenBit;
    };

    explicit Roundtrip(Options options) : m_options(std::move(options))
    {
        // It shows nothing, so it hears the import's end from the small picture and leaves `updatePreview` unheard:
        // the client then makes no full-size copies for a window.
        connect(&m_client, &CIPClient::updateSmallPreview, this, [this](int commandId, const QImage& image) {
            // Only the import's own picture may start `adjust`; a small picture that answers
            // another command must not run it a second time.
            if (commandId == CommandId::Import)
                proceedIf(!image.isNull(), &Roundtrip::adjust);
        });
        connect(&m_client, &CIPClient::applyPipelineFinished, this,
                [this](E_TOOL_PAGE, E_TOOL_PAGE, int, bool ok) { proceedIf(ok, &Roundtrip::addEffect); });
        connect(&m_client, &CIPClient::saveOK, this,
                [this](E_TOOL_PAGE, E_TOOL_PAGE, int, bool ok) { proceedIf(ok, &Roundtrip::finish); });

        // The HDR page has the same sliders as quick edit, and also brings a merge to its full size.
        if (m_options.exposure || m_options.kind || m_options.inputs.size() > 1)
            m_page = E_TOOL_PAGE::HdrMerge;
        // Comes last in the constructor: the signals are connected and the page is chosen before
        // the client can answer. Several inputs travel as one string, so a.png and b.png become
        // "a.png;b.png".
        m_client.import({.page = m_page,
                         .paths = m_options.inputs.join(';'),
                         .align = true,
                         .antiGhost = m_options.deghost,
                         .keepFullSize = true});
    }

private:
    // `next` is the member that carries out the following step. On failure it is not called, and
    // the code given to `exit` becomes what `exec` returns in `main`.
    void proceedIf(bool ok, void (Roundtrip::*next)())
    {
        if (ok)
            return (this->*next)();
        std::fprintf(stderr, "%s\n", qPrintable(m_client.lastError()));
        QCoreApplication::exit(EXIT_FAILURE);
    }

    void adjust()
    {
        if (m_options.kind)
            m_client.setPipeline(m_page, E_HDR_ALGORIGHTM_TYPE::ToneOperator, *m_options.kind, CommandId::SlowSlider,
                                 false);
        if (m_options.exposure)
            m_client.setPipeline(m_page, algorithmFor(m_page, Adjustment::Exposure), *m_options.exposure,
                                 CommandId::Slider, false);
        // With an effect the save has to wait: `applyPipelineFinished` calls `addEffect`, which
        // saves. Without one nothing is left to wait for.
        if (m_options.effect)
            m_client.applyPipeline(m_page, E_TOOL_PAGE::Effects);
        else
            save();
    }

    void addEffect()
    {
        // `exchange` hands the old page to `destroyPipeline` and leaves Effects in `m_page`, so
        // after a merge the HdrMerge pipeline goes and the calls below address the new one.
        m_client.destroyPipeline(std::exchange(m_page, E_TOOL_PAGE::Effects));
        m_client.CreatPipeline(m_page);
        m_client.setPipeline(m_page, E_EFFECT_ALGORIGHTM_TYPE::EffectAndFrame, QVector<int>{*m_options.effect, 0},
                             CommandId::Effect, false);
        save();
    }

    void save() { m_client.save({.page = m_page, .path = m_options.output, .sixteenBit = m_options.sixteenBit}); }
    void finish() { QCoreApplication::exit(EXIT_SUCCESS); }

    Options m_options;
    E_TOOL_PAGE m_page = E_TOOL_PAGE::Browse;
    CIPClient m_client;
};

} // namespace

int main(int argc, char** argv)
{
    // Text cannot name a file whose name is not UTF-8: what it reads as would be another file.
    for (int i = 1; i < argc; ++i) {
        if (!platform::isReadableName(argv[i])) {
            std::fprintf(stderr, "The name %s cannot be read: no file is read or written under it.\n",
                         qPrintable(platform::printableName(argv[i])));
            return EXIT_FAILURE;
        }
    }
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Opens pictures at full size, adjusts them and saves the result.");
    parser.addHelpOption();
    parser.addOptions({{"exposure", "The exposure slider, -100 to 100.", "N"},
                       {"effect", "The number of an effect.", "N"},
                       {"kind", "The tone-mapping operator, 0 to 4.", "N"},
                       {"deghost", "Remove what moved between the exposures of a merge."},
                       {"16bit", "Write 16 bits per channel."}});
    parser.addPositionalArgument("OUT", "The file to write.");
    parser.addPositionalArgument("IN", "The file to read; several are merged.", "IN...");
    parser.process(application);

    const QStringList files = parser.positionalArguments();
    if (files.size() < 2)
        parser.showHelp(EXIT_FAILURE);
    // Tells three cases apart: an absent option gives nullopt, `--effect 12` gives 12, and
    // `--effect abc` shows the help and exits, since `showHelp` does not return. The ranges in the
    // help texts are not checked here.
    const auto number = [&parser](const char* name) -> std::optional<int> {
        bool isNumber = false;
        const int value = parser.value(name).toInt(&isNumber);
        if (parser.isSet(name) && !isNumber)
            parser.showHelp(EXIT_FAILURE);
        return isNumber ? std::optional(value) : std::nullopt;
    };
    Roundtrip::Options options{.output = files.first(),
                               .inputs = files.mid(1),
                               .exposure = number("exposure"),
                               .effect = number("effect"),
                               .kind = number("kind"),
                               .deghost = parser.isSet("deghost"),
                               .sixteenBit = parser.isSet("16bit")};

    // The engine's log is of no use to a script.
    if (!std::freopen("/dev/null", "w", stdout))
        return EXIT_FAILURE;
    Roundtrip roundtrip(std::move(options));
    return QCoreApplication::exec();
}
