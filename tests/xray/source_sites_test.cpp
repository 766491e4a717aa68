// Where in the program each access was made, as the state's files, the
// probe and a held X-ray say it: checked against the program's own source
// text, searched here for the seam's calls, and against a fixture's port
// accesses whose registers the adapter's documentation gives.
#include "console/kept_picture.hpp"
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"
#include "tests/support/xray_run.hpp"
#include "xray/run_timeline.hpp"
#include "xray/source_strip.hpp"
#include "xray/state_files.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_palette.hpp"
#include "xray/xray_probe.hpp"

#include "xray/source_names.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace xray = ::xray;

constexpr pc::TimeOfDay Noon{12, 0, 0, 0};

// The number of the first line of `file` (a path in the source tree) that
// holds `text`; 0 where none does.
unsigned LineOf(const std::string& file, const std::string& text)
{
    std::ifstream in(std::string(SOURCE_TREE) + "/" + file);
    unsigned number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.find(text) != std::string::npos) {
            return number;
        }
    }
    return 0;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(SourceSites, EveryStoreOfAStarfieldFrameNamesItsEraseOrItsDraw)
{
    const unsigned erase = LineOf("starfield/frame.cpp", "pc::StoreVideoByte(LastOffset[i], 0)");
    const unsigned draw = LineOf("starfield/frame.cpp", "pc::StoreVideoByte(offset,");
    ASSERT_GT(erase, 0u);
    ASSERT_GT(draw, 0u);
    const std::string erased =
        "starfield/frame.cpp:" + std::to_string(erase) + " starfield::EraseStars";
    const std::string drawn =
        "starfield/frame.cpp:" + std::to_string(draw) + " starfield::DrawStars";

    const console::KeptPicture kept =
        testing_support::CaptureXray(runs::Program::Starfield, 200, Noon, false).kept;
    const std::vector<std::string> csv = Lines(xray::StoresCsv(kept.View()));
    ASSERT_EQ(csv.size(), kept.stores.size() + 1);
    EXPECT_EQ(csv[0], "time_ps,offset,map_mask,value,size,scan_line,shown,source");
    // The frame erases its 4400 stars first, then draws those on the screen.
    const auto first_drawn = std::find_if(csv.begin() + 1, csv.end(), [&](const std::string& line) {
        return !EndsWith(line, "," + erased);
    });
    EXPECT_EQ(first_drawn - csv.begin() - 1, 4400);
    ASSERT_NE(first_drawn, csv.end());
    EXPECT_TRUE(std::all_of(first_drawn, csv.end(), [&](const std::string& line) {
        return EndsWith(line, "," + drawn);
    })) << *first_drawn;

    // The probe at a drawn star's dot names it too.
    const emulator::AdapterView view = kept.View();
    const std::vector<xray::StoreDot> dots = xray::StoreDots(view);
    const xray::StoreDot& last = dots.back();
    const std::vector<std::string> probe =
        xray::Probe(view, xray::BeamPanel.x + last.x, xray::BeamPanel.y + last.y);
    ASSERT_FALSE(probe.empty());
    EXPECT_EQ(probe.back(), "MADE BY " + drawn);
}

TEST(SourceSites, PortsCsvHasTheWaitForTheRetraceWithItsSource)
{
    const unsigned read = LineOf("display/retrace.cpp", "pc::InPort(vga::InputStatus1)");
    ASSERT_GT(read, 0u);
    const console::KeptPicture kept =
        testing_support::CaptureXray(runs::Program::Starfield, 200, Noon, false).kept;
    const std::vector<std::string> csv = Lines(xray::PortsCsv(kept.View()));
    ASSERT_GE(csv.size(), 3u);
    EXPECT_EQ(csv[0], "time_ps,direction,port,index,value,count,scan_line,source");
    // Each line of the frame a read of Input Status 1 (no index), made by
    // the retrace routine.
    const std::string source =
        ",display/retrace.cpp:" + std::to_string(read) + " InVerticalRetrace";
    for (size_t i = 1; i < csv.size(); ++i) {
        EXPECT_NE(csv[i].find(",in,3DA,,"), std::string::npos) << csv[i];
        EXPECT_TRUE(EndsWith(csv[i], source)) << csv[i];
    }
}

// Reads of one port in a row from one line of the program that saw one
// value are one event with their count; each indexed data port's event says the register's index,
// as the index port selected it: the sequencer's 02h is the Map Mask, 0Fh after the BIOS sets mode
// 13h; 3C0 takes an index after Input Status 1 is read, then data, and 3C1 reads the register the
// index selected.
TEST(SourceSites, PortEventsMergeReadsOfOneValueAndSayTheRegisterIndex)
{
    runs::VirtualPc machine;
    emulator::AdapterWatch watch;
    watch.Connect(machine.machine.Adapter(), machine.machine.VideoBeam().Timing());
    pc::BiosSetVideoMode(0x13);
    machine.machine.SystemBus().Attach(watch);
    pc::OutPort(0x3C4, 0x02);
    for (int i = 0; i < 5; ++i) {
        pc::InPort(0x3C5);
    }
    pc::OutPortWord(0x3C4, 0x0102);
    pc::InPort(0x3C5);
    pc::InPort(0x3C5);
    pc::InPort(0x3CC);
    pc::InPort(0x3C5);
    pc::InPort(0x3DA);
    pc::OutPort(0x3C0, 0x30);
    pc::OutPort(0x3C0, 0x41);
    pc::InPort(0x3C1);
    machine.machine.SystemBus().Detach(watch);

    const emulator::Frame picture;
    std::vector<std::string> events;
    for (const emulator::PortEvent& event : watch.View(picture).ports) {
        char text[48];
        std::snprintf(text, sizeof text, "%s %03X %s %02X x%u",
                      event.direction == emulator::PortEvent::Direction::In ? "in" : "out",
                      event.port, event.index ? std::to_string(*event.index).c_str() : "-",
                      event.value, static_cast<unsigned>(event.count));
        events.push_back(text);
        EXPECT_TRUE(xray::SourceText(event.source).starts_with("tests/xray/source_sites_test.cpp:"))
            << xray::SourceText(event.source);
    }
    const std::vector<std::string> expected{
        "out 3C4 - 02 x1", "in 3C5 2 0F x5", "out 3C4 2 01 x1",
        // Two lines of the program: two events, each with its own source.
        "in 3C5 2 01 x1", "in 3C5 2 01 x1", "in 3CC - 63 x1", "in 3C5 2 01 x1", "in 3DA - 00 x1",
        "out 3C0 - 30 x1", "out 3C0 16 41 x1", "in 3C1 16 41 x1"};
    // Input Status 1's value depends on the beam: only its place is checked.
    ASSERT_EQ(events.size(), expected.size()) << testing::PrintToString(events);
    for (size_t i = 0; i < events.size(); ++i) {
        if (expected[i].rfind("in 3DA", 0) == 0) {
            EXPECT_EQ(events[i].rfind("in 3DA - ", 0), 0u);
            continue;
        }
        EXPECT_EQ(events[i], expected[i]) << i;
    }
}

// Held, the strip's dots take the colour of the function that made them,
// and the text area keys them after the hold's first line; unheld, neither.
TEST(SourceSites, AHeldXrayKeysTheStarfieldsEraseAndDrawInColoursOfTheirOwn)
{
    const console::KeptPicture kept =
        testing_support::CaptureXray(runs::Program::Starfield, 200, Noon, false).kept;
    emulator::AdapterView view = kept.View();
    const emulator::HeldMoment moment{view.picture.time, 0, "PICTURE 200"};
    view.held = &moment;
    emulator::Frame image;
    xray::Compose(view, image);
    const auto colour_at = [&](unsigned x, unsigned y) {
        return image.colours[image.pixels[static_cast<size_t>(y) * xray::Width + x]];
    };
    const auto count_in = [&](const xray::Rect& rect, emulator::Rgb colour) {
        unsigned count = 0;
        for (unsigned y = rect.y; y < rect.Bottom(); ++y) {
            for (unsigned x = rect.x; x < rect.Right(); ++x) {
                count += colour_at(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    };
    const emulator::Rgb erase = xray::FunctionColours[0];
    const emulator::Rgb draw = xray::FunctionColours[1];
    EXPECT_GT(count_in(xray::BeamPanel, erase), 100u);
    EXPECT_GT(count_in(xray::BeamPanel, draw), 100u);
    EXPECT_EQ(count_in(xray::BeamPanel, xray::ThisPictureDot), 0u);
    const xray::Rect key_line{xray::TextArea.x, xray::TextArea.y + 9, xray::TextArea.width, 9};
    EXPECT_GT(count_in(key_line, erase), 0u);
    EXPECT_GT(count_in(key_line, draw), 0u);

    std::vector<std::string> lettering = xray::Lettering(view, {}, xray::RunTimeline());
    EXPECT_NE(std::find(lettering.begin(), lettering.end(), "starfield::EraseStars"),
              lettering.end());
    EXPECT_NE(std::find(lettering.begin(), lettering.end(), "starfield::DrawStars"),
              lettering.end());

    emulator::Frame unheld;
    xray::Compose(kept.View(), unheld);
    for (const emulator::Rgb colour : xray::FunctionColours) {
        EXPECT_EQ(std::count(unheld.colours.begin(), unheld.colours.end(), colour), 0) << "unheld";
    }
}

// The plasma loads its palette after clearing the planes: held there, each DAC
// write has its tick over the strip, and the probe names the register and
// the display routine's line.
TEST(SourceSites, TheProbeNamesThePortWriteAtATickOfAHeldStrip)
{
    const unsigned blue = LineOf("display/palette.cpp", "pc::OutPort(vga::DacData, blue)");
    ASSERT_GT(blue, 0u);
    for (uint64_t number = 0; number < 12; ++number) {
        const console::KeptPicture kept =
            testing_support::CaptureXray(runs::Program::Plasma, number, Noon, false).kept;
        emulator::AdapterView view = kept.View();
        const auto write = std::find_if(view.ports.begin(), view.ports.end(), [](const auto& e) {
            return e.port == 0x3C9 && e.direction == emulator::PortEvent::Direction::Out;
        });
        if (write == view.ports.end()) {
            continue;
        }
        const emulator::HeldMoment moment{view.picture.time, 0, "HELD"};
        view.held = &moment;
        // Over the strip, at the last DAC write's tick.
        const auto last = std::find_if(view.ports.rbegin(), view.ports.rend(), [](const auto& e) {
            return e.port == 0x3C9 && e.direction == emulator::PortEvent::Direction::Out;
        });
        const unsigned x = xray::PortMarks.x + xray::StripColumn(view, last->time);
        const std::vector<std::string> probe = xray::Probe(view, x, xray::PortMarks.y + 1);
        ASSERT_GE(probe.size(), 3u);
        EXPECT_EQ(probe[0].rfind("PORT WRITE 3C9 = ", 0), 0u) << probe[0];
        EXPECT_TRUE(EndsWith(probe[0], ": DAC DATA")) << probe[0];
        EXPECT_EQ(probe[2],
                  "MADE BY display/palette.cpp:" + std::to_string(blue) + " SetPaletteEntry");
        EXPECT_TRUE(xray::Probe(kept.View(), x, xray::PortMarks.y + 1).empty()) << "unheld";
        return;
    }
    FAIL() << "no picture of the plasma's first twelve has its palette's writes";
}

} // namespace
