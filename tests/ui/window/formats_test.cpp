#include "ui/kit/file_chooser.h"
#include "ui/window/formats.h"

#include "support/fixtures.h"
#include "ui/kit/file_chooser.h"

#include <QMimeData>
#include <QUrl>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

TEST(Formats, ListsAFolderIgnoringCase)
{
    const QString png = fixtures::writeFile("photos/a.png", "");
    const QString hdr = fixtures::writeFile("photos/c.HDR", "");
    const QString jpeg = fixtures::writeFile("photos/B.JPG", "");
    for (const char* other : {"photos/notes.txt", "photos/.hidden.jpg", "photos/inner.jpg/d.jpg"})
        fixtures::writeFile(other, "");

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

} // namespace
