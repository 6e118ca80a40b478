#include "services/info/report_info.h"

#include "services/info/usage_reporter.h"

using services::act_rpt;

namespace {

/// The first code of each run of codes.
enum Code {
    OpenedFormat = 101,
    OpenedSize = 201,
    Effect = 300,
    Frame = 600,
    RawToneMapping = 701,
    MergeCount = 800,
    MergeFormat = 810,
    MergeSize = 850,
    Antighost = 860,
    HdrToneMapping = 870,
    CollageColour = 990,
    ThemeColour = 1000,
};

constexpr const char* kFormats[] = {"jpg", "bmp", "png", "tif", "gif", "crw", "cr2", "nef", "nrw", "arw", "srf", "sr2",
                                    "pef", "orf", "rw2", "raw", "raf", "dng", "mef", "rwl", "kdc", "hdr", "exr"};
constexpr std::span kMergeFormats = std::span(kFormats).first(std::size(kFormats) - 2);

constexpr const char* kThemes[] = {"Journey", "Wedding", "Family1", "Family2", "NEW YEAR", "Xmas1"};
constexpr int kColoursPerTheme = 6;

/// An unknown extension counts as code 0.
void reportFormat(Code first, std::span<const char* const> formats, const QString& extension)
{
    const auto found = std::find(formats.begin(), formats.end(), extension);
    act_rpt(found == formats.end() ? 0 : first + int(found - formats.begin()));
}

std::optional<QString> firstExtension(const QString& paths)
{
    const QString first = paths.section(';', 0, 0);
    return first.contains('.') ? std::optional(first.section('.', -1)) : std::nullopt;
}

/// Bands of five million pixels: from under ten million to thirty and more.
int sizeBand(int width, int height)
{
    return int(std::clamp<qint64>(qint64(width) * height / 5'000'000 - 1, 0, 5));
}

int toneMappingOffset(int type)
{
    return type == 2 || type == 3 ? type - 1 : 0;
}

} // namespace

void CReportInfo::reportImageFormat(const QString& paths)
{
    const std::optional<QString> written = firstExtension(paths);
    if (!written)
        return;
    const QString lower = written->toLower();
    const QString extension = lower == "tiff" ? "tif" : lower == "jpeg" ? "jpg" : lower;
    if (!paths.contains(';'))
        return reportFormat(OpenedFormat, kFormats, extension);
    reportMergeImageCount(int(paths.count(';')) + 1);
    reportFormat(MergeFormat, kMergeFormats, extension);
}

void CReportInfo::reportMergeImageFormat(const QString& paths)
{
    reportFormat(MergeFormat, kMergeFormats, firstExtension(paths).value_or(""));
}

void CReportInfo::reportImageSize(int width, int height)
{
    act_rpt(OpenedSize + sizeBand(width, height));
}

void CReportInfo::reportMergeImageSize(int width, int height)
{
    act_rpt(MergeSize + sizeBand(width, height));
}

void CReportInfo::reportMergeImageCount(int files)
{
    act_rpt(MergeCount + (files >= 3) + (files >= 6) + (files >= 10));
}

void CReportInfo::reportEffectID(int effect)
{
    act_rpt(Effect + effect);
}

void CReportInfo::reportFrameID(int frame)
{
    act_rpt(Frame + frame);
}

void CReportInfo::reportRAWTomType(int type)
{
    act_rpt(RawToneMapping + toneMappingOffset(type));
}

void CReportInfo::reportHDRTomType(int type)
{
    act_rpt(HdrToneMapping + toneMappingOffset(type));
}

void CReportInfo::reportHDRAntighost()
{
    act_rpt(Antighost);
}

void CReportInfo::reportShiftType(int code)
{
    act_rpt(code);
}

void CReportInfo::reportSpliceID(int code)
{
    act_rpt(code);
}

void CReportInfo::reportSpliceColor(int colour)
{
    act_rpt(CollageColour + colour);
}

void CReportInfo::reportFacySpliceColor(const QString& templateName, int colour)
{
    const auto theme = std::ranges::find_if(kThemes, [&](const char* word) { return templateName.contains(word); });
    act_rpt(ThemeColour + (theme == std::end(kThemes) ? 1 : int(theme - kThemes) * kColoursPerTheme + colour));
}
