// What a picture's scan-out did, row by row: when the beam fetched each row
// and from which scan line, where the display address counter stood and so
// which plane addresses it read, and the registers that decided them as they
// stood then. Whatever shows the adapter's inside asks this record which
// bytes a row fetched, or which row fetched a byte, rather than working the
// CRT controller's addressing out again.
#pragma once

#include "emulator/time.hpp"
#include "emulator/vga_crtc.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace emulator {

// How the display address counter becomes a plane address: shifted up by
// one or two in word and doubleword mode, its top bits wrapping into the
// bottom (in word mode bit 13, or bit 15 with the address wrap set).
struct CounterMapping
{
    AddressUnit unit = AddressUnit::Byte;
    bool wrap = false;
    bool operator==(const CounterMapping&) const = default;
};

CounterMapping CounterMappingOf(const VgaCrtc& crtc);

template <AddressUnit Unit> uint16_t PlaneAddress(uint16_t counter, bool wrap)
{
    if constexpr (Unit == AddressUnit::Doubleword) {
        return static_cast<uint16_t>(counter << 2 | counter >> 14);
    } else if constexpr (Unit == AddressUnit::Word) {
        const unsigned wide = counter;
        return static_cast<uint16_t>(wide << 1 | ((wide >> (wrap ? 15 : 13)) & 1u));
    } else {
        return counter;
    }
}

inline uint16_t PlaneAddress(CounterMapping mapping, uint16_t counter)
{
    switch (mapping.unit) {
    case AddressUnit::Doubleword:
        return PlaneAddress<AddressUnit::Doubleword>(counter, mapping.wrap);
    case AddressUnit::Word:
        return PlaneAddress<AddressUnit::Word>(counter, mapping.wrap);
    case AddressUnit::Byte:
        break;
    }
    return counter;
}

// The other way: the counter values the mapping turns into `address`. A
// doubleword, byte or wrapped word mapping has exactly one; word mode
// without the wrap drops the counter's bit 15, so two, or none where the
// address's bit 14 (the counter's bit 13) differs from its bit 0.
struct CounterValues
{
    uint16_t values[2];
    unsigned count;
};
CounterValues CountersReaching(CounterMapping mapping, uint16_t address);

// One byte of one plane.
struct PlaneByte
{
    unsigned plane;
    uint16_t address;
};

// What the scan-out did for one row of a picture.
struct RowFetch
{
    Picoseconds time = 0;   // when the beam fetched it: the picture's time when all at once
    uint16_t scan_line = 0; // the first of its scan lines
    uint16_t lines = 1;     // its height in scan lines, doubling included
    uint16_t counter = 0;   // the display address counter at its first character clock
    uint16_t clocks = 0;    // character clocks fetched, a plane address each
    uint16_t row_bytes = 0; // plane addresses from its start to the next row's, as the offset gave
    uint16_t start_address = 0; // the CRT controller's start address then
    uint16_t line_compare = 0;  // and its line compare
    CounterMapping mapping;
    bool pixel_per_plane = false; // 256 colours: each plane gives a whole pixel a clock

    // The plane address the row read at character clock `clock`.
    uint16_t AddressAt(unsigned clock) const
    {
        return PlaneAddress(mapping, static_cast<uint16_t>(counter + clock));
    }
    // The plane byte pixel `x` of the row shows, in 256 colours; none where
    // a pixel's bits lie across the planes (16 colours, text).
    std::optional<PlaneByte> ByteShowing(unsigned x) const;
};

// A row of a picture that fetched a plane address, and the clock it did so at.
struct AddressFetch
{
    unsigned row;
    unsigned clock;
};

// Which rows of a picture fetched each plane address, worked out once for
// a picture's many questions: the rows' first counter values in order, for
// each mapping and row length the picture's rows used (one, unless the
// registers changed mid-frame).
class FetchIndex
{
  public:
    explicit FetchIndex(std::span<const RowFetch> rows);

    // Of the rows that fetched `address`, the first fetched after `time`
    // (it shows what stood there at `time`), else the last one; none when no
    // row fetched it.
    std::optional<AddressFetch> Find(uint16_t address, Picoseconds time) const;

  private:
    struct RowStart
    {
        uint16_t counter;
        uint16_t row;
        bool operator<(const RowStart& other) const
        {
            return counter != other.counter ? counter < other.counter : row < other.row;
        }
    };
    // Counter values a bucket of starts spans.
    static constexpr unsigned BucketWidth = 64;
    struct Rows
    {
        CounterMapping mapping;
        uint16_t clocks;
        std::vector<RowStart> starts; // in counter order
        // Where in `starts` each bucket of counter values begins, and the end.
        std::vector<uint32_t> buckets;
    };
    std::span<const RowFetch> rows_;
    std::vector<Rows> groups_;
};

// For a plane address no row fetched: had the scan-out gone on past its
// last row at that row's pitch, the row past the picture that would have
// fetched it (0 for the next), and how many such rows the plane holds
// before the scan-out comes round to its first row again.
struct BeyondTheRows
{
    unsigned row;
    unsigned rows;
};

BeyondTheRows RowsBeyond(std::span<const RowFetch> rows, uint16_t address);

} // namespace emulator
