/*
 * Runs the registered cases whose names contain the first argument and prints each figure beside
 * its target. Times are divided by a yardstick measured on the same machine, a table look-up over
 * the photo or a bare JPEG load and save, so that targets carry over between machines. A missed
 * target shows only in the report; the exit code stays 0.
 */
#include "bench.h"

#include <FreeImage.h>
#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

using bench::Unit;

/// Standard output, for the report alone: the start-up lines of engine instances are discarded.
std::FILE* report()
{
    static std::FILE* const file = [] {
        // The descriptor is duplicated before stdout is redirected; the other way round, the
        // report would go to /dev/null too.
        std::FILE* own = fdopen(dup(STDOUT_FILENO), "w");
        if (!own || !std::freopen("/dev/null", "w", stdout))
            qFatal("Cannot take over standard output");
        // Each line goes out as it is finished, so earlier results survive a case that aborts.
        setlinebuf(own);
        return own;
    }();
    return file;
}

double reportYardstick(const char* name, double milliseconds)
{
    std::fprintf(report(), "%-40s %9.2f ms\n", name, milliseconds);
    return milliseconds;
}

double timeLookUp()
{
    cv::Mat table(1, 256, CV_8U), result;
    cv::randu(table, 0, 256);
    const cv::Mat& photo = bench::photo();
    return bench::bestTime([&] { cv::LUT(photo, table, result); }, 30);
}

double timeBareCodec()
{
    const QByteArray source = QFile::encodeName(bench::photoFile());
    const QByteArray target = QFile::encodeName(bench::scratchPath("yardstick.jpg"));
    return bench::bestTime([&] {
        FIBITMAP* bitmap = FreeImage_Load(FIF_JPEG, source.constData());
        FreeImage_Save(FIF_JPEG, bitmap, target.constData(), JPEG_QUALITYSUPERB);
        FreeImage_Unload(bitmap);
    });
}

struct Scale {
    double divisor;
    const char* symbol;
};

/// A yardstick is timed when it is first needed.
Scale scaleOf(Unit unit)
{
    if (unit == Unit::L) {
        // Static, so the yardstick is timed and printed once and every case of this unit has the
        // same divisor.
        static const double lookUp = reportYardstick("yardstick L", timeLookUp());
        return {lookUp, "L"};
    }
    if (unit == Unit::C) {
        static const double bareCodec = reportYardstick("yardstick C", timeBareCodec());
        return {bareCodec, "C"};
    }
    return {1, unit == Unit::Milliseconds ? "ms" : ""};
}

/// Keeps the benchmarks away from the user's settings and display.
void isolate()
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(name, QFile::encodeName(bench::scratchPath(name)));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(bench::scratchPath({})));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char** argv)
{
    // Must come first, before anything else can print to standard output.
    report();
    // The environment has to be set before the application object, which picks its platform
    // plug-in from it.
    isolate();
    const QApplication application(argc, argv);
    // Empty without an argument, and every name contains the empty string, so all cases run.
    const QString filter = QApplication::arguments().value(1);

    std::vector<const bench::Case*> cases = bench::Case::all();
    std::erase_if(cases, [&filter](const bench::Case* each) { return !each->name.contains(filter); });
    std::ranges::sort(cases, {}, &bench::Case::name);
    // Times the yardsticks before the first case, so their lines head the report and no case's
    // leftovers sway them.
    for (const bench::Case* each : cases)
        scaleOf(each->unit);

    for (const bench::Case* each : cases) {
        const auto [divisor, symbol] = scaleOf(each->unit);
        // A case of 30 ms against a yardstick of 10 ms reads 3.00.
        const double measured = each->measure() / divisor;
        // NaN compares false with any target, so without this branch a skipped case would be
        // reported as short.
        if (std::isnan(measured)) {
            std::fprintf(report(), "%-40s %9s %-2s %9.2f %-2s  skipped\n", qPrintable(each->name), "-", symbol,
                         each->target, symbol);
            continue;
        }
        std::fprintf(report(), "%-40s %9.2f %-2s %9.2f %-2s  %s\n", qPrintable(each->name), measured, symbol,
                     each->target, symbol, measured <= each->target ? "ok" : "short");
    }
    return 0;
}
