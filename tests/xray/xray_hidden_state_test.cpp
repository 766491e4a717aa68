// What a held X-ray adds in the registers' column and what registers.txt
// ends with: the adapter's hidden state after known port writes, the marks
// on what changed since the frame began, and the frame the CRT controller
// sets, against mode 13h's documented timing.
#include "emulator/bios_video.hpp"
#include "emulator/vga_register_blocks.hpp"
#include "xray/frame_diagram.hpp"
#include "xray/frame_regions.hpp"
#include "xray/hidden_state.hpp"
#include "xray/run_timeline.hpp"
#include "xray/state_files.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_font.hpp"
#include "xray/xray_registers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace xray = ::xray;

// Mode 13h set by the BIOS, a blank picture, nothing stored.
struct ModeView
{
    ModeView()
    {
        // The BIOS call fills in the registers, so each test starts from the values mode 13h
        // leaves, and its own port writes are the only later changes.
        emulator::BiosVideo(vga).SetMode(0x13);
        picture.kind = emulator::Frame::Kind::Graphics;
        picture.width = 320;
        picture.height = 200;
        picture.pixels.assign(picture.width * picture.height, 0);
    }
    // With both arguments left null, the view is of a running adapter with no earlier registers to
    // compare against. A test passes `held` for a stopped moment and `before` for the registers as
    // the frame began.
    emulator::AdapterView View(const emulator::HeldMoment* held = nullptr,
                               const emulator::RegisterSnapshot* before = nullptr) const
    {
        emulator::AdapterView view{picture,        vga, vga.Timing(), stores, written_planes,
                                   written_entries};
        view.held = held;
        view.registers_before = before;
        return view;
    }

    emulator::Vga vga;
    emulator::Frame picture;
    std::vector<emulator::StoreEvent> stores;
    // One byte for each of the 65,536 addresses, zero throughout, to agree with the empty list of
    // stores.
    std::vector<uint8_t> written_planes = std::vector<uint8_t>(0x10000, 0);
    std::array<bool, 256> written_entries{};
};

// The newline is part of the match, so a line that merely begins with the wanted words does not
// count: "3C4 index = 02" is not found in "3C4 index = 021". The start is not pinned, so other
// text may stand before it on the line.
bool Holds(const std::string& text, const std::string& line)
{
    return text.find(line + "\n") != std::string::npos;
}

// Each sequence of port accesses, and a line of registers.txt and of the
// X-ray it must leave.
TEST(HiddenState, SaysWhatThePortsDidAfterKnownWrites)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<uint16_t, uint8_t>> writes;
        // Reads of 3C9 made after all the writes, so that a write to 3C7 has already chosen the
        // entry.
        unsigned dac_reads;
        const char* text_line;
        const char* xray_line;
    };
    // Port 3C0 takes an index and a data byte in turn: one write leaves data next, two bring it
    // back to index. Port 3C9 takes red, green and blue in turn and moves to the next entry after
    // the third, so two writes after index 10 leave blue of entry 10 next, while three after index
    // FF wrap round to red of entry 00.
    const Case cases[] = {
        {"3C0 once", {{0x3C0, 0x30}}, 0, "3C0 flip-flop = data", "3C0 FLIP-FLOP: DATA"},
        {"3C0 twice",
         {{0x3C0, 0x30}, {0x3C0, 0x01}},
         0,
         "3C0 flip-flop = index",
         "3C0 FLIP-FLOP: INDEX"},
        {"3C0 index", {{0x3C0, 0x31}}, 0, "3C0 index = 31", "3C0 INDEX 31"},
        {"3C4 index", {{0x3C4, 0x02}}, 0, "3C4 index = 02", "3C4 INDEX 02"},
        {"3CE index", {{0x3CE, 0x05}}, 0, "3CE index = 05", "3CE INDEX 05"},
        {"3D4 index", {{0x3D4, 0x0C}}, 0, "3D4 index = 0C", "3D4 INDEX 0C"},
        {"3C8 then two 3C9",
         {{0x3C8, 0x10}, {0x3C9, 1}, {0x3C9, 2}},
         0,
         "3C8 write index = 10, next blue",
         "3C8 WRITE 10, BLUE"},
        {"3C8 then three 3C9",
         {{0x3C8, 0xFF}, {0x3C9, 1}, {0x3C9, 2}, {0x3C9, 3}},
         0,
         "3C8 write index = 00, next red",
         "3C8 WRITE 00, RED"},
        {"3C7 then one 3C9 read",
         {{0x3C7, 0x05}},
         1,
         "3C7 read index = 05, next green",
         "3C7 READ 05, GREEN"},
    };
    for (const Case& c : cases) {
        ModeView mode;
        // The outcome of a 3C0 write depends on how many came before it. The reset makes the first
        // write of a case an index write, whatever the mode set left behind.
        mode.vga.attribute.ResetFlipFlop();
        for (const auto& [port, value] : c.writes) {
            mode.vga.Out(port, value);
        }
        // A read moves the component on just as a write does: after 3C7 = 05, one read takes red
        // and leaves green of entry 05 next.
        for (unsigned read = 0; read < c.dac_reads; ++read) {
            mode.vga.In(0x3C9);
        }
        EXPECT_TRUE(Holds(xray::RegistersText(mode.vga), c.text_line)) << c.what;
        const std::vector<std::string> lines = xray::HiddenStateLines(mode.vga);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.xray_line), lines.end()) << c.what;
        // The width limit is put on every line, not just the one the case looks for, since a line
        // longer than the column would run out of its area.
        for (const std::string& line : lines) {
            EXPECT_LE(line.size() * xray::CharacterWidth, xray::RegistersArea.width) << line;
        }
    }
}

// Where `colour` is in the rows of text line `line` of the registers'
// column, counted from `top`.
bool ColourInLine(const emulator::Frame& image, unsigned top, unsigned line, emulator::Rgb colour)
{
    // Only the rows of the glyphs are searched, not the gap below them, so a mark on a
    // neighbouring line cannot be taken for one on this line. Across, the search runs to the
    // X-ray's right edge, and a single dot of the colour is enough.
    for (unsigned y = top + line * xray::CharacterHeight;
         y < top + line * xray::CharacterHeight + xray::GlyphHeight; ++y) {
        for (unsigned x = xray::RegistersArea.x; x < xray::Width; ++x) {
            if (image.PixelColour(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

TEST(ChangedRegisters, AStartAddressWriteMarksItsRegisterAndItsLineInAHeldView)
{
    ModeView mode;
    // The snapshot has to come before the two writes, as the marks are the differences between it
    // and the adapter's present registers.
    const emulator::RegisterSnapshot before = emulator::RegisterBlocks(mode.vga);
    // The first write selects register 0C, the high byte of the start address, and the second
    // fills it. With the low byte still 00, 12 there makes the address 1200.
    mode.vga.Out(0x3D4, 0x0C);
    mode.vga.Out(0x3D5, 0x12);

    const std::vector<std::string> decoded = xray::RegisterLines(mode.View());
    // A missing line makes the search return the end, and the difference is then the size of the
    // list, which the assertion below catches before the number is used as a line.
    const auto start_line = static_cast<unsigned>(
        std::find(decoded.begin(), decoded.end(), "START ADDRESS 1200") - decoded.begin());
    ASSERT_LT(start_line, decoded.size());
    // A line the write does not affect, kept to show that marks go to changed lines and not to the
    // whole column.
    const auto chain_line = static_cast<unsigned>(
        std::find(decoded.begin(), decoded.end(), "CHAIN4 ON") - decoded.begin());
    ASSERT_LT(chain_line, decoded.size());

    // The raw 3D4[0C] sits on the line "3D4 0A:", third value.
    const std::vector<xray::RawValueMark> raw = xray::ChangedRawValues(mode.vga, before);
    ASSERT_EQ(raw.size(), 1u);
    const std::vector<std::string> raw_lines = xray::RawRegisterLines(mode.vga);
    EXPECT_EQ(raw_lines[raw[0].line], "3D4 0A: 00 00 12 00 00");
    // The column counts characters from the start of the line: "3D4 0A: " takes 8 and the two
    // values before it take 3 each with their spaces, so 8 + 6 = 14.
    EXPECT_EQ(raw[0].column, 14u);
    EXPECT_EQ(raw[0].text, "12");

    const emulator::HeldMoment held{mode.picture.time, 100, "TEST"};
    emulator::Frame marked;
    xray::Compose(mode.View(&held, &before), marked);
    // The raw values start one and a half character rows below the last decoded line. This repeats
    // the composer's own layout, so a change of spacing there has to be made here too, or the
    // searches look at the wrong rows.
    const unsigned raw_top = xray::RegistersArea.y +
                             static_cast<unsigned>(decoded.size()) * xray::CharacterHeight +
                             xray::CharacterHeight / 2 + xray::CharacterHeight;
    EXPECT_TRUE(ColourInLine(marked, xray::RegistersArea.y, start_line, xray::ChangedMark));
    EXPECT_FALSE(ColourInLine(marked, xray::RegistersArea.y, chain_line, xray::ChangedMark));
    EXPECT_TRUE(ColourInLine(marked, raw_top, raw[0].line, xray::ChangedMark));
    EXPECT_FALSE(ColourInLine(marked, raw_top, 0, xray::ChangedMark));

    // Not held: the same registers drawn as they always were.
    emulator::Frame unheld;
    // The earlier registers are still passed and still differ; only the held moment is gone. Equal
    // pixels therefore show that a difference alone draws no mark.
    xray::Compose(mode.View(nullptr, &before), unheld);
    emulator::Frame plain;
    xray::Compose(mode.View(), plain);
    EXPECT_EQ(unheld.pixels, plain.pixels);
    EXPECT_FALSE(ColourInLine(unheld, xray::RegistersArea.y, start_line, xray::ChangedMark));
}

// Mode 13h's frame is the 640 x 400, 70 Hz signal: 800 dots (100 character
// clocks of 8) a line, 640 (80) of them shown, a sync pulse of 96 dots (12
// clocks); 449 lines, 400 shown, 12 lines of front porch, then 2 of sync
// from line 412.
TEST(FrameDiagram, Mode13hFrameIsTheDocumentedTiming)
{
    const ModeView mode;
    const xray::FrameRegions regions = xray::ReadFrameRegions(mode.vga, mode.vga.Timing());
    EXPECT_EQ(regions.dots_per_clock, 8u);
    EXPECT_EQ(regions.clocks, 100u);
    EXPECT_EQ(regions.display_clocks, 80u);
    EXPECT_EQ(regions.horizontal_retrace.count, 12u);
    EXPECT_EQ(regions.lines, 449u);
    EXPECT_EQ(regions.display_lines, 400u);
    EXPECT_EQ(regions.vertical_retrace.first, 412u);
    EXPECT_EQ(regions.vertical_retrace.count, 2u);
    // Blanking covers the retraces and shows nothing of the display.
    for (const auto& [blank, retrace, total, shown] :
         {std::tuple{regions.horizontal_blank, regions.horizontal_retrace, regions.clocks,
                     regions.display_clocks},
          std::tuple{regions.vertical_blank, regions.vertical_retrace, regions.lines,
                     regions.display_lines}}) {
        for (unsigned value = 0; value < total; ++value) {
            if (retrace.Contains(value, total)) {
                EXPECT_TRUE(blank.Contains(value, total)) << value;
            }
            if (value < shown) {
                EXPECT_FALSE(blank.Contains(value, total)) << value;
            }
        }
    }

    const std::vector<std::string> lines = xray::FrameDiagramLines(mode.View());
    // The diagram gives inclusive ranges, so a count of 80 clocks reads 0-79, 400 lines read
    // 0-399, and 2 lines from 412 read 412-413.
    for (const char* line :
         {"H TOTAL 3D4[00]: 100 CLOCKS OF 8 DOTS", "H DISPLAY END 3D4[01]: CLOCKS 0-79",
          "V TOTAL 3D4[06]/[07]: 449 LINES", "V DISPLAY END 3D4[12]: LINES 0-399",
          "V RETRACE 3D4[10]/[11]: LINES 412-413"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

// The diagram takes the planes' place only when asked, and marks the beam
// only when held; the rest of the X-ray stays as it was.
TEST(FrameDiagram, DrawnOnlyWhenAskedAndTheBeamOnlyWhenHeld)
{
    const ModeView mode;
    const xray::RunTimeline timeline;
    // The adapter, the picture and the empty timeline are the same in each call, so two images can
    // differ only through the held moment and the diagram choice. Each call draws into a new frame
    // and inherits no dots.
    const auto compose = [&](const emulator::HeldMoment* held, bool diagram) {
        emulator::Frame out;
        xray::Compose(mode.View(held), {}, timeline, out, {},
                      xray::Choices{.frame_diagram = diagram});
        return out;
    };
    // The room reaches above the planes by the height of their labels, because the diagram
    // replaces those as well.
    const xray::Rect room{xray::PlanesPanel.x, xray::PlanesPanel.y - xray::LabelAbove,
                          xray::PlanesPanel.width, xray::PlanesPanel.height + xray::LabelAbove};
    const auto count = [&](const emulator::Frame& image, auto&& which) {
        unsigned dots = 0;
        for (unsigned y = 0; y < xray::Height; ++y) {
            for (unsigned x = 0; x < xray::Width; ++x) {
                dots += which(image, x, y) ? 1u : 0u;
            }
        }
        return dots;
    };
    // The beam's panel uses the same colour elsewhere in the X-ray, so only dots inside the room
    // count as the diagram's mark.
    const auto beam_in_room = [&](const emulator::Frame& image, unsigned x, unsigned y) {
        return room.Contains(x, y) && image.PixelColour(x, y) == xray::BeamColour;
    };

    const emulator::Frame plain = compose(nullptr, false);
    const emulator::Frame diagram = compose(nullptr, true);
    EXPECT_EQ(count(diagram,
                    [&](const emulator::Frame& image, unsigned x, unsigned y) {
                        return !room.Contains(x, y) &&
                               !(image.PixelColour(x, y) == plain.PixelColour(x, y));
                    }),
              0u);
    // The threshold is far above a few stray dots, yet does not tie the test to the exact drawing.
    EXPECT_GT(count(diagram,
                    [&](const emulator::Frame& image, unsigned x, unsigned y) {
                        return room.Contains(x, y) &&
                               !(image.PixelColour(x, y) == plain.PixelColour(x, y));
                    }),
              1000u);
    EXPECT_EQ(count(diagram, beam_in_room), 0u);

    // Held at line 412, the beam's mark lies at the retrace's height.
    const emulator::BeamTiming timing = mode.vga.Timing();
    const emulator::HeldMoment held{xray::DisplayBegan(mode.View()) + 412 * timing.line, 412, ""};
    const xray::BeamPosition beam = xray::HeldBeam(mode.View(&held), held);
    EXPECT_EQ(beam.line, 412u);
    EXPECT_EQ(beam.clock, 0u);
    EXPECT_GT(count(compose(&held, true), beam_in_room), 0u);
}

} // namespace
