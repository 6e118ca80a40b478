#include "imaging/codec/detail/metadata.h"

#include "imaging/codec/detail/guarded_mapping.h"
#include "imaging/codec/detail/maker_note.h"
#include "imaging/codec/detail/metadata_guard.h"
#include "imaging/codec/detail/png_writer.h"
#include "imaging/codec/exif_rotation.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

// Exiv2 0.27 hands out std::auto_ptr.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace imaging::detail {
namespace {

/// The tags of the main directory that describe the photo. The rest describe the file it was in.
constexpr std::string_view kPhotoTags[] = {
    "Artist",           "Copyright",      "DateTime",    "DateTimeOriginal", "DocumentName",
    "ExposureTime",     "FNumber",        "FocalLength", "HostComputer",     "ISOSpeedRatings",
    "ImageDescription", "Make",           "Model",       "Orientation",      "Rating",
    "RatingPercent",    "ResolutionUnit", "Software",    "XPAuthor",         "XPComment",
    "XPKeywords",       "XPSubject",      "XPTitle",     "XResolution",      "YResolution"};

/// Directories that describe further pictures in the source file, or its raw data and colour rules.
constexpr std::string_view kFileGroups[] = {"Image2",       "Image3",   "Iop",     "MpfInfo",
                                            "PanasonicRaw", "SubImage", "SubThumb"};

constexpr std::string_view kFileXmpKeys[] = {"Xmp.xmp.Thumbnails", "Xmp.tiff.", "Xmp.exif.Pixel", "Xmp.exif.ColorSpace",
                                             "Xmp.photoshop.ICCProfile"};

/// Readies the library once, before any thread uses it. Its XMP toolkit takes a lock of its own around each call, and
/// the lock given here guards the namespaces that a packet registers; files are otherwise read side by side.
void enterLibrary()
{
    static std::mutex namespaces;
    static const bool ready = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return Exiv2::XmpParser::initialize(
            [](void* mutex, bool lock) {
                if (lock)
                    static_cast<std::mutex*>(mutex)->lock();
                else
                    static_cast<std::mutex*>(mutex)->unlock();
            },
            &namespaces);
    }();
    (void)ready;
}

/// Always from memory: given a name, the library would also take it for a web address or for standard input.
std::unique_ptr<Exiv2::Image> openImage(const QByteArray& file)
{
    const auto* bytes = reinterpret_cast<const Exiv2::byte*>(file.constData());
    return std::unique_ptr<Exiv2::Image>(Exiv2::ImageFactory::open(bytes, long(file.size())).release());
}

/// A tag of the Exif directory or else, as in older RAW files, of the main one.
const Exiv2::Exifdatum* findTag(const Exiv2::ExifData& exif, const std::string& name)
{
    for (const char* group : {"Exif.Photo.", "Exif.Image."}) {
        const auto tag = std::ranges::find(exif, group + name, &Exiv2::Exifdatum::key);
        if (tag != exif.end() && tag->count() > 0)
            return &*tag;
    }
    return nullptr;
}

QString textOf(const Exiv2::Exifdatum* tag)
{
    return tag ? QString::fromUtf8(tag->toString().c_str()).trimmed() : QString();
}

QString exposureText(Exiv2::Rational time)
{
    const int divisor = std::gcd(time.first, time.second);
    const int numerator = time.first / divisor, denominator = time.second / divisor;
    if (denominator == 1)
        return QString("%1 sec").arg(numerator);

    // An unwieldy fraction reads better as a decimal, unless nothing would be left of it.
    constexpr int kUnwieldy = 10000;
    const double seconds = std::trunc(double(numerator) / denominator * kUnwieldy) / kUnwieldy;
    if (std::max(numerator, denominator) > kUnwieldy && seconds > 0)
        return QString("%1 sec").arg(seconds);
    return QString("%1/%2 sec").arg(numerator).arg(denominator);
}

bool startsWithAny(const std::string& text, std::span<const std::string_view> prefixes)
{
    return std::ranges::any_of(prefixes, [&text](std::string_view prefix) { return text.starts_with(prefix); });
}

bool describesPhoto(const Exiv2::Exifdatum& tag)
{
    if (tag.groupName() == "Image")
        return std::ranges::find(kPhotoTags, tag.tagName()) != std::end(kPhotoTags);
    // Room that a photo program left in the file to write into later, and where it said its parts lie.
    constexpr std::uint16_t kPadding = 0xEA1C, kOffsetSchema = 0xEA1D;
    // Offsets in a maker note of what the library does not read, and so does not lay out again with the note, where
    // they would point astray: a directory of a scanner's own, and a preview picture, with its length.
    constexpr std::string_view kUnreadParts[] = {"Exif.Nikon3.ScanIFD", "Exif.Sigma.0x001a", "Exif.Sigma.0x001b"};
    const std::string key = tag.key();
    return !startsWithAny(tag.groupName(), kFileGroups) && key.find("Thumbnail") == key.npos &&
           key.find("Preview") == key.npos && key != "Exif.Photo.InteroperabilityTag" && tag.tag() != kPadding &&
           tag.tag() != kOffsetSchema && std::ranges::find(kUnreadParts, key) == std::end(kUnreadParts);
}

/// Whether the readers of the files written take the tag: one of the types of TIFF's own directories, with at least one
/// value. Others refuse the file, or warn, for an entry of no bytes or of a type they do not know, such as those of a
/// BigTIFF file.
bool isWellFormed(const Exiv2::Exifdatum& tag)
{
    return tag.typeId() >= Exiv2::unsignedByte && tag.typeId() <= Exiv2::tiffDouble && tag.count() > 0 &&
           tag.size() > 0;
}

/// The tags whose values have a range, and that range. Readers take each as a single short number, and a TIFF reader
/// refuses a whole file for a value outside it.
struct Range {
    const char* key;
    long first, last;
};
constexpr Range kRanges[] = {{"Exif.Image.Orientation", 1, 8}, {"Exif.Image.ResolutionUnit", 1, 3}};

/// Whether a date has the one form that the standard gives it, "2020:01:02 03:04:05", with spaces for what is unknown.
bool isDateText(std::string_view text)
{
    constexpr std::string_view kForm = "dddd:dd:dd dd:dd:dd";
    if (text.size() != kForm.size())
        return false;
    for (std::size_t at = 0; at < kForm.size(); ++at)
        if (kForm[at] == 'd' ? !(std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == ' ')
                             : text[at] != kForm[at])
            return false;
    return true;
}

/// A copyright holds the photographer's and then, after a zero byte, the editor's.
constexpr std::string_view kCopyright = "Exif.Image.Copyright";

/// Texts as readers take them: ended at their first zero byte, where some cameras pad them with more and a TIFF reader
/// warns of that, save for the editor's part of a copyright; none empty, and dates only of their form, for which a TIFF
/// reader counts the bytes.
void tidyTexts(Exiv2::ExifData& exif)
{
    for (auto tag = exif.begin(); tag != exif.end();) {
        if (tag->typeId() != Exiv2::asciiString) {
            ++tag;
            continue;
        }
        std::string bytes(std::size_t(tag->size()), '\0');
        tag->copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::invalidByteOrder);
        std::string text = bytes.substr(0, bytes.find('\0'));
        if (tag->key() == kCopyright && text.size() < bytes.size()) {
            const std::string editor =
                bytes.substr(text.size() + 1, bytes.find('\0', text.size() + 1) - text.size() - 1);
            if (!editor.empty())
                text = (text.empty() ? std::string(" ") : text) + '\0' + editor;
        }
        if (text.empty() || (tag->tagName().starts_with("DateTime") && !isDateText(text))) {
            tag = exif.erase(tag);
            continue;
        }
        if (tag->size() != long(text.size()) + 1)
            tag->setValue(text);
        ++tag;
    }
}

/// Leaves out a value outside its range, and gives the others as readers take them.
void keepValuesInRange(Exiv2::ExifData& exif)
{
    for (const auto& [key, first, last] : kRanges) {
        const auto tag = exif.findKey(Exiv2::ExifKey(key));
        if (tag == exif.end())
            continue;
        const long value = tag->count() == 1 && tag->typeId() != Exiv2::asciiString ? tag->toLong() : 0;
        if (value >= first && value <= last)
            *tag = std::uint16_t(value);
        else
            exif.erase(tag);
    }
}

/// The bytes of a value of bytes or text.
std::vector<Exiv2::byte> bytesOf(const Exiv2::Exifdatum& tag)
{
    std::vector<Exiv2::byte> bytes(std::size_t(tag.size()));
    tag.copy(bytes.data(), Exiv2::invalidByteOrder);
    return bytes;
}

bool isWholeNumberType(Exiv2::TypeId type)
{
    using enum Exiv2::TypeId;
    return type == unsignedByte || type == unsignedShort || type == unsignedLong || type == signedByte ||
           type == signedShort || type == signedLong;
}

/// The range of the numbers of a whole-number type.
std::pair<std::int64_t, std::int64_t> rangeOf(Exiv2::TypeId type)
{
    using enum Exiv2::TypeId;
    switch (type) {
    case unsignedByte: return {0, std::numeric_limits<std::uint8_t>::max()};
    case unsignedShort: return {0, std::numeric_limits<std::uint16_t>::max()};
    case signedByte: return {std::numeric_limits<std::int8_t>::min(), std::numeric_limits<std::int8_t>::max()};
    case signedShort: return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    case signedLong: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    default: return {0, std::numeric_limits<std::uint32_t>::max()};
    }
}

/// The numbers of a value of whole numbers or fractions, each as a numerator and a denominator.
std::vector<std::pair<std::int64_t, std::int64_t>> fractionsOf(const Exiv2::Exifdatum& tag)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> fractions;
    const Exiv2::Value& value = tag.value();
    for (long index = 0; index < tag.count(); ++index) {
        if (const auto* unsignedFractions = dynamic_cast<const Exiv2::URationalValue*>(&value))
            fractions.emplace_back(unsignedFractions->value_[std::size_t(index)].first,
                                   unsignedFractions->value_[std::size_t(index)].second);
        else if (const auto* signedFractions = dynamic_cast<const Exiv2::RationalValue*>(&value))
            fractions.emplace_back(signedFractions->value_[std::size_t(index)].first,
                                   signedFractions->value_[std::size_t(index)].second);
        else
            fractions.emplace_back(value.toLong(index), 1);
    }
    return fractions;
}

/// A tag's value in `type`, with `count` values where that is not 0: whole numbers and fractions within the range of
/// the type, the first of them where there are more; texts, bytes and small numbers as undefined bytes; texts and
/// bytes as texts, cut or padded with zero bytes to their count. None when the value cannot be so given.
std::unique_ptr<Exiv2::Value> converted(const Exiv2::Exifdatum& tag, Exiv2::TypeId type, long count)
{
    using enum Exiv2::TypeId;
    const Exiv2::TypeId from = tag.typeId();
    const bool isBytes = from == undefined || from == unsignedByte || from == signedByte || from == asciiString;
    if (type == asciiString || type == undefined || type == comment) {
        std::vector<Exiv2::byte> bytes;
        if (isBytes) {
            bytes = bytesOf(tag);
        } else if (type == undefined && isWholeNumberType(from)) {
            for (long index = 0; index < tag.count(); ++index) {
                const long number = tag.toLong(index);
                if (number < 0 || number > std::numeric_limits<std::uint8_t>::max())
                    return nullptr;
                bytes.push_back(Exiv2::byte(number));
            }
        } else {
            return nullptr;
        }
        if (from == asciiString || type == asciiString)
            bytes.erase(std::find(bytes.begin(), bytes.end(), Exiv2::byte(0)), bytes.end());
        // A comment's bytes begin with the name of their character set.
        constexpr Exiv2::byte kAscii[] = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
        if (type == comment && from == asciiString)
            bytes.insert(bytes.begin(), std::begin(kAscii), std::end(kAscii));
        if (type == asciiString) {
            bytes.resize(count > 0 ? std::size_t(count) - 1 : bytes.size());
            bytes.push_back(0);
        } else if (count > 0 && long(bytes.size()) != count) {
            return nullptr;
        }
        auto value = Exiv2::Value::create(type == asciiString ? asciiString : undefined);
        value->read(bytes.data(), long(bytes.size()), Exiv2::invalidByteOrder);
        return std::unique_ptr<Exiv2::Value>(value.release());
    }
    if (!isWholeNumberType(type) && type != unsignedRational && type != signedRational)
        return nullptr;
    if (from == asciiString || from == tiffFloat || from == tiffDouble || (count > 0 && tag.count() < count))
        return nullptr;
    std::vector<std::pair<std::int64_t, std::int64_t>> fractions = fractionsOf(tag);
    if (count > 0)
        fractions.resize(std::size_t(count));
    auto value = Exiv2::Value::create(type);
    std::string text;
    for (const auto& [numerator, denominator] : fractions) {
        if (isWholeNumberType(type)) {
            const auto [first, last] = rangeOf(type);
            if (denominator != 1 || numerator < first || numerator > last)
                return nullptr;
            text += (text.empty() ? "" : " ") + std::to_string(numerator);
        } else {
            const auto [first, last] = rangeOf(type == unsignedRational ? unsignedLong : signedLong);
            if (numerator < first || numerator > last || denominator < first || denominator > last)
                return nullptr;
            text += (text.empty() ? "" : " ") + std::to_string(numerator) + '/' + std::to_string(denominator);
        }
    }
    if (value->read(text) != 0)
        return nullptr;
    return std::unique_ptr<Exiv2::Value>(value.release());
}

/// Gives each tag of the main, Exif and GPS directories the type and the number of values that the standard gives it,
/// which readers check: a TIFF reader drops a tag of another type, and cuts or drops one of another count.
void conformTypes(Exiv2::ExifData& exif)
{
    for (auto tag = exif.begin(); tag != exif.end();) {
        const std::string group = tag->groupName();
        const Exiv2::TagInfo* info =
            group == "Image" || group == "Photo" || group == "GPSInfo" ? Exiv2::ExifTags::tagList(group) : nullptr;
        while (info && info->tag_ != 0xFFFF && info->tag_ != tag->tag())
            ++info;
        if (!info || info->tag_ == 0xFFFF) {
            ++tag;
            continue;
        }
        const Exiv2::TypeId type = info->typeId_ == Exiv2::comment ? Exiv2::undefined : info->typeId_;
        const long count = std::max(0L, long(info->count_));
        // A sensitivity above what a short holds is given as the largest that it holds, as the standard asks.
        constexpr long kHighestSensitivity = std::numeric_limits<std::uint16_t>::max();
        if (tag->key() == "Exif.Photo.ISOSpeedRatings" && isWholeNumberType(tag->typeId()) && tag->count() == 1 &&
            tag->toLong() > kHighestSensitivity)
            *tag = std::uint16_t(kHighestSensitivity);
        if (tag->typeId() == type && (count == 0 || tag->count() == count)) {
            ++tag;
            continue;
        }
        if (const std::unique_ptr<Exiv2::Value> value = converted(*tag, info->typeId_, count)) {
            tag->setValue(value.get());
            ++tag;
        } else {
            tag = exif.erase(tag);
        }
    }
}

/// What the Exif standard asks of the directories that a JPEG or TIFF file holds, and that readers check: the Exif and
/// GPS directories say which versions their tags come from, and a TIFF file's leaves out what the file's own tags
/// state; the main directory of a JPEG file states its resolution, as the encoder's default where the photo had none,
/// and how the encoder sited its colours.
void suitFormat(Exiv2::ExifData& exif, int imageType)
{
    const auto lacks = [&exif](const char* key) { return exif.findKey(Exiv2::ExifKey(key)) == exif.end(); };
    const auto undefined = [](std::initializer_list<Exiv2::byte> bytes) {
        Exiv2::DataValue value(Exiv2::undefined);
        value.read(std::data(bytes), long(bytes.size()));
        return value;
    };
    const bool isJpeg = imageType == Exiv2::ImageType::jpeg;
    if (std::ranges::find(exif, "Photo", &Exiv2::Exifdatum::groupName) != exif.end()) {
        if (lacks("Exif.Photo.ExifVersion"))
            exif["Exif.Photo.ExifVersion"] = undefined({'0', '2', '3', '2'});
        if (lacks("Exif.Photo.FlashpixVersion"))
            exif["Exif.Photo.FlashpixVersion"] = undefined({'0', '1', '0', '0'});
        if (isJpeg && lacks("Exif.Photo.ComponentsConfiguration"))
            exif["Exif.Photo.ComponentsConfiguration"] = undefined({1, 2, 3, 0}); // Y, Cb, Cr
    }
    // A GPS directory, too, says which version of its tags it holds, which some phones leave out.
    if (std::ranges::find(exif, "GPSInfo", &Exiv2::Exifdatum::groupName) != exif.end() &&
        lacks("Exif.GPSInfo.GPSVersionID")) {
        Exiv2::DataValue version(Exiv2::unsignedByte);
        constexpr Exiv2::byte kVersion[] = {2, 3, 0, 0};
        version.read(kVersion, long(sizeof kVersion));
        exif["Exif.GPSInfo.GPSVersionID"] = version;
    }
    if (imageType == Exiv2::ImageType::tiff) {
        // A TIFF reader reads a text only to its first zero byte, and warns of the rest.
        if (const auto copyright = exif.findKey(Exiv2::ExifKey(std::string(kCopyright))); copyright != exif.end())
            copyright->setValue(copyright->toString());
        for (const char* key : {"Exif.Photo.PixelXDimension", "Exif.Photo.PixelYDimension",
                                "Exif.Photo.ComponentsConfiguration", "Exif.Photo.CompressedBitsPerPixel"})
            if (const auto tag = exif.findKey(Exiv2::ExifKey(key)); tag != exif.end())
                exif.erase(tag);
    }
    if (isJpeg) {
        constexpr std::uint16_t kInches = 2, kCentred = 1;
        constexpr std::uint32_t kDefaultDotsPerInch = 72;
        if (lacks("Exif.Image.XResolution") || lacks("Exif.Image.YResolution")) {
            exif["Exif.Image.XResolution"] = Exiv2::URational(kDefaultDotsPerInch, 1);
            exif["Exif.Image.YResolution"] = Exiv2::URational(kDefaultDotsPerInch, 1);
            exif["Exif.Image.ResolutionUnit"] = kInches;
        }
        if (lacks("Exif.Image.ResolutionUnit"))
            exif["Exif.Image.ResolutionUnit"] = kInches;
        exif["Exif.Image.YCbCrPositioning"] = kCentred;
    }
}

/// The tags of the photo that older RAW files keep in their main directory, and that belong in the Exif directory.
constexpr std::string_view kExifDirectoryTags[] = {"DateTimeOriginal", "ExposureTime", "FNumber", "FocalLength",
                                                   "ISOSpeedRatings"};

Exiv2::ExifData exifFor(const Exiv2::ExifData& source, const Rendition& rendition)
{
    Exiv2::ExifData exif;
    for (const Exiv2::Exifdatum& tag : source) {
        if (!describesPhoto(tag) || !isWellFormed(tag))
            continue;
        // Readers look for these in the Exif directory, and warn of them elsewhere.
        if (tag.groupName() == "Image" &&
            std::ranges::find(kExifDirectoryTags, tag.tagName()) != std::end(kExifDirectoryTags)) {
            const Exiv2::ExifKey key("Exif.Photo." + tag.tagName());
            if (source.findKey(key) == source.end())
                exif.add(key, &tag.value());
            continue;
        }
        exif.add(tag);
    }
    keepValuesInRange(exif);
    tidyTexts(exif);
    conformTypes(exif);
    if (exif.empty())
        return exif;

    constexpr std::uint16_t kSrgb = 1, kUncalibrated = 0xFFFF, kInches = 2;
    exif["Exif.Photo.PixelXDimension"] = std::uint32_t(rendition.size.width);
    exif["Exif.Photo.PixelYDimension"] = std::uint32_t(rendition.size.height);
    exif["Exif.Photo.ColorSpace"] = rendition.colourSpace == ColourSpace::Srgb ? kSrgb : kUncalibrated;
    if (rendition.dotsPerInch) {
        exif["Exif.Image.XResolution"] = Exiv2::URational(*rendition.dotsPerInch, 1);
        exif["Exif.Image.YResolution"] = Exiv2::URational(*rendition.dotsPerInch, 1);
        exif["Exif.Image.ResolutionUnit"] = kInches;
    }
    return exif;
}

/// The data after a passage through an EXIF block, which also sheds what is too large for a JPEG file to hold.
Exiv2::ExifData throughBlock(const Exiv2::ExifData& exif, Exiv2::ByteOrder order, bool upright)
{
    constexpr Exiv2::byte kSignature[] = {'E', 'x', 'i', 'f', 0, 0};
    Exiv2::Blob block;
    Exiv2::ExifParser::encode(block, order, exif);
    block.insert(block.begin(), std::begin(kSignature), std::end(kSignature));
    if (upright)
        resetExifRotation(block);

    Exiv2::ExifData result;
    Exiv2::ExifParser::decode(result, block.data() + sizeof kSignature,
                              std::uint32_t(block.size() - sizeof kSignature));
    return result;
}

void eraseMakerNote(Exiv2::ExifData& exif)
{
    for (auto tag = exif.begin(); tag != exif.end();) {
        const std::string group = tag->groupName();
        const bool isStandard = group == "Image" || group == "Photo" || group == "GPSInfo";
        tag = isStandard && tag->tagName() != "MakerNote" ? std::next(tag) : exif.erase(tag);
    }
}

} // namespace

struct Metadata::Data {
    Exiv2::ExifData exif;
    /// Where the maker note lay in the TIFF structure of the file's EXIF data, when it could be found.
    std::optional<std::size_t> makerNoteAt;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    std::string comment;
    Exiv2::ByteOrder byteOrder = Exiv2::littleEndian;
    QByteArray profile;
    bool mayHoldPreview = true;

    /// The library's picture of a file with metadata written into it, and for a PNG file the chunk of its EXIF data,
    /// which the library would write as text, where few readers look.
    struct Written {
        std::unique_ptr<Exiv2::Image> image;
        QByteArray exifChunk;
    };

    /// `target` with the metadata written into it: a file laid out anew, or `target` changed in place. Throws when the
    /// library cannot write the result.
    Written addTo(const QByteArray& target, const Exiv2::ExifData& photoTags, bool upright, bool exifOnly) const;
    /// Makes the maker note readable where the library copied it unchanged into the TIFF structure of `file`, as it
    /// does with a note that it cannot read, when the note's offsets count from the start of that structure.
    void placeMakerNote(std::span<std::uint8_t> file) const;
    /// `target` with what it takes of the metadata written into it; no picture when it takes nothing, or when the
    /// library cannot write it.
    Written writtenInto(const QByteArray& target, const Rendition& rendition) const;
};

Metadata::Metadata(const QByteArray& file, int descriptor) : m_data(std::make_unique<Data>())
{
    enterLibrary();
    // A packet that would take the library seconds or gigabytes is passed over, and the file read without it.
    std::optional<QByteArray> tamed = tamedForMetadata(file);
    if (!tamed)
        return;
    // The library would hold three copies of a TIFF file's profile. Its tag is emptied in a copy of the file that the
    // guard made, or in a view of the file's own, which copies only the page of the tag.
    std::optional<GuardedMapping> view;
    if (const std::optional<qsizetype> count = tiffProfileCountAt(*tamed)) {
        constexpr quint32 kNone = 0;
        if (tamed->constData() != file.constData()) {
            std::memcpy(tamed->data() + *count, &kNone, sizeof kNone);
        } else if (descriptor >= 0) {
            view.emplace(descriptor, std::size_t(file.size()));
            if (view->overwrite(std::size_t(*count), &kNone, sizeof kNone))
                tamed = QByteArray::fromRawData(view->data(), qsizetype(view->size()));
        }
    }
    std::unique_ptr<Exiv2::Image> image;
    try {
        image = openImage(*tamed);
        image->readMetadata();
    } catch (const std::exception&) {
        // What was read before the damage is still good.
    }
    if (!image)
        return;
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(tamed->constData()), std::size_t(tamed->size()));
    if (const std::optional<BytePlace> structure = exifStructureIn(bytes))
        if (const std::optional<BytePlace> note = makerNoteIn(bytes.subspan(structure->at, structure->size)))
            m_data->makerNoteAt = note->at;

    // The profile of a TIFF file is also one of its tags, of up to megabytes, which its decoder reads; no copy of the
    // metadata keeps it, as none is written with pixels that it no longer describes.
    Exiv2::ExifData& exif = image->exifData();
    if (const auto profile = exif.findKey(Exiv2::ExifKey("Exif.Image.InterColorProfile")); profile != exif.end())
        exif.erase(profile);
    m_data->exif = exif;
    m_data->iptc = image->iptcData();
    m_data->comment = image->comment();
    for (const Exiv2::Xmpdatum& property : image->xmpData())
        if (!startsWithAny(property.key(), kFileXmpKeys))
            m_data->xmp.add(property);
    if (image->byteOrder() == Exiv2::bigEndian)
        m_data->byteOrder = Exiv2::bigEndian;
    // Only a PNG file's profile is taken from here; the decoders give those of the others.
    if (image->iccProfileDefined() && image->mimeType() == "image/png")
        m_data->profile = {reinterpret_cast<const char*>(image->iccProfile()->pData_), image->iccProfile()->size_};
    try {
        m_data->mayHoldPreview = !Exiv2::PreviewManager(*image).getPreviewProperties().empty();
    } catch (const std::exception&) {
    }
}

Metadata::~Metadata() = default;

bool Metadata::mayHoldPreview() const
{
    return m_data->mayHoldPreview;
}

int Metadata::orientation() const
{
    const auto tag = m_data->exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    const long value = tag != m_data->exif.end() && tag->count() > 0 ? tag->toLong() : 1;
    return value >= 1 && value <= 8 ? int(value) : 1;
}

QByteArray Metadata::profile() const
{
    return m_data->profile;
}

void Metadata::summarise(IPE::_ExifInfo& summary) const
{
    const Exiv2::ExifData& exif = m_data->exif;
    const auto fraction = [&exif](const char* name) -> std::optional<Exiv2::Rational> {
        const Exiv2::Exifdatum* tag = findTag(exif, name);
        const Exiv2::Rational value = tag ? tag->toRational() : Exiv2::Rational();
        return value.first >= 0 && value.second > 0 ? std::optional(value) : std::nullopt;
    };
    const auto oneDecimal = [](Exiv2::Rational value) {
        return QString::number(double(value.first) / value.second, 'f', 1);
    };

    if (const auto* tag = findTag(exif, "ISOSpeedRatings"))
        summary.m_sISOSpeed = textOf(tag);
    if (const auto time = fraction("ExposureTime"))
        summary.m_sExposureTime = exposureText(*time);
    if (const auto aperture = fraction("FNumber"))
        summary.m_sFNumber = 'F' + oneDecimal(*aperture);
    if (const auto length = fraction("FocalLength"))
        summary.m_sFocalLength = oneDecimal(*length) + " mm";
    if (std::ranges::find(exif, "Image", &Exiv2::Exifdatum::groupName) != exif.end())
        summary.m_sMakeModel = textOf(findTag(exif, "Make")) + ',' + textOf(findTag(exif, "Model"));
    if (const auto* tag = findTag(exif, "DateTime"))
        summary.m_sDateTime = textOf(tag);
    if (const auto* tag = findTag(exif, "Artist"))
        summary.m_sArtist = textOf(tag);
}

Metadata::Data::Written Metadata::Data::addTo(const QByteArray& target, const Exiv2::ExifData& photoTags, bool upright,
                                              bool exifOnly) const
{
    Written written{.image = openImage(target), .exifChunk = {}};
    Exiv2::Image& image = *written.image;
    image.readMetadata();
    const bool isTiff = image.imageType() == Exiv2::ImageType::tiff;
    if (!isTiff)
        image.setByteOrder(byteOrder);

    // A TIFF file keeps its own layout among these tags, so they are added to and not replaced.
    if (!photoTags.empty()) {
        Exiv2::ExifData& tags = image.exifData();
        for (const Exiv2::Exifdatum& tag : throughBlock(photoTags, byteOrder, upright)) {
            if (tag.groupName() != "Image")
                tags.add(tag);
            else if (describesPhoto(tag))
                tags[tag.key()] = tag;
        }
        suitFormat(tags, image.imageType());
        if (image.imageType() == Exiv2::ImageType::png && !tags.empty()) {
            Exiv2::Blob block;
            Exiv2::ExifParser::encode(block, byteOrder, tags);
            placeMakerNote(block);
            written.exifChunk =
                pngChunk("eXIf", QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
            tags.clear();
        }
    }
    if (!exifOnly) {
        image.setIptcData(iptc);
        image.setXmpData(xmp);
        if (!isTiff)
            image.setComment(comment);
    }
    image.writeMetadata();
    if (image.imageType() != Exiv2::ImageType::png)
        placeMakerNote({image.io().mmap(true), std::size_t(image.io().size())});
    return written;
}

void Metadata::Data::placeMakerNote(std::span<std::uint8_t> file) const
{
    const auto note = exif.findKey(Exiv2::ExifKey("Exif.Photo.MakerNote"));
    const std::optional<BytePlace> structure = exifStructureIn(file);
    if (!makerNoteAt || note == exif.end() || !structure)
        return;
    rebaseMakerNote(file.subspan(structure->at, structure->size), *makerNoteAt, bytesOf(*note));
}

Metadata::Data::Written Metadata::Data::writtenInto(const QByteArray& target, const Rendition& rendition) const
{
    enterLibrary();
    Exiv2::ExifData photoTags = exifFor(exif, rendition);
    if (photoTags.empty() && iptc.empty() && xmp.empty() && comment.empty())
        return {};
    // An oversized maker note or XMP packet must not cost the photo its camera data.
    for (const bool essentialsOnly : {false, true}) {
        try {
            if (essentialsOnly)
                eraseMakerNote(photoTags);
            return addTo(target, photoTags, rendition.upright, essentialsOnly);
        } catch (const std::exception&) {
        }
    }
    return {};
}

namespace {

/// A PNG file with a chunk after its header, where the EXIF chunk belongs; the file as it is when it does not begin
/// with a header.
QByteArray withChunkAfterHeader(const char* file, qsizetype size, const QByteArray& chunk)
{
    constexpr qsizetype kSignature = 8, kHeaderEnd = kSignature + 4 + 4 + 13 + 4;
    const QByteArrayView bytes(file, size);
    if (size < kHeaderEnd || bytes.sliced(kSignature + 4, 4) != "IHDR")
        return bytes.toByteArray();
    QByteArray result;
    result.reserve(size + chunk.size());
    result.append(bytes.first(kHeaderEnd)).append(chunk).append(bytes.sliced(kHeaderEnd));
    return result;
}

} // namespace

bool Metadata::handInto(QByteArray target, const Rendition& rendition,
                        const std::function<bool(char* bytes, qsizetype size)>& use) const
{
    // The library is left before `use`, which may take long, and the picture that it laid out goes after.
    Data::Written written = m_data->writtenInto(target, rendition);
    if (!written.image)
        return use(target.data(), target.size());
    // The file laid out anew is the library's, and the one that it was made from goes at once; one changed in place
    // is still the target's.
    Exiv2::BasicIo& io = written.image->io();
    auto* bytes = reinterpret_cast<char*>(io.mmap(true));
    if (bytes != target.constData())
        target.clear();
    if (written.exifChunk.isEmpty())
        return use(bytes, qsizetype(io.size()));
    QByteArray file = withChunkAfterHeader(bytes, qsizetype(io.size()), written.exifChunk);
    written.image.reset();
    return use(file.data(), file.size());
}

QByteArray Metadata::addedTo(const QByteArray& target, const Rendition& rendition) const
{
    const Data::Written written = m_data->writtenInto(target, rendition);
    if (!written.image)
        return {};
    Exiv2::BasicIo& io = written.image->io();
    const auto* bytes = reinterpret_cast<const char*>(io.mmap());
    if (written.exifChunk.isEmpty())
        return QByteArray(bytes, qsizetype(io.size()));
    return withChunkAfterHeader(bytes, qsizetype(io.size()), written.exifChunk);
}

} // namespace imaging::detail
