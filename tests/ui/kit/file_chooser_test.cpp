/*
 * Checks the choosers for saving and opening pictures: how a typed name gets its extension, when
 * overwriting is asked about, and what happens to files whose names are not valid text. The file
 * dialogs, questions and messages are answered by expectations queued in the order in which the
 * call under test will open them. One test stands apart and compares the types declared in the
 * desktop entry with the extensions the program reads.
 */
#include "platform/picture_formats.h"
#include "ui/kit/file_chooser.h"
#include "ui/support/ui_test.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include <fcntl.h>

namespace {

using namespace fixtures;
using FileChooser = UiTest;

// Answers the path that was chosen, or an empty string when the chooser was cancelled. The
// expected dialogs must be queued before the call.
QString choose()
{
    return ui::chooseSaveFile(nullptr, "Save", scratchPath("photo"), {"JPEG (*.jpg *.jpeg)", "PNG (*.png)"}).path;
}

TEST_F(FileChooser, ANameWithoutAKnownExtensionGetsTheFilters)
{
    // The number in "v1.2" is no known extension, so .png is added after it. "b." does not get a
    // second dot, and "c.JPEG" is kept although the PNG filter is selected.
    const std::pair<QString, QString> cases[] = {
        {"a", "a.png"}, {"v1.2", "v1.2.png"}, {"b.", "b.png"}, {"c.JPEG", "c.JPEG"}};
    for (const auto& [typed, saved] : cases) {
        expectFileDialog(scratchPath(typed), "PNG");
        EXPECT_EQ(choose(), scratchPath(saved));
    }
}

TEST_F(FileChooser, ANameTheWriterKnowsIsKeptAsTyped)
{
    struct Case {
        const char* typed;
        bool withView; ///< the choices of a page that saves what its view shows, which writes no Radiance file
        const char* saved;
    };
    // A name is kept if its ending is among the formats on offer, in either letter case. So
    // "sky.hdr" is kept or becomes "sky.hdr.png" depending on withView alone, and "scantiff" has
    // no dot and thus no ending.
    const Case cases[] = {
        {"photo.jpeg", true, "photo.jpeg"}, {"photo.tiff", true, "photo.tiff"},   {"scan.TIFF", false, "scan.TIFF"},
        {"photo.JPG", false, "photo.JPG"},  {"photo.jpe", true, "photo.jpe.png"}, {"anim.gif", true, "anim.gif.png"},
        {"scantiff", true, "scantiff.png"}, {"sky.hdr", false, "sky.hdr"},        {"sky.hdr", true, "sky.hdr.png"},
    };
    for (const auto& [typed, withView, saved] : cases) {
        expectFileDialog(scratchPath(typed), "Portable Network Graphics");
        const QStringList filters = platform::saveChoices(withView);
        EXPECT_EQ(ui::chooseSaveFile(nullptr, "Save", scratchPath("photo"), filters).path, scratchPath(saved)) << typed;
    }
}

TEST_F(FileChooser, OverwritingIsAskedAboutTheCompletedName)
{
    const QString existing = writeFile("old.jpg", "x");
    const auto expectQuestion = [this](QMessageBox::StandardButton answer) {
        // The cast is to a reference, so a dialog of another kind throws and fails the test.
        expectDialog([answer](QDialog& dialog) { dynamic_cast<QMessageBox&>(dialog).button(answer)->click(); });
    };
    expectFileDialog(scratchPath("old"));
    expectQuestion(QMessageBox::No);
    // After No the file dialog comes up a second time. It is left without a name here, and the
    // whole call then answers an empty path.
    expectFileDialog({});
    EXPECT_EQ(choose(), "");

    // The typed "old" does not exist; the question arises because the filter completes it to
    // "old.jpg", which does.
    expectFileDialog(scratchPath("old"));
    expectQuestion(QMessageBox::Yes);
    EXPECT_EQ(choose(), existing);
}

TEST_F(FileChooser, OpensPicturesOfAnyLetterCase)
{
    const QStringList files{writeFile("相册/IMG.CR2", "x"), writeFile("相册/b.png", "x")};
    expectDialog([](QDialog& dialog) {
        EXPECT_TRUE(dynamic_cast<QFileDialog&>(dialog).nameFilters().first().contains("*.CR2"));
        // Several names go into the name field of a QFileDialog each in its own quotes.
        child<QLineEdit>(dialog, "fileNameEdit")->setText(R"("IMG.CR2" "b.png")");
        dialog.accept();
    });
    EXPECT_EQ(ui::getMultipleFileNames(scratchPath("相册")), files);

    expectFileDialog({});
    EXPECT_EQ(ui::getOpenFileName(scratchPath("相册")), "");
    EXPECT_TRUE(ui::getMultipleFileNames({}).isEmpty());
}

TEST(FileChooserTypes, TheDesktopEntryOffersEveryTypeThatIsRead)
{
    QFile entry(VELMORA_DESKTOP_ENTRY);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // Without the multiline option, ^ and $ would match at the ends of the whole text and not at
    // those of the one line wanted.
    const QStringList declared = QRegularExpression("^MimeType=(.*)$", QRegularExpression::MultilineOption)
                                     .match(text)
                                     .captured(1)
                                     .split(';', Qt::SkipEmptyParts);
    ASSERT_FALSE(declared.isEmpty());
    const QMimeDatabase types;
    for (const QString& extension : ui::imageExtensions()) {
        // Some camera formats have no type on the desktop, and nothing can be declared for them.
        const QMimeType type = types.mimeTypeForFile("a." + extension, QMimeDatabase::MatchExtension);
        if (!type.isDefault()) {
            EXPECT_TRUE(declared.contains(type.name())) << extension.toStdString() << " " << type.name().toStdString();
        }
    }
    // The reverse check: nothing but picture types may be declared.
    for (const QString& name : declared)
        EXPECT_TRUE(name.startsWith("image/")) << name.toStdString();
}

/// Makes a file under a name as the system spells it in the scratch folder "names", and answers the path that text
/// gives for it, with the replacement characters that its reading has.
QString makeUnreadable(const QByteArray& name)
{
    // The path is put together from bytes, since a QString cannot carry a name that is not valid
    // in the file system's encoding.
    const QByteArray path = QFile::encodeName(QFileInfo(scratchPath("names/any")).path()) + '/' + name;
    QFile file;
    // The system call takes the raw bytes as they are and creates the file; AutoCloseHandle makes
    // the QFile close the descriptor. The folder must exist already, which the test sees to by
    // writing good.jpg first.
    EXPECT_TRUE(file.open(::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644), QIODevice::WriteOnly,
                          QFileDevice::AutoCloseHandle));
    return QFile::decodeName(path);
}

TEST_F(FileChooser, FilesWhoseNamesCannotBeReadAreLeftOutAndTold)
{
    const QString good = writeFile("names/good.jpg", "");
    const QString readAs = makeUnreadable("caf\xe9.jpg");
    // What the other's name reads as is a file too, which must not be opened in its place.
    ASSERT_EQ(writeFile("names/caf\ufffd.jpg", ""), readAs);
    // Gives the event loop a few turns, so that a message which comes up after the call has been
    // dealt with before the next step queues its own.
    const auto flush = [] {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    };

    QMimeData drop;
    // In a URL the raw byte survives as %E9, so the drop still knows the real name and the message
    // can quote it.
    drop.setUrls(
        {QUrl::fromEncoded("file://" + QFile::encodeName(scratchPath("names")).toPercentEncoding("/") + "/caf%E9.jpg"),
         QUrl::fromLocalFile(good)});
    expectMessage("caf\\xE9.jpg");
    EXPECT_EQ(ui::droppedPictures(drop), QStringList{good});
    flush();

    // A folder listing and the file dialog give the text of the name.
    expectFileDialog(QString("\"%1\" \"good.jpg\"").arg(QFileInfo(readAs).fileName()));
    expectMessage("cannot be read");
    EXPECT_EQ(ui::getMultipleFileNames(scratchPath("names")), QStringList{good});
    flush();

    // The text also names a file that exists, yet saving refuses it with a message and answers no
    // path, so that other file is not overwritten.
    expectFileDialog(readAs);
    expectMessage("cannot be read");
    EXPECT_EQ(ui::chooseSaveFile(nullptr, "Save", scratchPath("photo"), {"JPEG (*.jpg)"}).path, "");
    flush();
}

} // namespace
