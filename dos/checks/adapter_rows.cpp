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
