#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace art {

class Canvas;

/// In the order in which style rules override each other.
enum class State { Normal, Hover, Focused, Checked, Pressed, Disabled };

/// Words drawn into a picture. Without `chinese` both languages show `english`.
struct Words {
    QString english{};
    QString chinese{};
};

/// The file-name ending of each state that a picture has; a state left out is not drawn.
struct States {
    const char* normal = nullptr;
    const char* hover = nullptr;
    const char* focused = nullptr;
    const char* checked = nullptr;
    const char* pressed = nullptr;
    const char* disabled = nullptr;
};

inline constexpr States kDefaultHoverPressed{.normal = "_default", .hover = "_hover", .pressed = "_pressed"};

using Painter = std::function<void(Canvas&)>;

/// One family of pictures: every state, skin, scale and language of one control.
struct Picture {
    /// Below each skin's folder, without ".png"; the state's ending replaces "%1" or is appended. A path that starts
    /// with "/" lies below Images/ itself and is drawn once: in the Black palette under "/BlackTheme/", else in the
    /// Gray.
    QString path;
    QSize size;
    Painter paint;
    QString glyph{}; ///< the name of a Bootstrap icon
    Words caption{};
    States states{.normal = ""};
    QString selector{};  ///< when given, both style sheets get the rules that put each state on these widgets
    bool doubled = true; ///< false for a picture that is used by its pixels and so needs no 2x variant
    /// The rules draw it at its own size in the middle of the widget, which may be lower than it, in place of
    /// stretching it over the widget.
    bool centred = false;
};

/// A text file that is compiled in beside the pictures. `path` is read as a picture's, but includes the extension.
struct Document {
    QString path;
    QByteArray content;
};

/// Defining one of these, in a file of tables/, adds its rows to the artwork.
struct Table {
    Table(const std::vector<Picture>& rows);
    Table(const std::vector<Picture>& rows, const std::vector<Document>& documents);
};

const std::vector<Picture>& allPictures();
const std::vector<Document>& allDocuments();

/// One state of a picture.
struct Face {
    State state;
    QString path; ///< without ".png"
};

std::vector<Face> facesOf(const Picture& picture);

} // namespace art
