/*
 * Builds the style sheet of one skin as a single text. composeStyleSheet() puts the base fragment
 * first, then the rules made from the picture rows, then the remaining fragments. Where two rules
 * are equally specific the later one wins, so a fragment can override a picture's rule and both
 * can override the base. The tables must be registered before it is called.
 */
#include "skin/style_sheet.h"

#include "skin/picture.h"

#include <QRegularExpression>

namespace art {
namespace {

constexpr char kBaseFragment[] = "base.qss";

const char* pseudoClass(State state)
{
    // Indexed by the value of State, so the two must keep the same order.
    constexpr const char* kNames[] = {"", ":hover", ":focus", ":checked", ":pressed", ":disabled"};
    return kNames[static_cast<int>(state)];
}

QString rulesOf(const Picture& picture, const Skin& skin)
{
    QString rules;
    for (const Face& face : facesOf(picture)) {
        QStringList selectors = picture.selector.split(',');
        // The state goes on each selector of the list: "#a, #b" becomes "#a:hover, #b:hover".
        // Added once after the whole list, it would apply to the last widget only.
        for (QString& selector : selectors)
            selector = selector.trimmed() + pseudoClass(face.state);
        const char* image = picture.centred ? "background-image: url(\":%3/%4.png\"); background-position: center; "
                                              "background-repeat: no-repeat;"
                                            : "border-image: url(\":%3/%4.png\");";
        // Only the Normal rule clears border, padding and background; the other states change the
        // image alone. facesOf() yields the states in the order of State, so a pressed rule
        // follows the hover rule and wins while both apply.
        rules += QString("%1 { %2").append(image).append(" }\n").arg(
            selectors.join(", "),
            face.state == State::Normal ? "border: 0; border-radius: 0; padding: 0; background: transparent; " : "",
            kResourcePrefix, skin.locate(face.path));
    }
    return rules;
}

QString expandFragment(const QString& path, const Skin& skin)
{
    const ui::Palette& palette = skin.palette;
    const std::map<QString, QString> values = {
        {"window", palette.window.name()},
        {"panel", palette.panel.name()},
        {"raised", palette.raised.name()},
        {"field", palette.field.name()},
        {"hover", palette.hover.name()},
        {"pressed", palette.pressed.name()},
        {"line", palette.line.name()},
        {"text", palette.text.name()},
        {"dimText", palette.dimText.name()},
        {"disabledText", palette.disabledText.name()},
        {"backdrop", palette.backdrop.name()},
        {"accent", palette.accent.name()},
        {"accentTint", palette.accentTint.name()},
        {"onAccent", palette.onAccent.name()},
        {"images", QString(":%1/Images/%2").arg(kResourcePrefix, skin.folder)},
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s cannot be read", qPrintable(path));
    QString text = QString::fromUtf8(file.readAll());
    // Comments go first, since an "@" word inside one would otherwise be looked up and could end
    // the run as an unknown name.
    text.remove(QRegularExpression(R"(/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption));

    // A value of each skin's own, "@{gray|black}", where the palette has no name for it.
    const QRegularExpression choice(R"(@\{([^{}|]*)\|([^{}|]*)\})");
    // Choices are settled before names, so a choice may hold names: "@{@line|@text}" becomes
    // "@text" in the dark skin, and the loop below then fills in the colour.
    for (auto match = choice.match(text); match.hasMatch(); match = choice.match(text, match.capturedStart())) {
        text.replace(match.capturedStart(), match.capturedLength(), match.captured(skin.dark ? 2 : 1));
    }

    const QRegularExpression token(R"(@(\w+))");
    // Searching goes on from the start of the replacement, because the text has changed and the
    // old match no longer fits it. Colour values such as "#rrggbb" hold no "@", so the search
    // moves past them.
    for (auto match = token.match(text); match.hasMatch(); match = token.match(text, match.capturedStart())) {
        const auto value = values.find(match.captured(1));
        if (value == values.end())
            qFatal("%s: unknown name %s", qPrintable(path), qPrintable(match.captured()));
        text.replace(match.capturedStart(), match.capturedLength(), value->second);
    }
    return text;
}

} // namespace

QString composeStyleSheet(const QDir& folder, const Skin& skin)
{
    QString sheet = expandFragment(folder.filePath(kBaseFragment), skin);
    for (const Picture& picture : allPictures()) {
        if (!picture.selector.isEmpty())
            sheet += rulesOf(picture, skin);
    }
    for (const QString& name : folder.entryList({"*.qss"}, QDir::Files, QDir::Name)) {
        // The base fragment matches "*.qss" as well and is already in the sheet.
        if (name != kBaseFragment)
            sheet += expandFragment(folder.filePath(name), skin);
    }
    return sheet;
}

} // namespace art
