/*
 * Exercises the model behind the thumbnail strip without any widget. Tiles are appended by path,
 * `takeRequest` hands out one thumbnail request at a time, and the id of a request later leads
 * back to its tile, wherever that has moved. Other tests cover offsets, hidden tiles and the
 * neighbours of the current picture.
 */
#include "ui/window/strip_model.h"

#include "support/fixtures.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

ui::StripModel stripOf(const QStringList& paths)
{
    ui::StripModel strip;
    strip.append(paths);
    return strip;
}

// Takes requests until none is pending, so the strip has nothing left to serve afterwards.
QStringList drainRequests(ui::StripModel& strip)
{
    QStringList paths;
    while (const auto request = strip.takeRequest())
        paths << request->path;
    return paths;
}

TEST(StripModel, ServesThumbnailsFromTheLeftEdgeAndWrapsAround)
{
    auto strip = stripOf({"0.jpg", "1.jpg", "2.jpg", "3.jpg", "4.jpg"});
    strip.takeRequest();
    strip.serveFrom(3);
    strip.takeRequest();

    // Tiles 0 and 3 have already been taken, so serving from tile 2 gives 2 and 4, then wraps
    // round to 1.
    strip.serveFrom(strip.indexAt(2 * ui::StripModel::kDefaultWidth));
    EXPECT_THAT(drainRequests(strip), ElementsAre("2.jpg", "4.jpg", "1.jpg"));

    strip.refresh("3.jpg");
    EXPECT_THAT(drainRequests(strip), ElementsAre("3.jpg"));
}

TEST(StripModel, EveryThumbnailOfALargeFolderFindsItsTile)
{
    QStringList paths;
    for (int number = 0; number < 1500; ++number)
        paths << QString("%1.jpg").arg(number);
    auto strip = stripOf(paths);
    for (int index = 0; index < strip.size(); ++index)
        ASSERT_EQ(strip.indexOfRequest(strip.takeRequest()->id), index);
}

TEST(StripModel, LateThumbnailsFollowTheirTileOrAreDropped)
{
    auto strip = stripOf({"a.jpg", "b.jpg"});
    const int first = strip.takeRequest()->id;
    const int second = strip.takeRequest()->id;

    strip.remove(0);
    // The result is an optional: false means no tile at all, whereas a found index of 0 still
    // counts as true.
    EXPECT_FALSE(strip.indexOfRequest(first));
    EXPECT_EQ(strip.indexOfRequest(second), 0);

    strip.clear();
    strip.append({"a.jpg", "b.jpg"});
    // The same paths get new requests here, so an old id that matched one of them would show up in
    // the next check.
    drainRequests(strip);
    EXPECT_FALSE(strip.indexOfRequest(second));
}

TEST(StripModel, MapsOffsetsToTiles)
{
    auto strip = stripOf({"a.nef", "b.jpg", "c.nef"});
    strip.setWidth(1, 120);
    strip.setWidth(2, 80);
    // Tile 0 keeps its starting width of 93 and covers 0 to 92, tile 1 covers 93 to 212, and tile
    // 2 ends at 292; an offset beyond that still gives the last tile.
    for (const auto& [offset, index] : {std::pair{0, 0}, {92, 0}, {93, 1}, {212, 1}, {213, 2}, {300, 2}})
        EXPECT_EQ(strip.indexAt(offset), index) << offset;
    EXPECT_EQ(strip.widthOfFirst(2), 213);

    strip.setRawOnly(true);
    EXPECT_EQ(strip.indexAt(93), 2);
    // The hidden tile adds no width: 93 + 80 = 173.
    EXPECT_EQ(strip.widthOfFirst(3), 173);
}

TEST(StripModel, NeighboursSkipHiddenTilesAndFollowACloseOfAnother)
{
    auto strip = stripOf({"a.jpg", "b.NEF", "c.jpg", "d.cr2"});
    strip.setCurrent("b.NEF");
    strip.setRawOnly(true);
    EXPECT_EQ(strip.neighbour(1), "d.cr2");
    EXPECT_EQ(strip.neighbour(-1), "");
    EXPECT_EQ(strip.shownCount(), 2);

    // An ordinary picture opened on the RAW page stays in its strip while it is current.
    strip.setCurrent("c.jpg");
    EXPECT_EQ(strip.shownCount(), 3);
    EXPECT_EQ(strip.neighbour(-1), "b.NEF");
    strip.setCurrent("d.cr2");
    EXPECT_EQ(strip.shownCount(), 2);

    strip.setCurrent("b.NEF");
    strip.setRawOnly(false);
    // Removing the tile before the current one shifts it from index 1 to 0, and the neighbours
    // must still be those of "b.NEF".
    strip.remove(0);
    EXPECT_EQ(strip.neighbour(-1), "");
    EXPECT_EQ(strip.neighbour(1), "c.jpg");
}

} // namespace
