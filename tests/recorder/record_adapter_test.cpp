// record NAME.adapter holds the adapter as it stood at the last picture of
// the span: checked against a run of the test's own to the same picture,
// whose registers are read back through the adapter's ports, whose stores
// are logged off the bus, and whose scan lines are worked out here for the
// 320 x 200 256-colour pictures of both demos, chained and unchained.
#include "emulator/bus_observer.hpp"
#include "emulator/machine.hpp"
#include "runs/capture.hpp"
#include "tests/recorder/recording_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>

namespace recorder_test {
namespace {

using emulator::Picoseconds;

struct LoggedStore
{
    Picoseconds time;
    uint16_t offset;
    uint8_t bytes;
    uint32_t value;
    uint8_t map_mask;
    pc::SourceSite source;
};

// Every store since the last picture, with the map mask read as it stood.
class StoreLog final : public emulator::BusObserver
{
  public:
    void Stored(Picoseconds time, uint16_t offset, uint8_t bytes, uint32_t value,
                const pc::SourceSite& site) override
    {
        stores.push_back({time, offset, bytes, value, vga->sequencer.MapMask(), site});
    }
    void PictureHandedOn() override { stores.clear(); }
    const emulator::Vga* vga = nullptr;
    std::vector<LoggedStore> stores;
};

// The adapter, the stores and the picture at the last picture, and the time
// of the picture before.
class LastState final : public runs::PictureSink
{
  public:
    explicit LastState(const StoreLog& log) : log_(log) {}
    void Take(const emulator::Frame& picture, bool) override
    {
        previous_time = last.time;
        last = picture;
        vga = *log_.vga;
        stores = log_.stores;
    }
    emulator::Frame last;
    Picoseconds previous_time = 0;
    emulator::Vga vga;
    std::vector<LoggedStore> stores;

  private:
    const StoreLog& log_;
};

std::string Hex(const char* format, unsigned a, unsigned b = 0, unsigned c = 0)
{
    char line[32];
    std::snprintf(line, sizeof line, format, a, b, c);
    return line;
}

// Every register, read back through the ports of a copy of `vga`.
std::string ExpectedRegisters(emulator::Vga vga)
{
    std::string text;
    const struct
    {
        unsigned index_port;
        unsigned count;
    } blocks[] = {{0x3C4, 5}, {0x3CE, 9}, {0x3D4, 25}};
    for (const auto& block : blocks) {
        for (unsigned index = 0; index < block.count; ++index) {
            vga.Out(static_cast<uint16_t>(block.index_port), static_cast<uint8_t>(index));
            const uint8_t value = vga.In(static_cast<uint16_t>(block.index_port + 1));
            text += Hex("%03X[%02X] = %02X\n", block.index_port, index, value);
        }
    }
    constexpr uint8_t KeepVideoOn = 0x20;
    for (unsigned index = 0; index < 21; ++index) {
        vga.attribute.ResetFlipFlop();
        vga.Out(0x3C0, static_cast<uint8_t>(index | KeepVideoOn));
        text += Hex("3C0[%02X] = %02X\n", index, vga.In(0x3C1));
    }
    text += Hex("3C2 = %02X\n", vga.In(0x3CC));
    text += Hex("3C6 = %02X\n", vga.In(0x3C6));
    return text;
}

constexpr const char* ComponentNames[] = {"red", "green", "blue"};

// What the registers' ports do not read back, after them: the indices
// selected, read through the index ports; the attribute controller's
// flip-flop and the component the DAC's next data write takes, found out by
// what a write does to a copy of `vga`. Which component the next data read
// takes shows in no port: the DAC says it.
std::string ExpectedHiddenState(const emulator::Vga& vga)
{
    std::string text;
    for (const unsigned port : {0x3C4u, 0x3CEu, 0x3D4u, 0x3C0u}) {
        emulator::Vga copy = vga;
        text += Hex("%03X index = %02X\n", port, copy.In(static_cast<uint16_t>(port)));
    }
    emulator::Vga attribute = vga;
    const uint8_t index = attribute.In(0x3C0);
    const uint8_t another = index == 0x31 ? 0x32 : 0x31;
    attribute.Out(0x3C0, another);
    text += attribute.In(0x3C0) == another ? "3C0 flip-flop = index\n" : "3C0 flip-flop = data\n";

    emulator::Vga dac = vga;
    const uint8_t entry = dac.In(0x3C8);
    const auto components = [&] {
        dac.Out(0x3C7, entry);
        std::array<uint8_t, 3> read{};
        for (uint8_t& component : read) {
            component = dac.In(0x3C9);
        }
        return read;
    };
    const std::array<uint8_t, 3> before = components();
    uint8_t marker = 0;
    while (std::find(before.begin(), before.end(), marker) != before.end()) {
        ++marker;
    }
    dac.Out(0x3C9, marker);
    const std::array<uint8_t, 3> after = components();
    const auto written =
        static_cast<size_t>(std::find(after.begin(), after.end(), marker) - after.begin());
    EXPECT_LT(written, after.size());
    text += Hex("3C8 write index = %02X, next ", entry) + ComponentNames[written % 3] + "\n";
    text += Hex("3C7 read index = %02X, next ", vga.dac.NextReadEntry()) +
            ComponentNames[static_cast<unsigned>(vga.dac.NextReadComponent())] + "\n";
    return text;
}

// Both demos show 320 x 200 pixels, each row scanned twice: 320 bytes of
// the window a row chained (mode 13h), 80 unchained, where each byte is a
// pixel in each plane. A store is shown when the beam has yet to fetch its
// row at the store's time; one past the last row has no scan line.
// "FILE:LINE FUNCTION": the effects' code is in the namespace of its
// folder's name, the display routines' in none.
std::string SourceOf(const pc::SourceSite& site)
{
    // A path the compiler was given from the build folder starts "../../".
    std::string file = site.file;
    while (file.rfind("../", 0) == 0) {
        file.erase(0, 3);
    }
    std::string scope;
    for (const char* effect : {"starfield", "plasma"}) {
        if (file.rfind(std::string(effect) + "/", 0) == 0) {
            scope = std::string(effect) + "::";
        }
    }
    return file + ":" + std::to_string(site.line) + " " + scope + site.function;
}

std::string ExpectedStores(const LastState& state)
{
    const emulator::BeamTiming timing = state.vga.Timing();
    const Picoseconds display_start = state.last.time - timing.retrace_start * timing.line;
    const bool chained = state.vga.sequencer.Chain4();
    const unsigned row_bytes = chained ? 320 : 80;
    const unsigned start = state.vga.crtc.StartAddress() * (chained ? 4u : 1u);
    std::string text = "time_ps,offset,map_mask,value,size,scan_line,shown,source\n";
    for (const LoggedStore& store : state.stores) {
        const unsigned row = static_cast<uint16_t>(store.offset - start) / row_bytes;
        const unsigned line = 2 * row;
        const bool shown = row < 200 && store.time < display_start + line * timing.line;
        char formatted[96];
        std::snprintf(formatted, sizeof formatted, "%" PRId64 ",%04X,%02X,%0*" PRIX32 ",%u,",
                      store.time - state.previous_time, store.offset, store.map_mask,
                      2 * store.bytes, store.value, unsigned{store.bytes});
        text += formatted;
        text += row < 200 ? std::to_string(line) : std::string();
        text += shown ? ",1," : ",0,";
        text += SourceOf(store.source) + "\n";
    }
    return text;
}

TEST(RecordAdapter, ExportIsTheAdaptersStateAtTheLastPicture)
{
    for (const runs::Program program : {runs::Program::Starfield, runs::Program::Plasma}) {
        const std::string name(runs::NameOf(program));
        StoreLog log;
        LastState state(log);
        runs::Capture capture(state, emulator::Screen::Scan::AsTheBeamShows,
                              {0, emulator::Milliseconds(1500)});
        runs::RunOnVirtualClock(program, capture, Noon,
                                {.switched_on = [&](emulator::Machine& machine) {
                                    log.vga = &machine.Adapter();
                                    machine.SystemBus().Attach(log);
                                }});
        ASSERT_EQ(state.last.width, 320u);
        ASSERT_EQ(state.last.height, 200u);
        ASSERT_FALSE(state.stores.empty()) << name;

        ScratchFolder folder;
        const std::string target = folder / (name + ".adapter");
        const Finished finished =
            RunRecord({name, target, "--time-of-day", "12:00:00.00", "--to", "1.5"});
        ASSERT_TRUE(finished.exited && finished.status == 0) << finished.errors;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{name + ".adapter"}) << name;

        std::string planes;
        for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
            planes.append(state.vga.memory[plane].begin(), state.vga.memory[plane].end());
        }
        EXPECT_TRUE(ReadFile(target + "/planes.bin") == planes) << name;

        // Before the DAC is read through its ports below.
        const std::string registers = ExpectedRegisters(state.vga) + ExpectedHiddenState(state.vga);
        std::string dac;
        state.vga.Out(emulator::VgaDac::ReadIndexPort, 0);
        for (unsigned component = 0; component < 768; ++component) {
            constexpr uint8_t SixBits = 0x3F;
            dac += static_cast<char>(state.vga.In(emulator::VgaDac::DataPort) & SixBits);
        }
        EXPECT_TRUE(ReadFile(target + "/dac.bin") == dac) << name;

        EXPECT_EQ(ReadFile(target + "/registers.txt"), registers) << name;
        EXPECT_EQ(ReadFile(target + "/stores.csv"), ExpectedStores(state)) << name;

        const auto png = ReadIndexedPng(target + "/picture.png");
        ASSERT_TRUE(png) << name;
        EXPECT_EQ(png->width, 320u);
        EXPECT_EQ(png->height, 200u);
        EXPECT_EQ(png->indices, state.last.pixels) << name;
        EXPECT_TRUE(
            std::equal(png->palette.begin(), png->palette.end(), state.last.colours.begin()))
            << name;
    }
}

} // namespace
} // namespace recorder_test
