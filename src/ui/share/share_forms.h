/*
 * Holds the layout and the behaviour of the four share dialogs as compile-time constants, one
 * ShareForm for each, so that a difference between the dialogs is an entry in this table. Entries
 * name their members in the order of declaration, as C++ requires, and leave out those whose
 * default fits.
 */
#pragma once

#include <QSize>

namespace ui {

/// What the one-line box of a share dialog is posted as.
enum class ShortText { None, Title, Tags };

/// What tells the four share dialogs apart. Rows are given by their top; 0 is a row that the dialog lacks. The artwork
/// draws the captions from this table too.
struct ShareForm {
    const char* objectName;
    const char* background;
    QSize size{424, 266};
    int logoLeft = 64;
    // This row, like descriptionRow and buttonRow, has no default. An entry that left it out would
    // still compile and get 0, which stands for a row that the dialog lacks, so every form has to
    // give all three.
    int logoRow;
    int thumbnailRow = 52;
    int albumRow = 0;
    bool createsAlbums = false;
    int privacyRow = 0;
    // Goes together with shortTextRow: a form that sets one sets the other as well. Qzone posts
    // the box as a title and Flickr as tags, while the other two forms have neither the box nor
    // its row.
    ShortText shortText = ShortText::None;
    int shortTextRow = 0;
    int descriptionRow;
    int buttonRow;
    int switchUserLeft = 197;
    bool logsSave = false;
    bool logsReply = false;
    /// Whether the debug line of a post names the site's type.
    bool logsPostedType = false;
};

inline constexpr ShareForm kQzoneForm{.objectName = "QzoneShareDlg",
                                      .background = "Share/qzoneback",
                                      .logoRow = 45,
                                      .albumRow = 81,
                                      .createsAlbums = true,
                                      .shortText = ShortText::Title,
                                      .shortTextRow = 108,
                                      .descriptionRow = 136,
                                      .buttonRow = 211,
                                      .switchUserLeft = 196};

// The only form with a privacy row, and with its own size: 311 pixels high instead of 266. Its
// thumbnail also starts lower, at 70 instead of 52.
inline constexpr ShareForm kFlickrForm{.objectName = "FlickrShareDlg",
                                       .background = "Share/flickrback",
                                       .size = {423, 311},
                                       .logoLeft = 63,
                                       .logoRow = 45,
                                       .thumbnailRow = 70,
                                       .albumRow = 85,
                                       .privacyRow = 118,
                                       .shortText = ShortText::Tags,
                                       .shortTextRow = 144,
                                       .descriptionRow = 175,
                                       .buttonRow = 251};

inline constexpr ShareForm kFacebookRenRenForm{.objectName = "FacebookRenRenShareDlg",
                                               .background = "Share/facerenrenback",
                                               .logoLeft = 63,
                                               .logoRow = 52,
                                               .albumRow = 93,
                                               .descriptionRow = 126,
                                               .buttonRow = 208,
                                               .switchUserLeft = 199,
                                               .logsSave = true,
                                               .logsReply = true,
                                               .logsPostedType = true};

// With no album, privacy or short-text row, only the description lies between the logo and the
// buttons.
inline constexpr ShareForm kOtherForm{.objectName = "OtherShareDlg",
                                      .background = "Share/otherBack",
                                      .logoRow = 59,
                                      .descriptionRow = 116,
                                      .buttonRow = 200,
                                      .logsReply = true};

} // namespace ui
