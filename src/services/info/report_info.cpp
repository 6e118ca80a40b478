#include "services/info/report_info.h"

#include "services/info/usage_reporter.h"

#include "platform/picture_formats.h"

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

constexpr const char* kThemes[] = {"Journey", "Wedding", "Family1", "Family2", "NEW YEAR", "Xmas1"};
constexpr int kColoursPerTheme = 6;

/// The place of a suffix among the counted formats; none for an unknown one, which counts as code 0. Merged files
/// count no high dynamic range format. `folded` takes the suffix in lower case and counts aliases.
std::optional<int> countedPlace(const QString& suffix, bool merged, bool folded)
{
    const QString wanted = folded ? suffix.toLower() : suffix;
    for (const PictureFormatRow& row : platform::kPictureFormats)
        for (const PictureSuffix& known : row.suffixes)
            if (known.counted >= 0 && (folded || !known.alias) && wanted == QLatin1String(known.text))
                return merged && row.kind == PictureKind::HighDynamicRange ? std::nullopt
                                                                           : std::optional(known.counted);
    return std::nullopt;
}

void reportFormat(Code first, std::optional<int> place)
{
    act_rpt(place ? first + *place : 0);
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
    if (!paths.contains(';'))
        return reportFormat(OpenedFormat, countedPlace(*written, false, true));
    reportMergeImageCount(int(paths.count(';')) + 1);
    reportFormat(MergeFormat, countedPlace(*written, true, true));
}

void CReportInfo::reportMergeImageFormat(const QString& paths)
{
    reportFormat(MergeFormat, countedPlace(firstExtension(paths).value_or(""), true, false));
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
