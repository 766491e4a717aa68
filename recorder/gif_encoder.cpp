/*
 * Writes a GIF straight to a stream, in the order Open, then BeginImage, PutRow for each row and
 * EndImage for every image, then Close. Pixels are matched against the dictionary to form codes,
 * PutCode packs the codes into bytes, and PutDataByte gathers the bytes into sub-blocks that Put
 * writes. The string being matched and the unfinished bits and block carry over from row to row,
 * and BeginImage resets them. The first write error is kept and silences later writes, so a caller
 * can check Error once at the end.
 */
#include "recorder/gif_encoder.hpp"

#include <cerrno>

namespace recorder {

namespace {

constexpr unsigned CodeSize = 8; // bits a pixel
// Codes 0 to 255 are single pixels, 256 clears the dictionary, 257 ends the image and 258 is the
// first given to a longer string.
constexpr unsigned ClearCode = 1u << CodeSize;
constexpr unsigned EndCode = ClearCode + 1;
constexpr unsigned FirstFreeCode = ClearCode + 2;
constexpr unsigned LargestCode = 4095; // 12 bits
constexpr unsigned Pixels = 256;

constexpr uint8_t ExtensionIntroducer = 0x21;
constexpr uint8_t GraphicControlLabel = 0xF9;
constexpr uint8_t ApplicationLabel = 0xFF;
constexpr uint8_t ImageSeparator = 0x2C;
constexpr uint8_t Trailer = 0x3B;

// Screen and image descriptor flags.
constexpr uint8_t HasColourTable = 0x80;
constexpr uint8_t ColourResolution8 = 0x70;
constexpr uint8_t TableOf256 = 0x07;

// Graphic control: drawn over what is there, not removed (disposal 1).
constexpr uint8_t LeaveInPlace = 1 << 2;
constexpr uint8_t HasTransparency = 0x01;
constexpr uint8_t NoTransparentIndex = 0xFF;

constexpr size_t LargestBlock = 255;

// No real entry can equal this: it would need code 4095, and PutRow clears the dictionary before
// handing that one out.
constexpr uint32_t EmptyEntry = 0xFFFFFFFF;
constexpr unsigned CodeBits = 12;
constexpr uint32_t CodeMask = (1u << CodeBits) - 1;

} // namespace

GifEncoder::GifEncoder(std::FILE* stream) : stream_(stream)
{
    ResetDictionary();
}

namespace {

// Fibonacci hashing: the top `bits` of the key times 2^32 / phi.
size_t Slot(uint32_t key, unsigned bits)
{
    constexpr uint32_t Multiplier = 2654435761u;
    // The product wraps at 32 bits on purpose. For key 1 and 14 bits, 2654435761 >> 18 gives slot
    // 10125.
    return static_cast<size_t>((key * Multiplier) >> (32 - bits));
}

} // namespace

unsigned GifEncoder::Find(uint32_t key) const
{
    // Linear probing, wrapping at the end by the mask, which needs a power of two. The search ends
    // because there are always empty slots: codes 258 to 4094 make at most 3,837 entries.
    for (size_t at = Slot(key, SlotBits);; at = (at + 1) & (DictionarySize - 1)) {
        const uint32_t entry = dictionary_[at];
        if (entry == EmptyEntry) {
            return 0;
        }
        if (entry >> CodeBits == key) {
            return entry & CodeMask;
        }
    }
}

// Does not look for a duplicate: PutRow calls it only after Find has missed. A key fits in 20 bits
// (a code below 4096 times 256, plus a pixel), leaving the low 12 for the code.
void GifEncoder::Enter(uint32_t key, unsigned code)
{
    size_t at = Slot(key, SlotBits);
    while (dictionary_[at] != EmptyEntry) {
        at = (at + 1) & (DictionarySize - 1);
    }
    dictionary_[at] = key << CodeBits | code;
}

void GifEncoder::Put(const void* bytes, size_t size)
{
    if (error_ == 0 && std::fwrite(bytes, 1, size, stream_) != size) {
        error_ = errno != 0 ? errno : EIO;
    }
}

void GifEncoder::PutWord(unsigned word)
{
    // Low byte first, as GIF wants: 320 goes out as 40 01 in hex. Anything above 65,535 loses its
    // high bits.
    const uint8_t bytes[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
    Put(bytes, sizeof bytes);
}

void GifEncoder::PutPalette(const Palette& palette)
{
    std::array<uint8_t, 3 * 256> table{};
    for (size_t i = 0; i < palette.size(); ++i) {
        table[3 * i] = palette[i].red;
        table[3 * i + 1] = palette[i].green;
        table[3 * i + 2] = palette[i].blue;
    }
    Put(table.data(), table.size());
}

void GifEncoder::Open(unsigned width, unsigned height, const Palette& palette)
{
    Put("GIF89a", 6);
    PutWord(width);
    PutWord(height);
    const uint8_t screen[3] = {HasColourTable | ColourResolution8 | TableOf256, 0, 0};
    Put(screen, sizeof screen);
    PutPalette(palette);
    // Loop for ever.
    const uint8_t looping[] = {ExtensionIntroducer,
                               ApplicationLabel,
                               11,
                               'N',
                               'E',
                               'T',
                               'S',
                               'C',
                               'A',
                               'P',
                               'E',
                               '2',
                               '.',
                               '0',
                               3,
                               1,
                               0,
                               0,
                               0};
    Put(looping, sizeof looping);
}

void GifEncoder::BeginImage(const Box& box, unsigned delay, std::optional<uint8_t> transparent,
                            const Palette* palette)
{
    const uint8_t control[] = {
        ExtensionIntroducer,
        GraphicControlLabel,
        4,
        static_cast<uint8_t>(LeaveInPlace | (transparent ? HasTransparency : 0)),
        static_cast<uint8_t>(delay),
        static_cast<uint8_t>(delay >> 8),
        transparent.value_or(NoTransparentIndex),
        0};
    Put(control, sizeof control);
    PutByte(ImageSeparator);
    PutWord(box.left);
    PutWord(box.top);
    PutWord(box.width);
    PutWord(box.height);
    PutByte(palette != nullptr ? HasColourTable | TableOf256 : 0);
    if (palette != nullptr) {
        PutPalette(*palette);
    }
    PutByte(CodeSize);
    block_[0] = 0;
    bits_ = 0;
    bit_count_ = 0;
    code_bits_ = CodeSize + 1;
    next_code_ = FirstFreeCode;
    ResetDictionary();
    current_ = -1;
    // Sent after the resets, so it goes out in 9 bits, the width a decoder starts with.
    PutCode(ClearCode);
}

// Pixels 7 7 7 7 give codes 7, 258, 7: the first pair misses, sends 7 and enters "7 7" as 258; the
// next pair is found as 258; the fourth pixel misses, sends 258 and starts again at 7, which
// EndImage sends.
void GifEncoder::PutRow(std::span<const uint8_t> pixels)
{
    size_t i = 0;
    unsigned current = 0;
    if (current_ < 0) {
        // An empty row before the first pixel leaves current_ at -1, so EndImage knows there is no
        // string to send.
        if (pixels.empty()) {
            return;
        }
        current = pixels[i++];
    } else {
        current = static_cast<unsigned>(current_);
    }
    for (; i < pixels.size(); ++i) {
        const uint8_t pixel = pixels[i];
        const uint32_t key = current * Pixels + pixel;
        if (const unsigned found = Find(key); found != 0) {
            current = found;
            continue;
        }
        PutCode(current);
        current = pixel;
        if (next_code_ >= LargestCode) {
            // The dictionary is full: start it again, and tell the decoder.
            PutCode(ClearCode);
            // Reset only after the clear code has gone out, since the decoder still reads that
            // code at the old width of 12 bits. The missed string is not entered; matching
            // restarts from the pixel alone.
            next_code_ = FirstFreeCode;
            code_bits_ = CodeSize + 1;
            ResetDictionary();
        } else {
            Enter(key, next_code_++);
        }
    }
    current_ = static_cast<int>(current);
}

void GifEncoder::EndImage()
{
    if (current_ >= 0) {
        PutCode(static_cast<unsigned>(current_));
    }
    PutCode(EndCode);
    // Fewer than 8 bits are left here, and they go out as one byte with zeros above them.
    while (bit_count_ > 0) {
        PutDataByte(static_cast<uint8_t>(bits_));
        bits_ >>= 8;
        bit_count_ = bit_count_ > 8 ? bit_count_ - 8 : 0;
    }
    // An empty block is skipped because its zero length would itself read as the end of the data.
    if (block_[0] > 0) {
        Put(block_.data(), size_t{block_[0]} + 1);
    }
    PutByte(0); // the end of the image's data
}

void GifEncoder::Close()
{
    PutByte(Trailer);
}

void GifEncoder::PutCode(unsigned code)
{
    // Codes are packed from the lowest bit up. At most 7 bits wait here between calls, so a 12-bit
    // code makes 19 at most, well within 64.
    bits_ |= uint64_t{code} << bit_count_;
    bit_count_ += code_bits_;
    while (bit_count_ >= 8) {
        PutDataByte(static_cast<uint8_t>(bits_));
        bits_ >>= 8;
        bit_count_ -= 8;
    }
    // Codes grow a bit once the next code to be entered no longer fits.
    if (next_code_ >= (1u << code_bits_) && code <= LargestCode) {
        ++code_bits_;
    }
}

void GifEncoder::PutDataByte(uint8_t byte)
{
    // A full block is written only when another byte arrives, so the last one, full or not, is
    // left for EndImage.
    if (block_[0] == LargestBlock) {
        Put(block_.data(), block_.size());
        block_[0] = 0;
    }
    block_[++block_[0]] = byte;
}

void GifEncoder::ResetDictionary()
{
    dictionary_.fill(EmptyEntry);
}

} // namespace recorder
