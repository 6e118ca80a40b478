#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

/// The kinds of file that the program opens: each is treated alike wherever a layer only asks what a file is.
enum class PictureKind { Ordinary, Raw, HighDynamicRange };

/// Each format that the program opens or writes, by name alone. The codec keeps its readers and writers beside it.
enum class PictureFormat { Jpeg, Bmp, Gif, Tiff, Png, Raw, Radiance, OpenExr };

/// A suffix of a format's files, and its place among the formats that the usage record counts; none is not counted.
/// An alias is counted as its format's first suffix, only where letter case and aliases are folded.
struct PictureSuffix {
    const char* text;
    int counted = -1;
    bool alias = false;
};

/// One choice of the save dialog, at its place in the dialog's list.
struct SaveChoiceRow {
    const char* text;
    int place;
    bool sixteenBit = false;
    bool withView = true; ///< also offered where a picture is saved as it is seen
};

/// One format: the suffixes that the program opens, in the order that the open dialog lists them; how a path that it
/// writes ends; and the save dialog's choices of it.
struct PictureFormatRow {
    PictureFormat format;
    PictureKind kind;
    std::span<const PictureSuffix> suffixes;
    std::span<const char* const> written = {};
    std::span<const SaveChoiceRow> saveChoices = {};
};

namespace platform::formats {

inline constexpr PictureSuffix kJpeg[] = {{"jpg", 0}, {"jpeg", 0, true}, {"jpe"}};
inline constexpr PictureSuffix kBmp[] = {{"bmp", 1}};
inline constexpr PictureSuffix kGif[] = {{"gif", 4}};
inline constexpr PictureSuffix kTiff[] = {{"tif", 3}, {"tiff", 3, true}};
inline constexpr PictureSuffix kPng[] = {{"png", 2}};
inline constexpr PictureSuffix kRaw[] = {{"crw", 5},  {"cr2", 6},  {"nef", 7},  {"nrw", 8},  {"arw", 9},  {"srf", 10},
                                         {"sr2", 11}, {"pef", 12}, {"orf", 13}, {"rw2", 14}, {"raw", 15}, {"raf", 16},
                                         {"dng", 17}, {"mef", 18}, {"rwl", 19}, {"kdc", 20}, {"fff"}};
inline constexpr PictureSuffix kRadiance[] = {{"hdr", 21}};
inline constexpr PictureSuffix kOpenExr[] = {{"exr", 22}};

inline constexpr const char* kJpegWritten[] = {".jpg", ".jpeg"};
inline constexpr const char* kBmpWritten[] = {".bmp"};
// "tiff" has no dot on purpose, as in every other writer of the program: a name typed without its dot, "scantiff",
// is written as TIFF just as "scan.tiff" is.
inline constexpr const char* kTiffWritten[] = {".tif", "tiff"};
inline constexpr const char* kPngWritten[] = {".png"};
inline constexpr const char* kRadianceWritten[] = {".hdr"};

inline constexpr SaveChoiceRow kJpegSaved[] = {{"JPEG File (*.jpg)", 0}};
inline constexpr SaveChoiceRow kBmpSaved[] = {{"Windows Bitmap File (*.bmp)", 1}};
inline constexpr SaveChoiceRow kPngSaved[] = {{"Portable Network Graphics File (*.png)", 2}};
inline constexpr SaveChoiceRow kTiffSaved[] = {{"Tagged Image File Format (*.tif)", 3},
                                               {"Tiff File 16-bit (*.tif)", 4, true, false}};
inline constexpr SaveChoiceRow kRadianceSaved[] = {{"HDR File (*.hdr)", 5, false, false}};

} // namespace platform::formats

namespace platform {

/// The formats in the order of the open dialog's list. A new format is one row here plus its reader and writer in the
/// codec; a new counted suffix takes the next free count, since the usage record knows a format by that alone.
inline constexpr PictureFormatRow kPictureFormats[] = {
    {PictureFormat::Jpeg, PictureKind::Ordinary, formats::kJpeg, formats::kJpegWritten, formats::kJpegSaved},
    {PictureFormat::Bmp, PictureKind::Ordinary, formats::kBmp, formats::kBmpWritten, formats::kBmpSaved},
    {PictureFormat::Gif, PictureKind::Ordinary, formats::kGif},
    {PictureFormat::Tiff, PictureKind::Ordinary, formats::kTiff, formats::kTiffWritten, formats::kTiffSaved},
    {PictureFormat::Png, PictureKind::Ordinary, formats::kPng, formats::kPngWritten, formats::kPngSaved},
    {PictureFormat::Raw, PictureKind::Raw, formats::kRaw},
    {PictureFormat::Radiance, PictureKind::HighDynamicRange, formats::kRadiance, formats::kRadianceWritten,
     formats::kRadianceSaved},
    {PictureFormat::OpenExr, PictureKind::HighDynamicRange, formats::kOpenExr},
};

/// The suffixes of one kind, in the order of the rows.
template <PictureKind kind>
inline constexpr auto kSuffixesOf = [] {
    constexpr std::size_t count = [] {
        std::size_t all = 0;
        for (const PictureFormatRow& row : kPictureFormats)
            all += row.kind == kind ? row.suffixes.size() : 0;
        return all;
    }();
    std::array<const char*, count> suffixes{};
    std::size_t at = 0;
    for (const PictureFormatRow& row : kPictureFormats)
        for (const PictureSuffix& suffix : row.suffixes)
            if (row.kind == kind)
                suffixes[at++] = suffix.text;
    return suffixes;
}();

/// The row of the format that a path ending so is written in; null where the program writes none.
inline const PictureFormatRow* writtenFormatOf(const QString& path)
{
    for (const PictureFormatRow& row : kPictureFormats)
        for (const char* ending : row.written)
            if (path.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
                return &row;
    return nullptr;
}

/// Whether a path that ends so is written as a Radiance file, from the merged radiance rather than the picture.
inline bool writesRadiance(const QString& path)
{
    const PictureFormatRow* row = writtenFormatOf(path);
    return row && row->format == PictureFormat::Radiance;
}

/// Whether a path ends like a file of one of these formats: a dot and one of its suffixes, in any letter case.
inline bool endsLike(const QString& path, std::initializer_list<PictureFormat> formats)
{
    return std::ranges::any_of(kPictureFormats, [&](const PictureFormatRow& row) {
        return std::ranges::find(formats, row.format) != formats.end() &&
               std::ranges::any_of(row.suffixes, [&](const PictureSuffix& suffix) {
                   return path.endsWith(QLatin1Char('.') + QLatin1String(suffix.text), Qt::CaseInsensitive);
               });
    });
}

/// The save dialog's choices in its order, untranslated: as the dialog of a seen picture offers them, or all.
inline QStringList saveChoices(bool withView)
{
    std::array<const char*, 8> placed{};
    for (const PictureFormatRow& row : kPictureFormats)
        for (const SaveChoiceRow& choice : row.saveChoices)
            if (choice.withView || !withView)
                placed.at(choice.place) = choice.text;
    QStringList choices;
    for (const char* text : placed)
        if (text)
            choices << text;
    return choices;
}

/// The place of the 16-bit TIFF choice in the dialog that offers it.
inline constexpr int kSixteenBitChoice = [] {
    for (const PictureFormatRow& row : kPictureFormats)
        for (const SaveChoiceRow& choice : row.saveChoices)
            if (choice.sixteenBit)
                return choice.place;
    return -1;
}();

} // namespace platform
