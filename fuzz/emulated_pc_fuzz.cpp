// Drives the emulated PC with decoded seam calls (any port, index, value,
// offset or mode, and the beam run on between them) and checks every
// picture the machine hands on for consistency: its pixels or cells fill
// exactly the size it claims, and the cursor lies on the screen.
//
// An input is its first video mode, which pictures the machine fetches
// (none, as the beam shows them, or settled at each retrace), then calls.
// Fetching pictures is most of the work, so only inputs that ask for them
// pay for it, and each input runs a bounded stretch of emulated time.
#include "emulator/current_machine.hpp"
#include "emulator/frame.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The beam may run this long per input at most (about three frames of the
// 256-colour modes), so that every input ends quickly whatever it asks for.
constexpr emulator::Picoseconds RunLimit = emulator::Milliseconds(40);

// Limits no adapter setting can exceed: 256 character clocks of at most 8
// pixels, 2048 lines.
constexpr unsigned MaximumWidth = 256 * 8;
constexpr unsigned MaximumHeight = 2048;

void Check(const emulator::Frame& picture)
{
    bool consistent = true;
    if (picture.kind == emulator::Frame::Kind::Graphics) {
        consistent = picture.width <= MaximumWidth && picture.height <= MaximumHeight &&
                     picture.pixels.size() == size_t{picture.width} * picture.height;
    } else {
        consistent = picture.cells.size() == size_t{picture.columns} * picture.rows &&
                     (!picture.cursor_visible || (picture.cursor_row < picture.rows &&
                                                  picture.cursor_column < picture.columns));
    }
    if (!consistent) {
        std::abort();
    }
}

class CheckingScreen final : public emulator::Screen
{
  public:
    explicit CheckingScreen(Scan scan) : scan_(scan) {}
    void Present(const emulator::Frame& picture) override { Check(picture); }
    void BeforeModeSet(const emulator::Frame& settled) override { Check(settled); }
    Scan Pictures() const override { return scan_; }

  private:
    Scan scan_;
};

emulator::Screen::Scan ScanOf(uint8_t byte)
{
    constexpr uint8_t Kinds = 3;
    switch (byte % Kinds) {
    case 0:
        return emulator::Screen::Scan::None;
    case 1:
        return emulator::Screen::Scan::AsTheBeamShows;
    default:
        return emulator::Screen::Scan::Settled;
    }
}

// Reads the input a few bytes at a time; past its end every read is 0.
class Input
{
  public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return next_ >= size_; }
    uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    uint32_t Dword() { return Word() | static_cast<uint32_t>(Word()) << 16; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

enum class Call : uint8_t
{
    Out,
    In,
    OutWord,
    StoreByte,
    StoreWord,
    StoreDword,
    SetVideoMode,
    RunBeam,
    InterruptFlag,
    Console,
    Count
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    emulator::MachineParts parts;
    parts.initial_mode = input.Byte();
    const emulator::Screen::Scan scan = ScanOf(input.Byte());
    CheckingScreen screen(scan);
    parts.screen = &screen;
    emulator::Machine machine(parts);
    emulator::Bus& bus = machine.SystemBus();
    while (!input.Empty() && bus.Now() < RunLimit) {
        switch (static_cast<Call>(input.Byte() % static_cast<uint8_t>(Call::Count))) {
        case Call::Out:
            bus.Out(input.Word(), input.Byte());
            break;
        case Call::In:
            bus.In(input.Word());
            break;
        case Call::OutWord:
            bus.OutWord(input.Word(), input.Word());
            break;
        case Call::StoreByte:
            bus.StoreByte(input.Word(), input.Byte());
            break;
        case Call::StoreWord:
            bus.StoreWord(input.Word(), input.Word());
            break;
        case Call::StoreDword:
            bus.StoreDword(input.Word(), input.Dword());
            break;
        case Call::SetVideoMode:
            bus.SetVideoMode(input.Byte());
            break;
        case Call::RunBeam:
            bus.RunUntil(std::min(bus.Now() + emulator::Microseconds(input.Word()), RunLimit));
            break;
        case Call::InterruptFlag:
            input.Byte() & 1 ? bus.EnableInterrupts() : bus.DisableInterrupts();
            break;
        case Call::Console: {
            const char text[] = {static_cast<char>(input.Byte()), '\r', '\n'};
            bus.WriteConsole(text, sizeof text);
            break;
        }
        case Call::Count:
            break;
        }
    }
    if (scan != emulator::Screen::Scan::None) {
        // On to the first retrace a whole frame from now: the picture it
        // hands on is fetched wholly after the input's last call.
        const emulator::Beam& beam = machine.VideoBeam();
        bus.RunUntil(beam.NextRetraceStart(bus.Now() + beam.Timing().Frame()));
        Check(machine.VideoBeam().LastPicture());
    }
    return 0;
}
