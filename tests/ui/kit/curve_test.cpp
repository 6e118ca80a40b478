/*
 * Feeds the curve editor synthetic clicks and drags, then compares its control points, its change
 * signals, its sampled table and the colour of its handles with what they must be. Heights count
 * downwards in a box of 166 by 166, so the curve runs from {0, 166} at the bottom left to {166, 0}
 * at the top right. install() turns a plain list of such points into the form that setPoints()
 * takes.
 */
#include "ui/kit/curve_widget.h"
#include "ui/kit/skin.h"
#include "ui/support/ui_test.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using namespace fixtures;
using Curve = UiTest;
using Points = QList<QPoint>;

const Points kThree{{0, 166}, {50, 100}, {100, 40}, {166, 0}};

void install(CCurveWidget& curve, const Points& points)
{
    // The closing corner is no point of the curve: the lists expected from points() leave it out.
    curve.setPoints(QPolygon(points + Points{{166, 166}}));
}

TEST_F(Curve, DragsAddMoveAndMergePoints)
{
    // A path begins with the press. A press near a point takes hold of it, so {165, 1} counts as
    // the end {166, 0}; dragging that inwards leaves the end in place and pulls a new point out of
    // it.
    const struct {
        const char* what;
        Points path;
        Points expected;
    } cases[] = {
        {"a click adds", {{20, 20}}, {{0, 166}, {20, 20}, {50, 100}, {100, 40}, {166, 0}}},
        {"a click at a point's x moves it", {{50, 20}}, {{0, 166}, {50, 20}, {100, 40}, {166, 0}}},
        {"past another", {{50, 100}, {120, -9}, {130, 20}}, {{0, 166}, {100, 40}, {130, 20}, {166, 0}}},
        {"onto a neighbour", {{50, 100}, {100, 70}}, {{0, 166}, {100, 70}, {166, 0}}},
        {"off the left", {{50, 100}, {-5, 70}}, {{0, 166}, {100, 40}, {166, 0}}},
        {"off the right, over a point", {{50, 100}, {170, 70}, {170, 60}}, {{0, 166}, {100, 40}, {166, 60}}},
        {"out of the end", {{165, 1}, {150, 30}, {140, 35}}, {{0, 166}, {50, 100}, {100, 40}, {140, 35}, {166, 0}}},
        {"out of the start onto a point", {{1, 165}, {50, 30}}, {{0, 166}, {50, 30}, {100, 40}, {166, 0}}},
        {"the start stays", {{1, 165}, {-4, 30}}, kThree},
    };
    for (const auto& [what, path, expected] : cases) {
        CCurveWidget curve;
        install(curve, kThree);
        drag(&curve, path);
        EXPECT_EQ(curve.points().toPolygon(), expected) << what;
    }
}

TEST_F(Curve, OnlyEditsAreReportedAndOnlyTheReleaseIsRecorded)
{
    CCurveWidget curve;
    QSignalSpy changes(&curve, &CCurveWidget::curveChanged);
    install(curve, kThree);
    QTest::mouseClick(&curve, Qt::RightButton, {}, {50, 100});
    // One click gives two signals: false while the edit is under way, true for the release that
    // records it. Setting the points in install() adds none.
    EXPECT_EQ(changes, (QList<QVariantList>{{false}, {true}}));
    QTest::mouseClick(&curve, Qt::RightButton, {}, {165, 1});
    EXPECT_EQ(curve.points().toPolygon(), (Points{{0, 166}, {100, 40}, {166, 0}}));

    changes.clear();
    curve.rsetPoints();
    curve.setCurveEnabled(false);
    drag(&curve, {{20, 20}, {30, 30}});
    curve.setPoints(QPolygon({{0, 0}, {166, 166}}));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(curve.points().toPolygon(), (Points{{0, 166}, {166, 0}}));
}

TEST_F(Curve, SamplesSpanTheBoxAndStayInside)
{
    CCurveWidget curve;
    curve.setPoints(QPolygon({{0, 83}, {83, 0}, {83, 83}}));
    ASSERT_EQ(curve.param().size(), 1024);
    // The points come in a box of half the size, closed by {83, 83}, yet the samples span the full
    // one. Index 341 is a third of 1023, where the falling diagonal stands at 166 * 2 / 3.
    EXPECT_FLOAT_EQ(curve.param()[341], 166 * 2 / 3.0);
    EXPECT_EQ(curve.param()[1023], 0);

    install(curve, {{0, 166}, {10, 2}, {150, 164}, {166, 0}});
    EXPECT_THAT(curve.param(), testing::Each(testing::AllOf(testing::Ge(0), testing::Le(166))));
    // Sample 200 lies at x = 200 * 166 / 1023, about 32, between heights 2 and 164. The curve
    // swings out of the box there and is cut to its edge.
    EXPECT_EQ(curve.param()[200], 0);
}

TEST_F(Curve, KeepsItsOwnBlueUntilToldToTakeTheSkins)
{
    const QColor blue(35, 122, 230), gray(45, 244, 255), black(122, 191, 255);
    CCurveWidget curve;
    // Which of the three colours the ring of the handle at the bottom left corner is nearest to.
    const auto handle = [&] {
        const QColor shown = curve.grab().toImage().pixelColor(2, 165);
        const auto distance = [&](const QColor& colour) {
            return std::hypot(shown.red() - colour.red(), shown.green() - colour.green(), shown.blue() - colour.blue());
        };
        return std::ranges::min({blue, gray, black}, {}, distance);
    };
    EXPECT_EQ(handle(), blue);
    ui::applySkin(false);
    EXPECT_EQ(handle(), blue);
    // Applying a skin leaves the handle as it was; the colour changes with setTheme(), which takes
    // the skin in force at that moment.
    curve.setTheme();
    EXPECT_EQ(handle(), black);
    ui::applySkin(true);
    EXPECT_EQ(handle(), black);
    curve.setTheme();
    EXPECT_EQ(handle(), gray);
}

} // namespace
