#include "dos/checks/adapter_rows.hpp"
#include "dos/checks/adapter_row_builders.hpp"

namespace checks {

using namespace row_builders;

namespace {

// Pixel 0 of a 16-colour picture is bit 7 of byte 0 of each plane: planes 0,
// 1 and 3 make it 1011b, palette register 0Bh.
constexpr uint8_t Pixel0Planes = 0x0B;
constexpr uint8_t Pixel0Value = 0x0B;
constexpr uint8_t LeftmostPixel = 0x80;
constexpr uint8_t AllPlanes = vga::sequencer::AllPlanes;
constexpr uint8_t MapMask = vga::sequencer::MapMask;

// Line compare 199 (C7h, its bits 8 and 9 cleared) on mode 13h's 400 lines,
// two to a row: line 199 ends row 99, the last row above the split.
constexpr uint8_t SplitAfterLine199 = 0xC7;
constexpr uint8_t TwoLinesARow = 0x01; // maximum scan line 1, line compare bit 9 clear
// Maximum scan line 3 with double scan: eight lines a row.
constexpr uint8_t FourLinesDoubled = 0x83;
constexpr uint8_t WordAddressing = 0x00; // underline location, doubleword mode off
constexpr RowFact AddressLow = RowFact::AddressLow;
constexpr RowFact AddressHigh = RowFact::AddressHigh;

} // namespace

const Row AdapterRows[] = {
    {"WriteMode0EnabledPlanesTakeSetResetTheOthersTheCpuByte",
     Start::Planar,
     {Gc(SetReset, 0x05), Gc(EnableSetReset, 0x03), Store(1, 0xA5)},
     {Plane(0, 1, 0xFF), Plane(1, 1, 0x00), Plane(2, 1, 0xA5), Plane(3, 1, 0xA5)},
     nullptr},
    {"WriteMode0RotatesTheCpuByteRight",
     Start::Planar,
     {Gc(DataRotate, 0x03), Store(2, 0x81)},
     {Plane(0, 2, 0x30), Plane(3, 2, 0x30)},
     nullptr},
    // The latches hold the cleared byte read at the start, whatever the
    // plane held before the store.
    {"AndCombinesWithTheLatchesNotWithTheMemory",
     Start::Planar,
     {Store(3, 0xFF), Gc(DataRotate, And), Store(3, 0xFF)},
     {Plane(0, 3, 0x00), Plane(3, 3, 0x00)},
     nullptr},
    {"OrCombinesWithTheLatchesNotWithTheMemory",
     Start::Planar,
     {Store(4, 0xF0), Gc(DataRotate, Or), Store(4, 0x0F)},
     {Plane(0, 4, 0x0F), Plane(3, 4, 0x0F)},
     nullptr},
    {"XorCombinesWithTheLatchesNotWithTheMemory",
     Start::Planar,
     {Store(5, 0xFF), Gc(DataRotate, Xor), Store(5, 0x3C)},
     {Plane(0, 5, 0x3C), Plane(3, 5, 0x3C)},
     nullptr},
    {"BitsTheBitMaskHoldsBackComeFromTheLatches",
     Start::Planar,
     {Store(6, 0xAA), Gc(BitMask, 0x0F), Store(6, 0xFF)},
     {Plane(0, 6, 0x0F), Plane(2, 6, 0x0F)},
     nullptr},
    {"SetResetPassesTheBitMask",
     Start::Planar,
     {Gc(SetReset, 0x09), Gc(EnableSetReset, 0x0F), Gc(BitMask, 0xF0), Store(7, 0x00)},
     {Plane(0, 7, 0xF0), Plane(1, 7, 0x00), Plane(2, 7, 0x00), Plane(3, 7, 0xF0)},
     nullptr},
    {"WriteMode1CopiesTheLatchesToTheMappedPlanes",
     Start::Planar,
     {Store(8, 0x5A), Seq(MapMask, 0x03), Gc(Mode, 0x01), Store(8, 0x33)},
     {Plane(0, 8, 0x00), Plane(1, 8, 0x00), Plane(2, 8, 0x5A), Plane(3, 8, 0x5A)},
     nullptr},
    {"WriteMode2FillsPlaneNWithBitNUnrotatedThroughTheBitMask",
     Start::Planar,
     {Gc(Mode, 0x02), Gc(DataRotate, 0x02), Gc(BitMask, 0xF0), Store(9, 0x05)},
     {Plane(0, 9, 0xF0), Plane(1, 9, 0x00), Plane(2, 9, 0xF0), Plane(3, 9, 0x00)},
     nullptr},
    // Rotated 0Fh is F0h; ANDed with the bit mask 3Fh, 30h.
    {"WriteMode3WritesSetResetThroughTheRotatedCpuByteAndTheBitMask",
     Start::Planar,
     {Store(10, 0xFF), Gc(Mode, 0x03), Gc(SetReset, 0x06), Gc(EnableSetReset, 0x01),
      Gc(DataRotate, 0x04), Gc(BitMask, 0x3F), Store(10, 0x0F)},
     {Plane(0, 10, 0x00), Plane(1, 10, 0x30), Plane(2, 10, 0x30), Plane(3, 10, 0x00)},
     nullptr},
    {"ReadMapSelectReadsBack",
     Start::Chained,
     {Gc(ReadMapSelect, 0x02), ExpectGc(ReadMapSelect, 0x02)},
     {},
     nullptr},
    {"RetraceEndBit7ProtectsCrtc0To7",
     Start::Chained,
     {Crtc(HorizontalDisplayEnd, 0x30), ExpectCrtc(HorizontalDisplayEnd, StdHorizontalDisplayEnd),
      Crtc(VerticalTotal, 0x00), ExpectCrtc(VerticalTotal, StdVerticalTotal),
      Crtc(RetraceEnd, StdRetraceEnd & ~Protect), Crtc(HorizontalDisplayEnd, 0x30),
      ExpectCrtc(HorizontalDisplayEnd, 0x30), Crtc(HorizontalDisplayEnd, StdHorizontalDisplayEnd),
      Crtc(RetraceEnd, StdRetraceEnd)},
     {},
     nullptr},
    // Overflow bit 4 is line compare bit 8.
    {"TheOverflowsLineCompareBitStaysWritableUnderProtection",
     Start::Chained,
     {Crtc(Overflow, 0x00), ExpectCrtc(Overflow, StdOverflow & ~LineCompareBit8)},
     {},
     "dosbox ignores every write to 07h while protected, its line compare bit too"},
    // Start address 10h: pixel (0, 0) shows offset 64. Line compare 198, on
    // a picture of 400 lines with two to a row: line 198, the first of row
    // 99, is the last above the split, and the address counter starts again
    // from 0 below it, so line 200, the first of row 100, shows offset 0.
    {"StartAddressAndLineCompareSplitThePicture",
     Start::Chained,
     {Crtc(StartHigh, 0x00), Crtc(StartLow, 0x10), Store(64, 0x77), Store(64 + 99 * 320, 0x66),
      Store(0, 0x55), Store(64 + 100 * 320, 0x44), Crtc(RetraceEnd, StdRetraceEnd & ~Protect),
      Crtc(LineCompare, 0xC6), Crtc(Overflow, StdOverflow & ~LineCompareBit8),
      Crtc(MaximumScanLine, 0x01), ExpectCrtc(LineCompare, 0xC6), ExpectCrtc(StartLow, 0x10)},
     {Pixel(0, 0, 0x77), Pixel(0, 99, 0x66), Pixel(0, 100, 0x55)},
     nullptr},
    // Mode 13h fetches doublewords: address counter value n is plane
    // address 4n, and the offset 28h gives 8 x 40 = 320 plane addresses a
    // row. Start address 10h: row 0 at 40h, row 99 at 40h + 99 x 320 =
    // 7C00h. Below line compare 199 the counter starts again from 0: row 100
    // at 0, row 101 at 320 = 140h.
    {"ScanOutFetchesFromTheStartAddressThenFromZeroBelowTheSplit",
     Start::Chained,
     {Crtc(StartHigh, 0x00), Crtc(StartLow, 0x10), Crtc(RetraceEnd, StdRetraceEnd & ~Protect),
      Crtc(LineCompare, SplitAfterLine199), Crtc(Overflow, StdOverflow & ~LineCompareBit8),
      Crtc(MaximumScanLine, TwoLinesARow)},
     {Fetched(0, AddressLow, 0x40), Fetched(0, AddressHigh, 0x00), Fetched(99, AddressLow, 0x00),
      Fetched(99, AddressHigh, 0x7C), Fetched(100, AddressLow, 0x00),
      Fetched(100, AddressHigh, 0x00), Fetched(101, AddressLow, 0x40),
      Fetched(101, AddressHigh, 0x01)},
     nullptr},
    // Row n begins on scan line 2n whichever address it fetches: row 100 on
    // line 200 (C8h), row 199 on line 398 (18Eh). The start address and the
    // line compare as they stood when the rows were fetched.
    {"ScanOutKeepsEachRowsScanLineHeightAndRegisters",
     Start::Chained,
     {Crtc(StartHigh, 0x00), Crtc(StartLow, 0x10), Crtc(RetraceEnd, StdRetraceEnd & ~Protect),
      Crtc(LineCompare, SplitAfterLine199), Crtc(Overflow, StdOverflow & ~LineCompareBit8),
      Crtc(MaximumScanLine, TwoLinesARow)},
     {Fetched(100, RowFact::ScanLineLow, 0xC8), Fetched(100, RowFact::ScanLineHigh, 0x00),
      Fetched(199, RowFact::ScanLineLow, 0x8E), Fetched(199, RowFact::ScanLineHigh, 0x01),
      Fetched(100, RowFact::Height, 2), Fetched(150, RowFact::StartLow, 0x10),
      Fetched(150, RowFact::LineCompareLow, SplitAfterLine199),
      Fetched(150, RowFact::LineCompareHigh, 0x00)},
     nullptr},
    // In byte mode the counter is the plane address, and a row is twice the
    // offset, 80 addresses: row 0 at 10h, row 1 at 60h; below the split row
    // 100 at 0, row 101 at 80 = 50h.
    {"ScanOutInByteModeStepsTwiceTheOffsetARow",
     Start::Planar16,
     {Crtc(StartHigh, 0x00), Crtc(StartLow, 0x10), Crtc(RetraceEnd, StdRetraceEnd & ~Protect),
      Crtc(LineCompare, SplitAfterLine199), Crtc(Overflow, StdOverflow & ~LineCompareBit8),
      Crtc(MaximumScanLine, TwoLinesARow)},
     {Fetched(0, AddressLow, 0x10), Fetched(0, AddressHigh, 0x00), Fetched(1, AddressLow, 0x60),
      Fetched(1, AddressHigh, 0x00), Fetched(100, AddressLow, 0x00),
      Fetched(100, AddressHigh, 0x00), Fetched(101, AddressLow, 0x50),
      Fetched(101, AddressHigh, 0x00)},
     nullptr},
    // In word mode counter value n is plane address 2n (with mode 13h's
    // address wrap, bit 15 comes round to bit 0), and a row is four times
    // the offset, 160 addresses: row 0 at 20h, row 1 at C0h, row 2 at 160h.
    {"ScanOutInWordModeStepsFourTimesTheOffsetARow",
     Start::Chained,
     {Crtc(StartHigh, 0x00), Crtc(StartLow, 0x10),
      Crtc(vga::crtc::UnderlineLocation, WordAddressing)},
     {Fetched(0, AddressLow, 0x20), Fetched(0, AddressHigh, 0x00), Fetched(1, AddressLow, 0xC0),
      Fetched(1, AddressHigh, 0x00), Fetched(2, AddressLow, 0x60), Fetched(2, AddressHigh, 0x01)},
     nullptr},
    // Double scan doubles the maximum scan line's four lines: eight a row,
    // 50 rows on 400 lines, row 1 on line 8 and row 49 on line 392 (188h),
    // one offset's 320 addresses on from the row before.
    {"ScanOutDoubleScanDoublesTheRowHeight",
     Start::Chained,
     {Crtc(MaximumScanLine, FourLinesDoubled)},
     {Fetched(0, RowFact::Height, 8), Fetched(1, RowFact::ScanLineLow, 8),
      Fetched(49, RowFact::ScanLineLow, 0x88), Fetched(49, RowFact::ScanLineHigh, 0x01),
      Fetched(1, AddressLow, 0x40), Fetched(1, AddressHigh, 0x01)},
     nullptr},
    {"PelMaskSelectsTheBitsOfAPixelThatReachTheDac",
     Start::Chained,
     {Out(PelMask, 0x0F), Expect(PelMask, 0x0F), Out(vga::DacWriteIndex, 0x0F),
      Out(vga::DacData, 10), Out(vga::DacData, 20), Out(vga::DacData, 30),
      Out(vga::DacWriteIndex, 0x8F), Out(vga::DacData, 40), Out(vga::DacData, 50),
      Out(vga::DacData, 60), Store(0, 0x8F)},
     {Pixel(0, 0, 0x8F), Level(0, 0, 0, 10), Level(0, 0, 1, 20), Level(0, 0, 2, 30)},
     nullptr},
    // Components hold six bits: 70 reads back as 6. Port 3C7h reads which
    // index port was written last.
    {"DacReadsBackFromTheReadIndexAndTellsTheWriteIndexAndItsState",
     Start::Chained,
     {Out(vga::DacWriteIndex, 5), Out(vga::DacData, 1), Out(vga::DacData, 2), Out(vga::DacData, 3),
      Out(vga::DacData, 4), Out(vga::DacData, 5), Out(vga::DacData, 70),
      Expect(vga::DacWriteIndex, 7), Expect(DacReadIndex, DacWriting), Out(DacReadIndex, 5),
      Expect(DacReadIndex, DacReading), Expect(vga::DacData, 1), Expect(vga::DacData, 2),
      Expect(vga::DacData, 3), Expect(vga::DacData, 4), Expect(vga::DacData, 5),
      Expect(vga::DacData, 6)},
     {},
     nullptr},
    {"DacIndicesWrapFrom255To0",
     Start::Chained,
     {Out(vga::DacWriteIndex, 255), Out(vga::DacData, 9), Out(vga::DacData, 10),
      Out(vga::DacData, 11), Out(vga::DacData, 12), Out(vga::DacData, 13), Out(vga::DacData, 14),
      Out(DacReadIndex, 255), Expect(vga::DacData, 9), Expect(vga::DacData, 10),
      Expect(vga::DacData, 11), Expect(vga::DacData, 12), Expect(vga::DacData, 13),
      Expect(vga::DacData, 14)},
     {},
     nullptr},
    // With the colour addresses off, 3D4h, 3D5h and 3DAh answer nothing:
    // reading 3DAh leaves the attribute flip-flop alone, reading 3BAh resets it.
    {"MiscOutputBit0ClearMovesCrtcAndStatusTo3BxH",
     Start::Chained,
     {Expect(MiscOutputRead, StdMiscOutput), Out(MiscOutputWrite, 0x62),
      Expect(MiscOutputRead, 0x62), Out(MonoCrtcIndex, StartLow), Out(MonoCrtcData, 0x12),
      Expect(MonoCrtcData, 0x12), Expect(vga::CrtcData, 0xFF), Read(MonoStatus),
      Out(AttributePort, PaletteSource | PlaneEnable), Read(vga::InputStatus1),
      Out(AttributePort, 0x0F), Expect(AttributeRead, 0x0F),
      Expect(AttributePort, PaletteSource | PlaneEnable), Read(MonoStatus),
      Out(AttributePort, PaletteSource | PanningIndex),
      Expect(AttributePort, PaletteSource | PanningIndex), Out(AttributePort, 0x00),
      Out(MiscOutputWrite, StdMiscOutput)},
     {},
     nullptr},
    {"ReadingInputStatus1SendsPort3C0hBackToTheIndex",
     Start::Chained,
     {ResetFlipFlop(), Out(AttributePort, PaletteSource | PanningIndex), ResetFlipFlop(),
      Out(AttributePort, PaletteSource | ColourSelect),
      Expect(AttributePort, PaletteSource | ColourSelect), Expect(AttributeRead, 0x00),
      Out(AttributePort, 0x05), Expect(AttributeRead, 0x05),
      Expect(AttributePort, PaletteSource | ColourSelect)},
     {},
     nullptr},
    // The palette is written with bit 5 clear (the picture off), then bit 5
    // set again.
    {"SixteenColoursThePlaneBitsSelectAPaletteRegister",
     Start::Planar16,
     {Seq(MapMask, Pixel0Planes), Store(0, LeftmostPixel), Seq(MapMask, AllPlanes), ResetFlipFlop(),
      Attr(Pixel0Value, 0x1A), Expect(AttributeRead, 0x1A), Out(AttributePort, PaletteSource)},
     {Pixel(0, 0, 0x1A), Pixel(1, 0, 0x00), Plane(1, 0, LeftmostPixel), Plane(2, 0, 0x00)},
     nullptr},
    {"ColourSelectBits3To2GiveDacBits7To6",
     Start::Planar16,
     {Seq(MapMask, Pixel0Planes), Store(0, LeftmostPixel), ResetFlipFlop(), Attr(Pixel0Value, 0x1A),
      Attr(PaletteSource | ColourSelect, 0x0C), Expect(AttributeRead, 0x0C)},
     {Pixel(0, 0, 0xDA)},
     nullptr},
    {"ModeControlBit7TakesDacBits5To4FromColourSelect",
     Start::Planar16,
     {Seq(MapMask, Pixel0Planes), Store(0, LeftmostPixel), ResetFlipFlop(), Attr(Pixel0Value, 0x1A),
      Attr(PaletteSource | ModeControl, Graphics16 | Palette54Select),
      Attr(PaletteSource | ColourSelect, 0x0E), Expect(AttributeRead, 0x0E)},
     {Pixel(0, 0, 0xEA)},
     nullptr},
    // 1011b with plane 3 disabled is 0011b: palette register 3, which mode
    // 13h sets to 3.
    {"ColourPlaneEnableMasksThePlaneBits",
     Start::Planar16,
     {Seq(MapMask, Pixel0Planes), Store(0, LeftmostPixel), ResetFlipFlop(),
      Attr(PaletteSource | PlaneEnable, 0x07), Expect(AttributeRead, 0x07)},
     {Pixel(0, 0, 0x03)},
     nullptr},
    {"PaletteRegistersIgnoreWritesWhileThePaletteDrivesThePicture",
     Start::Planar16,
     {Seq(MapMask, Pixel0Planes), Store(0, LeftmostPixel), ResetFlipFlop(),
      Attr(PaletteSource | Pixel0Value, 0x1A), Expect(AttributeRead, Pixel0Value)},
     {Pixel(0, 0, Pixel0Value)},
     nullptr},
};

const unsigned AdapterRowCount = sizeof AdapterRows / sizeof AdapterRows[0];

} // namespace checks
