#include "dos/checks/adapter_rows.hpp"

#include "display/vga_registers.hpp"

namespace checks {

namespace {

constexpr uint16_t AttributePort = 0x3C0;
constexpr uint16_t AttributeRead = 0x3C1;
constexpr uint16_t MiscOutputWrite = 0x3C2;
constexpr uint16_t MiscOutputRead = 0x3CC;
constexpr uint16_t PelMask = 0x3C6;
constexpr uint16_t DacReadIndex = 0x3C7;
constexpr uint16_t MonoCrtcIndex = 0x3B4;
constexpr uint16_t MonoCrtcData = 0x3B5;
constexpr uint16_t MonoStatus = 0x3BA;
// Attribute controller index bit 5: the palette drives the picture.
constexpr uint8_t PaletteSource = 0x20;

constexpr Step Out(uint16_t port, uint8_t value)
{
    return {Op::Out, port, 0, value};
}
constexpr Step Seq(uint8_t index, uint8_t value)
{
    return {Op::OutIndexed, vga::SequencerIndex, index, value};
}
constexpr Step Gc(uint8_t index, uint8_t value)
{
    return {Op::OutIndexed, vga::GraphicsIndex, index, value};
}
constexpr Step Crtc(uint8_t index, uint8_t value)
{
    return {Op::OutIndexed, vga::CrtcIndex, index, value};
}
// `index` as written to port 3C0h, palette source bit included.
constexpr Step Attr(uint8_t index, uint8_t value)
{
    return {Op::OutPair, AttributePort, index, value};
}
constexpr Step Store(uint16_t offset, uint8_t value)
{
    return {Op::Store, offset, 0, value};
}
constexpr Step Read(uint16_t port)
{
    return {Op::Read, port, 0, 0};
}
constexpr Step Expect(uint16_t port, uint8_t value)
{
    return {Op::Expect, port, 0, value};
}
constexpr Step ExpectGc(uint8_t index, uint8_t value)
{
    return {Op::ExpectIndexed, vga::GraphicsIndex, index, value};
}
constexpr Step ExpectCrtc(uint8_t index, uint8_t value)
{
    return {Op::ExpectIndexed, vga::CrtcIndex, index, value};
}
// The attribute flip-flop back to expecting an index.
constexpr Step ResetFlipFlop()
{
    return Read(vga::InputStatus1);
}

constexpr Probe Plane(uint8_t plane, uint16_t address, uint8_t value)
{
    return {Look::Plane, plane, address, 0, value};
}
constexpr Probe Pixel(uint16_t x, uint16_t y, uint8_t value)
{
    return {Look::Pixel, 0, x, y, value};
}
constexpr Probe Level(uint16_t x, uint16_t y, uint8_t component, uint8_t value)
{
    return {Look::Level, component, x, y, value};
}

// Graphics controller indices.
constexpr uint8_t SetReset = 0x00;
constexpr uint8_t EnableSetReset = 0x01;
constexpr uint8_t DataRotate = 0x03;
constexpr uint8_t ReadMapSelect = 0x04;
constexpr uint8_t Mode = 0x05;
constexpr uint8_t BitMask = 0x08;
// Data rotate bits 4-3: the logical function.
constexpr uint8_t And = 0x08;
constexpr uint8_t Or = 0x10;
constexpr uint8_t Xor = 0x18;
// CRT controller indices.
constexpr uint8_t HorizontalDisplayEnd = 0x01;
constexpr uint8_t VerticalTotal = 0x06;
constexpr uint8_t Overflow = 0x07;
constexpr uint8_t MaximumScanLine = 0x09;
constexpr uint8_t StartHigh = 0x0C;
constexpr uint8_t StartLow = 0x0D;
constexpr uint8_t RetraceEnd = 0x11;
constexpr uint8_t LineCompare = 0x18;
// Attribute controller indices.
constexpr uint8_t ModeControl = 0x10;
constexpr uint8_t PlaneEnable = 0x12;
constexpr uint8_t ColourSelect = 0x14;
constexpr uint8_t PanningIndex = 0x13;

// Mode 13h's standard values, as the BIOS sets them.
constexpr uint8_t StdHorizontalDisplayEnd = 0x4F;
constexpr uint8_t StdVerticalTotal = 0xBF;
constexpr uint8_t StdOverflow = 0x1F;
constexpr uint8_t StdRetraceEnd = 0x8E;
constexpr uint8_t Protect = 0x80; // retrace end bit 7: registers 0 to 7
constexpr uint8_t LineCompareBit8 = 0x10;
constexpr uint8_t StdMiscOutput = 0x63;
// Mode control for 16 colours: graphics, 8-bit colour off; bit 7 takes palette
// bits 5-4 from the colour select register.
constexpr uint8_t Graphics16 = 0x01;
constexpr uint8_t Palette54Select = 0x80;
// Memory mode bit 1: all 256 KiB present.
constexpr uint8_t ExtendedMemory = 0x02;
// CRT controller mode control as the 16-colour modes set it: byte addressing.
constexpr uint8_t ByteAddressing = 0xE3;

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
    // Start address 10h: pixel (0, 0) shows offset 64. Line compare 199, on
    // a picture of 400 lines with two to a row: row 100 starts at offset 0.
    {"StartAddressAndLineCompareSplitThePicture",
     Start::Chained,
     {Crtc(StartHigh, 0x00), Crtc(StartLow, 0x10), Store(64, 0x77), Store(64 + 99 * 320, 0x66),
      Store(0, 0x55), Store(64 + 100 * 320, 0x44), Crtc(RetraceEnd, StdRetraceEnd & ~Protect),
      Crtc(LineCompare, 0xC7), Crtc(Overflow, StdOverflow & ~LineCompareBit8),
      Crtc(MaximumScanLine, 0x01), ExpectCrtc(LineCompare, 0xC7), ExpectCrtc(StartLow, 0x10)},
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
    // Components hold six bits: 70 reads back as 6.
    {"DacReadsBackRedGreenBlueFromTheReadIndexAndTellsTheWriteIndex",
     Start::Chained,
     {Out(vga::DacWriteIndex, 5), Out(vga::DacData, 1), Out(vga::DacData, 2), Out(vga::DacData, 3),
      Out(vga::DacData, 4), Out(vga::DacData, 5), Out(vga::DacData, 70),
      Expect(vga::DacWriteIndex, 7), Out(DacReadIndex, 5), Expect(vga::DacData, 1),
      Expect(vga::DacData, 2), Expect(vga::DacData, 3), Expect(vga::DacData, 4),
      Expect(vga::DacData, 5), Expect(vga::DacData, 6)},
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

namespace rows_detail {

void EnterStart(Start start)
{
    pc::BiosSetVideoMode(vga::Mode13h);
    pc::DisableInterrupts();
    if (start == Start::Chained) {
        return;
    }
    RunStep(Seq(vga::sequencer::MemoryMode, vga::sequencer::OddEvenDisable | ExtendedMemory));
    RunStep(Gc(Mode, 0x00));
    for (uint16_t offset = 0; offset < ClearedBytes; ++offset) {
        pc::StoreVideoByte(offset, 0);
    }
    if (start == Start::Planar16) {
        RunStep(Crtc(vga::crtc::UnderlineLocation, 0x00));
        RunStep(Crtc(vga::crtc::ModeControl, ByteAddressing));
        RunStep(ResetFlipFlop());
        RunStep(Attr(PaletteSource | ModeControl, Graphics16));
    }
}

uint8_t RunStep(const Step& step)
{
    const auto next = static_cast<uint16_t>(step.port + 1);
    switch (step.op) {
    case Op::End:
        break;
    case Op::Out:
        pc::OutPort(step.port, step.value);
        break;
    case Op::OutIndexed:
        pc::OutPort(step.port, step.index);
        pc::OutPort(next, step.value);
        break;
    case Op::OutPair:
        pc::OutPort(step.port, step.index);
        pc::OutPort(step.port, step.value);
        break;
    case Op::Store:
        pc::StoreVideoByte(step.port, step.value);
        break;
    case Op::Read:
    case Op::Expect:
        return pc::InPort(step.port);
    case Op::ExpectIndexed:
        pc::OutPort(step.port, step.index);
        return pc::InPort(next);
    }
    return 0;
}

bool Observes(const Step& step)
{
    return step.op == Op::Expect || step.op == Op::ExpectIndexed;
}

} // namespace rows_detail

namespace {

unsigned ObservingSteps(const Row& row)
{
    unsigned count = 0;
    for (const Step& step : row.steps) {
        count += rows_detail::Observes(step) ? 1 : 0;
    }
    return count;
}

const Step& ObservingStep(const Row& row, unsigned n)
{
    unsigned seen = 0;
    for (const Step& step : row.steps) {
        if (rows_detail::Observes(step) && seen++ == n) {
            return step;
        }
    }
    return row.steps[0];
}

unsigned ProbeCount(const Row& row)
{
    unsigned count = 0;
    for (const Probe& probe : row.probes) {
        count += probe.look == Look::None ? 0 : 1;
    }
    return count;
}

} // namespace

unsigned ObservationCount(const Row& row)
{
    return ObservingSteps(row) + ProbeCount(row);
}

bool SeenOnDos(const Row& row, unsigned n)
{
    const unsigned steps = ObservingSteps(row);
    return n < steps || row.probes[n - steps].look == Look::Plane;
}

uint8_t Documented(const Row& row, unsigned n)
{
    const unsigned steps = ObservingSteps(row);
    return n < steps ? ObservingStep(row, n).value : row.probes[n - steps].value;
}

} // namespace checks
