#include "recorder/video_file_check.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace recorder {

namespace {

constexpr uint8_t AllOnes = std::numeric_limits<uint8_t>::max();

bool ReadAt(int descriptor, uint64_t at, uint8_t* bytes, size_t count)
{
    return pread(descriptor, bytes, count, static_cast<off_t>(at)) == static_cast<ssize_t>(count);
}

uint64_t BigEndian(const uint8_t* bytes, size_t count)
{
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// MP4: boxes of a 32-bit size (1: a 64-bit size follows the type; 0: to
// the end of the file) and a four-letter type.
bool Mp4IsWhole(int descriptor, uint64_t size)
{
    bool index = false;
    bool media = false;
    uint64_t at = 0;
    while (at < size) {
        std::array<uint8_t, 16> head{};
        if (!ReadAt(descriptor, at, head.data(), 8)) {
            return false;
        }
        uint64_t box = BigEndian(head.data(), 4);
        uint64_t header = 8;
        if (box == 1) {
            if (!ReadAt(descriptor, at + 8, head.data() + 8, 8)) {
                return false;
            }
            box = BigEndian(head.data() + 8, 8);
            header = 16;
        } else if (box == 0) {
            box = size - at;
        }
        if (box < header || box > size - at) {
            return false;
        }
        const std::string_view type(reinterpret_cast<const char*>(head.data() + 4), 4);
        index = index || type == "moov";
        media = media || type == "mdat";
        at += box;
    }
    return index && media;
}

struct ElementSize
{
    uint64_t value = 0;
    unsigned length = 0;
    bool unknown = false; // every value bit set: "until the parent ends"
};

// An EBML variable-length size: the leading zeros of its first byte tell
// its length, the marker bit after them is not part of the value.
std::optional<ElementSize> ReadElementSize(int descriptor, uint64_t at)
{
    std::array<uint8_t, 8> bytes{};
    if (!ReadAt(descriptor, at, bytes.data(), 1) || bytes[0] == 0) {
        return std::nullopt;
    }
    ElementSize size;
    size.length = static_cast<unsigned>(std::countl_zero(bytes[0])) + 1;
    if (!ReadAt(descriptor, at + 1, bytes.data() + 1, size.length - 1)) {
        return std::nullopt;
    }
    const auto marker = static_cast<uint8_t>(0x80 >> (size.length - 1));
    bytes[0] = static_cast<uint8_t>(bytes[0] - marker);
    size.value = BigEndian(bytes.data(), size.length);
    size.unknown = bytes[0] == marker - 1;
    for (unsigned i = 1; i < size.length; ++i) {
        size.unknown = size.unknown && bytes[i] == AllOnes;
    }
    return size;
}

// WebM: the EBML header, then the segment holding everything else. The
// muxer states the segment's size once the file is finished.
bool WebmIsWhole(int descriptor, uint64_t size)
{
    constexpr std::array<std::array<uint8_t, 4>, 2> Elements{{
        {0x1A, 0x45, 0xDF, 0xA3}, // the EBML header
        {0x18, 0x53, 0x80, 0x67}, // the segment
    }};
    uint64_t at = 0;
    for (const auto& id : Elements) {
        std::array<uint8_t, 4> read{};
        if (!ReadAt(descriptor, at, read.data(), read.size()) || read != id) {
            return false;
        }
        const auto element = ReadElementSize(descriptor, at + id.size());
        if (!element || element->unknown || element->value > size) {
            return false;
        }
        at += id.size() + element->length + element->value;
    }
    return at == size;
}

} // namespace

bool VideoFileIsWhole(int descriptor, VideoFormat format)
{
    struct stat status
    {
    };
    if (fstat(descriptor, &status) != 0 || status.st_size <= 0) {
        return false;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    return format == VideoFormat::Mp4 ? Mp4IsWhole(descriptor, size)
                                      : WebmIsWhole(descriptor, size);
}

} // namespace recorder
