/*
 * Times the effect scripts on the photo, and the tilt-shift effect on its own. The scripts are run
 * once for both of their cases: scriptTimes keeps a sorted list, from which one case takes the
 * middle and the other the end.
 */
#include "bench.h"

#include "imaging/effects/fx.h"
#include "imaging/effects/picture_store.h"

using namespace imaging::effects;

namespace {

/// The scripts that the effects tab offers.
constexpr int kOffered[] = {0,   1,   2,   3,   4,   5,   6,   7,   10,  11,  12,  14,  15,  19, 21, 22,  23,
                            24,  25,  27,  28,  29,  30,  31,  32,  33,  38,  48,  50,  51,  53, 55, 56,  57,
                            63,  73,  74,  75,  76,  78,  79,  80,  81,  82,  87,  91,  93,  94, 98, 102, 103,
                            105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118};

/// The time of each of them, from the fastest to the slowest.
const std::vector<double>& scriptTimes()
{
    // Filled by whichever case asks first; the other then reads the same figures without running
    // the scripts again.
    static const std::vector<double> times = [] {
        PictureStore store;
        const auto load = [&store](_EffectType, const std::string& name) {
            const cv::Mat picture = store.picture(name);
            // A script without its texture would do different work, so its time would mean
            // nothing.
            if (picture.empty())
                qFatal("The texture %s is missing", name.c_str());
            return picture;
        };
        std::vector<double> measured;
        cv::Mat result;
        for (const int index : kOffered)
            measured.push_back(bench::bestTime([&] { fx(bench::photo(), result, index, {}, {}, load); }, 2));
        std::ranges::sort(measured);
        return measured;
    }();
    return times;
}

// With 65 scripts the index is 32, which leaves 32 times on either side.
const bench::Case kMedian("effects/median-script", 50, bench::Unit::L,
                          [] { return scriptTimes()[scriptTimes().size() / 2]; });

const bench::Case kSlowest("effects/slowest-script", 200, bench::Unit::L, [] { return scriptTimes().back(); });

const bench::Case kTiltShift("effects/tilt-shift", 150, bench::Unit::L, [] {
    cv::Mat result;
    return bench::bestTime(
        [&] {
            // Built inside the timed call, so the preparation counts as well as the drawing.
            ShiftData stack = doShiftStart(bench::photo());
            AppplyShiftRound(stack, result, {3000, 2000}, 500, 1500, 0.005f, nullptr, true);
        },
        3);
});

} // namespace
