/*
 * Checks the arithmetic that places a photo in a view, without any widget: the fitting zoom, the
 * region and size requested from the engine, and the rectangle where the picture is shown. Regions
 * are in pixels of the unturned photo, while pans and the view are in the turned picture's
 * directions, so most cases pair a rotation or a screen ratio with numbers worked out by hand.
 */
#include "ui/canvas/view_geometry.h"

#include <gtest/gtest.h>

namespace {

ui::ViewGeometry makeView(QSize picture, double zoom, int rotation)
{
    ui::ViewGeometry view;
    view.setViewSize({600, 400});
    view.setPictureSize(picture);
    view.setRotation(rotation);
    view.setZoom(zoom);
    return view;
}

TEST(ViewGeometry, FitsTheTurnedPictureWithoutEnlargingIt)
{
    EXPECT_DOUBLE_EQ(makeView({1200, 800}, 1, 0).fitZoom(), 0.5);
    // Turned, the picture is 800 x 1600, and 400 / 1600 = 0.25 is the tighter side.
    EXPECT_DOUBLE_EQ(makeView({1600, 800}, 1, 90).fitZoom(), 0.25);
    EXPECT_DOUBLE_EQ(makeView({100, 80}, 1, 0).fitZoom(), 1);
    EXPECT_EQ(makeView({1200, 800}, 0.25, 90).request(), (ui::PreviewRequest{{0, 0, 1200, 800}, {300, 200}, 0.25, 90}));
    // 8 * 0.01 is less than a pixel, yet the output keeps a height of 3.
    EXPECT_EQ(makeView({1200, 8}, 0.01, 0).request().output, QSize(12, 3));
}

TEST(ViewGeometry, PanStopsAtTheCornerThatTheTurnBringsToTheTopLeft)
{
    // At zoom 2 the view holds 300 x 200 photo pixels, or 200 x 300 when turned on its side. A
    // turn of 90 brings the photo's top right corner to the top left, hence x = 1200 - 200 = 1000.
    const std::pair<int, QRect> cases[] = {
        {0, {0, 0, 300, 200}}, {90, {1000, 0, 200, 300}}, {180, {900, 600, 300, 200}}, {270, {0, 500, 200, 300}}};
    for (const auto& [rotation, region] : cases) {
        ui::ViewGeometry view = makeView({1200, 800}, 2, rotation);
        view.pan({5000, 5000});
        EXPECT_EQ(view.request().region, region) << rotation;
        EXPECT_EQ(view.request().turnedOutput(), QSize(600, 400)) << rotation;
    }
}

TEST(ViewGeometry, ASideThatFitsStaysCentredAndIsNotAskedForBeyondThePicture)
{
    ui::ViewGeometry view = makeView({1200, 100}, 1, 0);
    // The width overflows the view: its centred start, (1200 - 600) / 2 = 300, moves to 350. The
    // height fits, so the 70 has no effect and the top stays at (400 - 100) / 2 = 150.
    view.pan({-50, 70});
    EXPECT_EQ(view.request(), (ui::PreviewRequest{{350, 0, 600, 100}, {600, 100}, 1, 0}));
    EXPECT_EQ(view.pictureRect().top(), 150);
}

TEST(ViewGeometry, OnASharperScreenOneToOneIsOnePhotoPixelForEachScreenPixel)
{
    ui::ViewGeometry view;
    view.setViewSize({600, 400}, 2);
    // Odd sides put the centred region at half pixels, (3001 - 1200) / 2 = 900.5, so the checks
    // below show that it is still laid on whole screen pixels.
    view.setPictureSize({3001, 2001});
    view.setZoom(1);
    const ui::PreviewRequest request = view.request();
    EXPECT_EQ(request.scale, 1);
    EXPECT_EQ(request.output, request.region.size());
    EXPECT_EQ(request.region.size(), QSize(1200, 800));
    const QRectF place = view.toView().mapRect(QRectF(request.region));
    EXPECT_EQ(place.size() * 2, QSizeF(request.output));
    EXPECT_EQ(place.topLeft() * 2, QPointF((place.topLeft() * 2).toPoint()));

    EXPECT_DOUBLE_EQ(view.fitZoom(), 2 * 400.0 / 2001);
}

TEST(ViewGeometry, OnASharperScreenAFitFillsTheViewAsItIsLaidOut)
{
    // A picture smaller than the screen's pixels of the view but larger than the view fills it, as it would on an
    // ordinary screen; one that the view holds shows a pixel of its own on each pixel of the view.
    const struct {
        QSize picture;
        // Counted in screen pixels, 1200 x 800 for this view: 800 x 500 fits at 1200 / 800 = 1.5,
        // which is less than 800 / 500 = 1.6, and is then 375 high in the view. The smallest
        // picture stops at 2, the screen's ratio.
        double fit;
        QRectF place;
    } cases[] = {
        {{800, 500}, 1.5, {0, 12.5, 600, 375}},
        {{1726, 1148}, 2 * 600.0 / 1726, {0, 0, 600, 600 * 1148.0 / 1726}},
        {{300, 100}, 2, {150, 150, 300, 100}},
    };
    for (const auto& [picture, fit, place] : cases) {
        ui::ViewGeometry view;
        view.setViewSize({600, 400}, 2);
        view.setPictureSize(picture);
        view.setZoom(view.fitZoom());
        EXPECT_DOUBLE_EQ(view.fitZoom(), fit) << picture.width();
        EXPECT_TRUE(view.showsWholePicture());
        const QRectF shown = view.pictureRect();
        // Half a unit of the view is one screen pixel here, the room that rounding to whole pixels
        // needs.
        EXPECT_NEAR(shown.width(), place.width(), 0.5) << picture.width();
        EXPECT_NEAR(shown.height(), place.height(), 0.5) << picture.width();
        EXPECT_NEAR(shown.center().x(), 300, 0.5);
        EXPECT_NEAR(shown.center().y(), 200, 0.5);
    }
}

} // namespace
