// The GIF file format written directly: the screen with its global colour
// table and the looping extension, then image after image (its delay, its
// transparent index, its rectangle, its own colour table when the palette
// changed) compressed with LZW, 8-bit codes. The LZW dictionary is a small
// open-addressed hash, mostly empty, that stays in the processor's cache:
// quicker than the general library it replaces, for the same stream.
#pragma once

#include "emulator/frame.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

namespace recorder {

class GifEncoder
{
  public:
    using Palette = std::array<emulator::Rgb, 256>;
    struct Box
    {
        unsigned left = 0;
        unsigned top = 0;
        unsigned width = 0;
        unsigned height = 0;
    };

    // Writes nothing yet; `stream` is kept by the caller.
    explicit GifEncoder(std::FILE* stream);

    // The header, the screen and the looping extension.
    void Open(unsigned width, unsigned height, const Palette& palette);
    // One image: shown for `delay` hundredths, drawn over what was there,
    // with `transparent` (if any) leaving pixels as they were; `palette`
    // when it is not the global one. Takes the box's pixels row by row.
    void BeginImage(const Box& box, unsigned delay, std::optional<uint8_t> transparent,
                    const Palette* palette);
    void PutRow(std::span<const uint8_t> pixels);
    void EndImage();
    // The trailer.
    void Close();

    // 0 while every byte so far reached the stream, else the reason (errno).
    int Error() const { return error_; }

  private:
    void Put(const void* bytes, size_t size);
    void PutByte(uint8_t byte) { Put(&byte, 1); }
    void PutWord(unsigned word);
    void PutPalette(const Palette& palette);
    void PutCode(unsigned code);
    void PutDataByte(uint8_t byte);
    void ResetDictionary();

    std::FILE* stream_;
    int error_ = 0;

    // The code for the string of `code` followed by `pixel`; 0 when there
    // is none (no longer string has code 0).
    unsigned Find(uint32_t key) const;
    void Enter(uint32_t key, unsigned code);

    // LZW state: the dictionary holds (code, pixel) keys, each with the
    // code of that string plus that pixel, as key << 12 | code. At most
    // 3,840 entries in 16,384 slots: a search seldom goes past its first
    // slot (half as many measured slower, twice as many no quicker).
    static constexpr unsigned SlotBits = 14;
    static constexpr size_t DictionarySize = size_t{1} << SlotBits;
    std::array<uint32_t, DictionarySize> dictionary_{};
    unsigned next_code_ = 0;
    unsigned code_bits_ = 0;
    int current_ = -1; // the code of the string so far; none at the start
    uint64_t bits_ = 0;
    unsigned bit_count_ = 0;
    std::array<uint8_t, 256> block_{}; // a data sub-block: its length, then its bytes
};

} // namespace recorder
