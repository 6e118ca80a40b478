/*
 * Checks which files count as pictures, in a folder listing and in a drop, and in what order they
 * are returned. Most of the listed files are empty or absent, so the choice rests on names and not
 * on content.
 */
#include "ui/kit/file_chooser.h"
#include "ui/window/formats.h"

#include "support/fixtures.h"
#include "ui/kit/file_chooser.h"
#include "ui/support/ui_test.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

using testing::ElementsAre;

namespace {

TEST(Formats, ListsAFolderIgnoringCase)
{
    const QString png = fixtures::writeFile("photos/a.png", "");
    const QString hdr = fixtures::writeFile("photos/c.HDR", "");
    const QString jpeg = fixtures::writeFile("photos/B.JPG", "");
    // The last of these makes a folder called "inner.jpg", which must not be listed as a picture.
    for (const char* other : {"photos/notes.txt", "photos/.hidden.jpg", "photos/inner.jpg/d.jpg"})
        fixtures::writeFile(other, "");

    // Sorting by bytes would put "B.JPG" before "a.png"; ignoring case keeps a, B, c.
    EXPECT_THAT(ui::listPictures(fixtures::scratchPath("photos"), false), ElementsAre(png, jpeg, hdr));
    EXPECT_THAT(ui::listPictures(fixtures::scratchPath("photos"), true), ElementsAre(hdr));
    EXPECT_EQ(ui::formatKind(hdr), ui::FormatKind::HighDynamicRange);
}

TEST(Formats, ADropKeepsEachLocalPictureOnce)
{
    QMimeData drop;
    drop.setUrls({QUrl("file:///p/a.nef"), QUrl("file:///p/notes.txt"), QUrl("http://example.invalid/p/b.jpg"),
                  QUrl("file:///p/a.nef")});
    EXPECT_THAT(ui::droppedPictures(drop), ElementsAre("/p/a.nef"));
}

using FormatsTold = fixtures::UiTest;

TEST_F(FormatsTold, AFolderListingLeavesOutAndTellsOfPicturesWhoseNamesCannotBeRead)
{
    const QString good = fixtures::writeFile("listed/good.jpg", "");
    const QByteArray folder = QFile::encodeName(QFileInfo(good).path());
    // A lone 0xE9 byte is not valid UTF-8 and would not survive in a QString, so these files are
    // created with `open` on raw bytes.
    for (const char* name : {"/caf\xe9.jpg", "/notes\xe9.txt"})
        ::close(::open((folder + name).constData(), O_WRONLY | O_CREAT, 0644));
    // The expectation is set before the listing that triggers it, and names only the picture, not
    // the text file.
    expectMessage("caf\\xE9.jpg");
    EXPECT_THAT(ui::listPictures(QFile::decodeName(folder), false), ElementsAre(good));
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

} // namespace
