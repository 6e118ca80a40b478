#pragma once

// Only the standard library here, for the helper that develops RAW files links nothing else that it does not need.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LibRaw;
class LibRaw_abstract_datastream;

namespace imaging::detail {

/// Develops a RAW file at full size as the image library's RAW loader does by default, with the same decoding library
/// and settings: linear 16 bits, the camera's white balance where it has one and else one averaged over the picture,
/// the camera's colour matrix, no automatic brightening, and AHD demosaicing. That loader reads the file a byte at a
/// time through its stream and copies the result twice; this reads it from memory, copies the result once, and scales
/// and converts the colours on every core.
class RawDeveloper
{
public:
    /// Where the developed picture goes, asked for once its width and height are known: rows of 16-bit blue, green
    /// and red, top row first, `stride` bytes apart. Null to refuse.
    using Destination = std::function<std::uint16_t*(int width, int height, std::size_t& stride)>;

    /// Opens the file, which must outlive this, and reads its header.
    RawDeveloper(const char* file, std::size_t length);
    ~RawDeveloper();
    RawDeveloper(const RawDeveloper&) = delete;
    RawDeveloper& operator=(const RawDeveloper&) = delete;

    /// The width and height that the image library's loader reports without decoding, before the picture is turned
    /// upright; none when the file could not be opened.
    std::optional<std::pair<int, int>> measured() const;

    /// False, saying why in failure(), when the file could not be developed or `destination` refused it.
    bool develop(const Destination& destination);

    const std::string& failure() const { return m_failure; }

    /// Two bytes of the file to read otherwise.
    struct Patch {
        std::size_t place;
        std::array<std::uint8_t, 2> bytes;
    };
    /// What makes each Orientation value of the file that is none of the eight read as 1, so that another reader of the
    /// file through the same library, which would turn the picture by the value's lowest bits, leaves it upright.
    std::vector<Patch> uprightPatches() const;

    /// The value of an Orientation tag of a TIFF directory, as the library reads it, and where.
    struct Orientation {
        unsigned value;
        std::size_t place;
        bool littleEndian;
    };

private:
    bool fail(const char* reason);
    static void noteOrientation(void* developer, int tag, int type, int count, unsigned order, void* stream,
                                long long base);

    /// The Orientation tag of each TIFF directory, by the directory's number, as the library came upon them.
    std::map<int, Orientation> m_orientations;

    std::unique_ptr<LibRaw_abstract_datastream> m_stream; ///< read by the processor, which it outlives
    std::unique_ptr<LibRaw> m_processor;
    bool m_open = false;
    std::string m_failure;
};

} // namespace imaging::detail
