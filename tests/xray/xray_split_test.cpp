// The X-ray of a split screen with the start address moved, against mode
// 13h's documented layout: the start address 2000h counts doublewords, so
// above the split pixel (x, y) shows CPU offset 8000h + 320 y + x; line
// compare 199 ends row 99, and below it the address counter starts again
// from 0, so pixel (x, 100 + r) shows offset 320 r + x. Chain 4 puts CPU
// offset n in plane n & 3 at address n & ~3. Rows are two scan lines each.
#include "console/kept_picture.hpp"
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"
#include "xray/state_files.hpp"
#include "xray/xray_composer.hpp"
#include "xray/xray_probe.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace xray = ::xray;

constexpr uint16_t CrtcIndex = 0x3D4;
constexpr uint16_t CrtcData = 0x3D5;
constexpr uint16_t SequencerIndex = 0x3C4;
constexpr uint16_t SequencerData = 0x3C5;
constexpr uint16_t InputStatus1 = 0x3DA;
constexpr uint8_t VerticalRetrace = 0x08;

// A store below the split, one above it, and one no row fetches.
constexpr uint16_t BelowSplit = 20 * 320 + 5;          // pixel (5, 120): 1905h
constexpr uint16_t AboveSplit = 0x8000 + 10 * 320 + 7; // pixel (7, 10): 8C87h
constexpr uint16_t Unfetched = 65000; // past row 99's last byte at 8000h + 99 * 320 + 319
constexpr uint8_t BelowValue = 0x21;
constexpr uint8_t AboveValue = 0x22;

void Crtc(uint8_t index, uint8_t value)
{
    pc::OutPort(CrtcIndex, index);
    pc::OutPort(CrtcData, value);
}

// Keeps the first graphics picture handed on once armed, with the adapter
// as it stood.
class Keeping final : public emulator::Screen
{
  public:
    void Present(const emulator::Frame& frame) override
    {
        if (armed && frame.kind == emulator::Frame::Kind::Graphics) {
            kept.Take(watch.View(frame));
            armed = false;
        }
    }
    emulator::AdapterWatch watch;
    console::KeptPicture kept;
    bool armed = false;
};

// Mode 13h split after line 199 with the start address at 2000h, the three
// stores made just after a retrace began; with `unchain_after`, chain 4 and
// odd/even are switched off once the stores are made.
console::KeptPicture SplitScreenPicture(bool unchain_after)
{
    Keeping screen;
    runs::VirtualPc::Setup setup;
    setup.screen = &screen;
    runs::VirtualPc pc(setup);
    screen.watch.Connect(pc.machine.Adapter(), pc.machine.VideoBeam().Timing());
    pc.machine.SystemBus().Attach(screen.watch);
    pc::BiosSetVideoMode(0x13);
    Crtc(0x0C, 0x20); // start address high
    Crtc(0x0D, 0x00);
    Crtc(0x11, 0x0E); // vertical retrace end, registers 0 to 7 unprotected
    Crtc(0x18, 0xC7); // line compare 199: bits 0 to 7
    Crtc(0x07, 0x0F); // overflow, line compare bit 8 clear
    Crtc(0x09, 0x01); // two scan lines a row, line compare bit 9 clear
    while ((pc::InPort(InputStatus1) & VerticalRetrace) != 0) {
    }
    while ((pc::InPort(InputStatus1) & VerticalRetrace) == 0) {
    }
    screen.armed = true;
    pc::StoreVideoByte(BelowSplit, BelowValue);
    pc::StoreVideoByte(AboveSplit, AboveValue);
    pc::StoreVideoByte(Unfetched, 0x23);
    if (unchain_after) {
        pc::OutPort(SequencerIndex, 0x04); // memory mode
        pc::OutPort(SequencerData, 0x06);  // chain 4 off, odd/even off
    }
    pc.ShownPicture();
    pc.machine.SystemBus().Detach(screen.watch);
    return screen.kept;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

std::string ProbeText(const emulator::AdapterView& view, unsigned x, unsigned y)
{
    return Joined(xray::Probe(view, xray::PicturePanel.x + x, xray::PicturePanel.y + y));
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The stores.csv line of the store at `offset`.
std::string CsvLineOf(const std::string& csv, uint16_t offset)
{
    char field[8];
    std::snprintf(field, sizeof field, ",%04X,", offset);
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        if (Has(line, field)) {
            return line;
        }
    }
    return {};
}

// The two fields of a stores.csv line after the size: "scan_line,shown".
std::string ScanLineAndShown(const std::string& line)
{
    size_t at = 0;
    for (unsigned comma = 0; comma < 5 && at != std::string::npos; ++comma) {
        at = line.find(',', at + 1);
    }
    if (at == std::string::npos) {
        return {};
    }
    const size_t end = line.find(',', line.find(',', at + 1) + 1);
    return line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

TEST(XraySplitScreen, TheProbeNamesTheBytesEachRowFetched)
{
    const console::KeptPicture kept = SplitScreenPicture(false);
    const emulator::AdapterView view = kept.View();
    ASSERT_EQ(kept.picture.height, 200u);
    ASSERT_EQ(kept.stores.size(), 3u);
    EXPECT_EQ(kept.picture.Pixel(5, 120), BelowValue);
    EXPECT_EQ(kept.picture.Pixel(7, 10), AboveValue);

    const std::string below = ProbeText(view, 5, 120);
    EXPECT_TRUE(Has(below, "CPU OFFSET A000:1905 (CHAIN 4), PLANE 1 ADDRESS 1904")) << below;
    EXPECT_TRUE(Has(below, "SHOWN: IT CAME BEFORE THE BEAM FETCHED ROW 120 ON SCAN LINE 240"))
        << below;
    const std::string above = ProbeText(view, 7, 10);
    EXPECT_TRUE(Has(above, "CPU OFFSET A000:8C87 (CHAIN 4), PLANE 3 ADDRESS 8C84")) << above;
    EXPECT_TRUE(Has(above, "ROW 10 ON SCAN LINE 20")) << above;
    // The first row below the split starts at offset 0.
    EXPECT_TRUE(
        Has(ProbeText(view, 0, 100), "CPU OFFSET A000:0000 (CHAIN 4), PLANE 0 ADDRESS 0000"));
}

TEST(XraySplitScreen, PlanesAndWrittenShowTheRowsAsFetched)
{
    const console::KeptPicture kept = SplitScreenPicture(false);
    emulator::Frame image;
    xray::Compose(kept.View(), image);
    // Plane p's panel shows, at row y, the bytes row y fetched: byte 1 of
    // row 120 is plane address 1904h, byte 1 of row 10 is 8C84h.
    const auto at = [&](const presentation::Rect& panel, unsigned plane, unsigned row) {
        return image.PixelColour(panel.x + plane * (xray::PlaneColumns + xray::PlaneGap) + 1,
                                 panel.y + row);
    };
    EXPECT_EQ(at(xray::PlanesPanel, 1, 120), kept.picture.colours[BelowValue]);
    EXPECT_EQ(at(xray::WrittenPanel, 1, 120), kept.picture.colours[BelowValue]);
    EXPECT_EQ(at(xray::PlanesPanel, 3, 10), kept.picture.colours[AboveValue]);
    EXPECT_EQ(at(xray::WrittenPanel, 3, 10), kept.picture.colours[AboveValue]);
    ASSERT_NE(kept.picture.colours[BelowValue], kept.picture.colours[0]);
    // Byte 1 of row 121 was not written: hatched.
    const emulator::Rgb hatch = at(xray::WrittenPanel, 1, 121);
    EXPECT_TRUE(hatch == xray::UnwrittenLight || hatch == xray::UnwrittenDark);
}

TEST(XraySplitScreen, StoresCsvGivesTheScanLineThatFetchedEachStoreOrNone)
{
    const console::KeptPicture kept = SplitScreenPicture(false);
    const std::string csv = xray::StoresCsv(kept.View());
    EXPECT_EQ(ScanLineAndShown(CsvLineOf(csv, BelowSplit)), "240,1") << csv;
    EXPECT_EQ(ScanLineAndShown(CsvLineOf(csv, AboveSplit)), "20,1") << csv;
    EXPECT_EQ(ScanLineAndShown(CsvLineOf(csv, Unfetched)), ",0") << csv;

    const std::vector<xray::StoreDot> dots = xray::StoreDots(kept.View());
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].picture_row, 120u);
    EXPECT_EQ(dots[1].picture_row, 10u);
    EXPECT_TRUE(dots[2].off_picture);
    EXPECT_FALSE(dots[2].scan_line.has_value());
}

// The store was made in chain 4; the probe finds it under that mapping, and
// names the offset that reaches the byte under the mapping that stands now.
TEST(XraySplitScreen, TheProbeFindsAStoreUnderTheMappingItWasMadeUnder)
{
    const console::KeptPicture kept = SplitScreenPicture(true);
    const std::string below = ProbeText(kept.View(), 5, 120);
    EXPECT_TRUE(Has(below, "CPU OFFSET A000:1904 (MAP MASK PICKS THE PLANE), PLANE 1 ADDRESS 1904"))
        << below;
    EXPECT_TRUE(Has(below, "LAST STORED ")) << below;
    EXPECT_FALSE(Has(below, "NO STORE REACHED IT")) << below;
}

} // namespace
