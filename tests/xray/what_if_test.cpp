// What-if changes: parsed from what a person types, made on a copy of the
// adapter, and the planes scanned out again under them. The expectations
// come from the original picture itself (a start address one row on shows
// the same rows one higher) and from the registers read back.
#include "emulator/bios_video.hpp"
#include "emulator/vga.hpp"
#include "emulator/vga_scanout.hpp"
#include "xray/run_xray.hpp"
#include "xray/what_if.hpp"
#include "xray/what_if_panel.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using xray::ParseChange;
using xray::RegisterChange;
using Kind = RegisterChange::Kind;

constexpr uint8_t Mode13 = 0x13;

// Mode 13h, or the same unchained (sequencer memory mode 06h, CRT
// controller byte addressing), its planes full of bytes that differ from
// row to row.
std::unique_ptr<emulator::Vga> AdapterWithPicture(bool unchained)
{
    // The adapter lives on the heap and the BIOS helper is a local that sets the mode through a
    // reference, so the registers keep their mode after it is gone.
    auto vga = std::make_unique<emulator::Vga>();
    emulator::BiosVideo bios(*vga);
    bios.SetMode(Mode13);
    if (unchained) {
        // Registers are written in pairs, the index port first and then the data port one above
        // it. Swapping a pair would write the value into whichever register was selected before.
        vga->Out(0x3C4, 0x04);
        vga->Out(0x3C5, 0x06);
        // Byte addressing takes two registers: clearing 14h turns off doubleword addressing, and
        // E3h in 17h has the byte mode bit set. With only one of them changed, the rows would be
        // fetched from other addresses.
        vga->Out(0x3D4, 0x14);
        vga->Out(0x3D5, 0x00);
        vga->Out(0x3D4, 0x17);
        vga->Out(0x3D5, 0xE3);
    }
    // A fixed seed makes the planes the same on every run, so a failing pixel can be found again.
    // The unsigned arithmetic wraps by definition, and the byte is taken from bits 16 to 23
    // because the lowest bits of such a generator repeat after short periods.
    uint32_t seed = 12345;
    for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
        for (unsigned address = 0; address < emulator::VgaMemory::PlaneSize; ++address) {
            seed = seed * 1103515245u + 12345u;
            vga->memory[plane][address] = static_cast<uint8_t>(seed >> 16);
        }
    }
    return vga;
}

// Reads an indexed register through its ports, which leaves the block's index at `index`. A test
// that cares which index is selected has to select it again afterwards.
uint8_t Register(emulator::Vga& vga, uint16_t index_port, uint8_t index)
{
    vga.Out(index_port, index);
    return vga.In(static_cast<uint16_t>(index_port + 1));
}

// Two digits are the minimum, not a limit: 5 gives "05", but 100h gives "100", which the parser
// refuses as a byte. Callers therefore shift or mask to eight bits first.
std::string Hex2(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// Changes are added in the order typed. A text that fails to parse is reported as a test failure
// and left out, while the rest still go in; a fatal assertion cannot be used in a function that
// returns a value.
xray::WhatIf WhatIfOf(const std::vector<std::string>& typed)
{
    xray::WhatIf what_if;
    for (const std::string& text : typed) {
        const xray::ParsedChange parsed = ParseChange(text);
        EXPECT_TRUE(parsed.change.has_value()) << text << ": " << parsed.error;
        if (parsed.change) {
            what_if.Add(*parsed.change);
        }
    }
    return what_if;
}

// The parameter says whether the adapter is unchained.
class StartAddressMoved : public testing::TestWithParam<bool>
{
};

TEST_P(StartAddressMoved, OneRowOnShowsEveryRowOneHigher)
{
    std::unique_ptr<emulator::Vga> vga = AdapterWithPicture(GetParam());
    emulator::Frame original;
    emulator::ScanWholePicture(*vga, original, 0);
    ASSERT_EQ(original.kind, emulator::Frame::Kind::Graphics);
    ASSERT_EQ(original.width, 320u);
    ASSERT_EQ(original.height, 200u);

    // Start address and row pitch are in the same units, so their sum is the address of the second
    // row. With a start of 0 and a pitch of 80 it is 50h, typed below as high byte 00 and low byte
    // 50, once in brackets and once with spaces and small letters.
    const unsigned moved = vga->crtc.StartAddress() + vga->crtc.RowPitch();
    const xray::WhatIf what_if =
        WhatIfOf({"3D4[0C]=" + Hex2(moved >> 8), "3d4 0d " + Hex2(moved & 0xFF)});
    emulator::Frame shifted;
    what_if.ScanOut(*vga, shifted, 0);

    ASSERT_EQ(shifted.width, original.width);
    ASSERT_EQ(shifted.height, original.height);
    // Stops one row short: the last shifted row comes from memory below the original picture, so
    // there is nothing to compare it with.
    for (unsigned y = 0; y + 1 < original.height; ++y) {
        for (unsigned x = 0; x < original.width; ++x) {
            ASSERT_EQ(shifted.Pixel(x, y), original.Pixel(x, y + 1)) << x << ", " << y;
        }
    }
    EXPECT_EQ(shifted.colours, original.colours);
    // The run's adapter is left as it was.
    EXPECT_EQ(vga->crtc.StartAddress(), moved - vga->crtc.RowPitch());
}

// Bool() gives false and then true, so the same check runs on mode 13h as the BIOS sets it and on
// the unchained variant.
INSTANTIATE_TEST_SUITE_P(ChainedAndUnchained, StartAddressMoved, testing::Bool());

// Every register set to the value it holds: the picture and its colours
// byte for byte, and the indices selected before selected still.
TEST(WhatIf, AValueARegisterHoldsAlreadyChangesNothing)
{
    std::unique_ptr<emulator::Vga> vga = AdapterWithPicture(true);
    // These selections serve as marks, looked for again in the changed copy at the end. They are
    // made before the first scan-out so that both pictures start from the same state.
    vga->Out(0x3C4, 0x02);
    vga->Out(0x3CE, 0x05);
    vga->Out(0x3D4, 0x13);
    emulator::Frame original;
    emulator::ScanWholePicture(*vga, original, 0);

    // A DAC entry is typed as three components run together, two digits apiece in the order red,
    // green, blue: 3F, 20 and 01 become "3F2001".
    const emulator::DacEntry entry = vga->dac.Entries()[0x10];
    const auto level = [](uint8_t component) { return Hex2(component); };
    std::vector<std::string> typed{
        "3C2=" + Hex2(vga->MiscOutput()), "3C6=" + Hex2(vga->dac.pel_mask),
        "3C9[10]=" + level(entry.red) + level(entry.green) + level(entry.blue)};
    // Port and number of registers for each indexed block. The counts match the parser's limits:
    // 19h registers on 3D4 are 00 to 18, and 15h on 3C0 are 00 to 14.
    const std::array<std::pair<uint16_t, uint8_t>, 4> blocks{
        {{0x3C4, 5}, {0x3CE, 9}, {0x3D4, 0x19}, {0x3C0, 0x15}}};
    // Noted rather than chosen, because port 3C0 takes index and data in turn and selecting
    // through it would depend on whose turn it is.
    const uint8_t attribute_address = vga->attribute.ReadIndex();
    for (const auto& [port, count] : blocks) {
        for (uint8_t index = 0; index < count; ++index) {
            // The attribute controller is read directly for the same reason; reading it through
            // the ports would disturb its index. The other blocks have a separate data port, so
            // Register can read them.
            const uint8_t value =
                port == 0x3C0 ? vga->attribute.Register(index) : Register(*vga, port, index);
            char text[16];
            std::snprintf(text, sizeof text, "%03X[%02X]=%02X", port, index, value);
            typed.emplace_back(text);
        }
    }
    // Reading the registers above moved all three indices to the last register of their blocks;
    // put the marks back before the copy is made.
    vga->Out(0x3C4, 0x02);
    vga->Out(0x3CE, 0x05);
    vga->Out(0x3D4, 0x13);
    const xray::WhatIf what_if = WhatIfOf(typed);

    emulator::Frame again;
    what_if.ScanOut(*vga, again, 0);
    EXPECT_EQ(again.pixels, original.pixels);
    EXPECT_EQ(again.colours, original.colours);

    // ScanOut gives back only a picture, so the indices have to be checked on a changed copy of
    // the adapter.
    const std::unique_ptr<emulator::Vga> applied = what_if.Applied(*vga);
    EXPECT_EQ(applied->sequencer.ReadIndex(), 0x02);
    EXPECT_EQ(applied->graphics.ReadIndex(), 0x05);
    EXPECT_EQ(applied->crtc.ReadIndex(), 0x13);
    EXPECT_EQ(applied->attribute.ReadIndex(), attribute_address);
}

TEST(WhatIf, ChangesReachTheRegistersTheyName)
{
    std::unique_ptr<emulator::Vga> vga = AdapterWithPicture(false);
    // One change for each way in: two indexed blocks with different port schemes, a DAC entry, a
    // plain port and a CRT controller register outside the protected range.
    const xray::WhatIf what_if =
        WhatIfOf({"3C4[02]=03", "3C0[01]=2A", "3C9[07]=3F2001", "3C6=0F", "3D4[18]=64"});
    const std::unique_ptr<emulator::Vga> applied = what_if.Applied(*vga);
    EXPECT_EQ(applied->sequencer.MapMask(), 0x03);
    // A palette register, locked while the picture shows, takes it all
    // the same, and the picture still shows.
    EXPECT_EQ(applied->attribute.Register(0x01), 0x2A);
    // On a VGA the palette registers accept writes only while the bit that enables the picture is
    // clear. Applying the change has to set that bit again, or the copy would scan out blank.
    EXPECT_TRUE(applied->attribute.VideoEnabled());
    // The six digits 3F2001 split into red 3F, green 20 and blue 01.
    EXPECT_EQ(applied->dac.Entries()[7].red, 0x3F);
    EXPECT_EQ(applied->dac.Entries()[7].green, 0x20);
    EXPECT_EQ(applied->dac.Entries()[7].blue, 0x01);
    EXPECT_EQ(applied->dac.pel_mask, 0x0F);
    // Register 18h holds just the low eight bits of the line compare; the higher bits sit in other
    // registers, which this change leaves alone, so they are masked off.
    EXPECT_EQ(applied->crtc.LineCompare() & 0xFF, 0x64u);

    // Mode 13h sets the protect bit: the horizontal total stays.
    const xray::ParsedChange protected_change = ParseChange("3D4[01]=10");
    ASSERT_TRUE(protected_change.change);
    // A reference into the applied adapter, not another copy: the refused change is tried on top
    // of the five already made.
    emulator::Vga& copy = *applied;
    // Apply answers with a text, which for a refused write gives the reason; the register is then
    // read back to see that 10h did not get in.
    const std::string why = xray::Apply(*protected_change.change, copy);
    EXPECT_NE(why.find("write-protected"), std::string::npos) << why;
    EXPECT_NE(Register(copy, 0x3D4, 0x01), 0x10);
}

// The X-ray of a picture scanned whole from `vga`, with `choices`.
emulator::Frame XrayOf(const emulator::Vga& vga, const xray::Choices& choices)
{
    emulator::Frame picture;
    emulator::ScanWholePicture(vga, picture, 0);
    // The view reports no stores, no written bytes and no palette entries in use, so two X-rays
    // made here can differ only through the adapter or the choices.
    const std::vector<emulator::StoreEvent> stores;
    const std::vector<uint8_t> written(emulator::VgaMemory::PlaneSize, 0);
    const std::array<bool, 256> entries{};
    const emulator::AdapterView view{picture, vga, vga.Timing(), stores, written, entries};
    emulator::Frame out;
    xray::RunXray().Compose(view, {}, out, {}, choices);
    return out;
}

// The what-if picture stands where the strip stood, pixel for pixel as the
// picture panel draws the picture; with no change asked for, the X-ray is
// as it was without the choice.
TEST(WhatIf, TheXrayShowsTheWhatIfPictureInPlaceOfTheStrip)
{
    std::unique_ptr<emulator::Vga> vga = AdapterWithPicture(false);
    const emulator::Frame plain = XrayOf(*vga, {});
    xray::WhatIf what_if;
    // A what-if without changes is passed by pointer here, so it is the empty list, not a missing
    // pointer, that must leave the X-ray alone.
    EXPECT_EQ(XrayOf(*vga, {.what_if = &what_if}).pixels, plain.pixels);

    const unsigned moved = vga->crtc.StartAddress() + vga->crtc.RowPitch();
    // The same object is refilled, again with a start address one row on, which gives a picture
    // that can be predicted from the original.
    what_if = WhatIfOf({"3D4[0C]=" + Hex2(moved >> 8), "3D4[0D]=" + Hex2(moved & 0xFF)});
    const emulator::Frame shown = XrayOf(*vga, {.what_if = &what_if});
    // Looks up palette indices, not colours, in the flat pixel array: row times the X-ray's width
    // plus column.
    const auto at = [&](unsigned x, unsigned y) { return shown.pixels[y * xray::Width + x]; };
    for (unsigned y = 0; y + 1 < 200; ++y) {
        for (unsigned x = 0; x < 320; ++x) {
            // The picture panel still shows the unchanged picture, so row y of the what-if panel
            // must equal row y + 1 beside it. Row 199 is skipped, having no row after it.
            ASSERT_EQ(at(xray::WhatIfPanel.x + x, xray::WhatIfPanel.y + y),
                      at(xray::PicturePanel.x + x, xray::PicturePanel.y + y + 1))
                << x << ", " << y;
        }
    }
    // Everything but the strip's place and the title's line as before.
    for (unsigned y = xray::PicturePanel.y; y < xray::Height; ++y) {
        // Starting at the top of the picture panel leaves out the title above it, which changes
        // with the what-if.
        for (unsigned x = 0; x < xray::Width; ++x) {
            if (!xray::WhatIfPanel.Contains(x, y)) {
                ASSERT_EQ(shown.pixels[y * xray::Width + x], plain.pixels[y * xray::Width + x])
                    << x << ", " << y;
            }
        }
    }
}

// Whatever a person types in, the scan-out keeps to the planes and to a
// picture of its own size: every register of every block at its extremes.
TEST(WhatIf, AnyValueOfAnyRegisterScansOutAWholePicture)
{
    std::unique_ptr<emulator::Vga> vga = AdapterWithPicture(false);
    const std::array<std::pair<uint16_t, uint8_t>, 4> blocks{
        {{0x3C4, 5}, {0x3CE, 9}, {0x3D4, 0x19}, {0x3C0, 0x15}}};
    // One frame is reused for every scan-out, so pixels or cells left from a larger picture would
    // show up as a wrong size.
    emulator::Frame picture;
    for (const auto& [port, count] : blocks) {
        for (unsigned index = 0; index < count; ++index) {
            // All bits clear, all but the top bit set, and all set. With 5 + 9 + 25 + 21 registers
            // that makes 180 scan-outs.
            for (const unsigned value : {0x00u, 0x7Fu, 0xFFu}) {
                // A new list for each value keeps the extremes from piling up; the adapter itself
                // stays in mode 13h.
                xray::WhatIf what_if;
                // Unprotected first, so that the CRT controller's first
                // registers take the value too.
                what_if.Add({Kind::Indexed, 0x3D4, 0x11, 0x0E});
                // Has to come after the unlocking change: 0Eh leaves the protect bit, the top bit
                // of register 11h, clear, and without that registers 00 to 07 would refuse the
                // value.
                what_if.Add({Kind::Indexed, port, static_cast<uint8_t>(index), value});
                what_if.ScanOut(*vga, picture, 0);
                // A changed register can turn the adapter to text, where the picture is made of
                // cells, so the size is checked for whichever kind came out.
                if (picture.kind == emulator::Frame::Kind::Graphics) {
                    ASSERT_EQ(picture.pixels.size(), size_t{picture.width} * picture.height)
                        << std::hex << port << "[" << index << "]=" << value;
                } else {
                    ASSERT_EQ(picture.cells.size(), size_t{picture.columns} * picture.rows);
                }
            }
        }
    }
}

// One row of the table. Either `change` and `canonical` are filled in, or `change` is empty and
// `error_part` is a piece of the message expected.
struct ParseCase
{
    const char* typed;
    std::optional<RegisterChange> change;
    const char* error_part; // for a refused change
    const char* canonical;  // for a change, as TextOf writes it
};

TEST(WhatIf, ParsesTheFormsAndRefusesTheRest)
{
    // Accepted forms come first, then refusals: broken shape, index out of range, value not a
    // byte, index missing or unwanted, wrong port, and DAC values. Those need exactly six digits
    // with no component above 3F, so 402000 fails on its red and 3F20 on its length. "3D4 0C"
    // reads as a port and a value, hence the complaint about an index.
    const std::vector<ParseCase> cases{
        {"3D4[0C]=10", RegisterChange{Kind::Indexed, 0x3D4, 0x0C, 0x10}, "", "3D4[0C]=10"},
        {" 3d4 [ c ] = 1 ", RegisterChange{Kind::Indexed, 0x3D4, 0x0C, 0x01}, "", "3D4[0C]=01"},
        {"3D4 0C 10", RegisterChange{Kind::Indexed, 0x3D4, 0x0C, 0x10}, "", "3D4[0C]=10"},
        {"3B4[18]=FF", RegisterChange{Kind::Indexed, 0x3B4, 0x18, 0xFF}, "", "3B4[18]=FF"},
        {"3C4[04]=06", RegisterChange{Kind::Indexed, 0x3C4, 0x04, 0x06}, "", "3C4[04]=06"},
        {"3CE[08]=7F", RegisterChange{Kind::Indexed, 0x3CE, 0x08, 0x7F}, "", "3CE[08]=7F"},
        {"3C0[14]=00", RegisterChange{Kind::Indexed, 0x3C0, 0x14, 0x00}, "", "3C0[14]=00"},
        {"3C2=E3", RegisterChange{Kind::Plain, 0x3C2, 0, 0xE3}, "", "3C2=E3"},
        {"3c6 0f", RegisterChange{Kind::Plain, 0x3C6, 0, 0x0F}, "", "3C6=0F"},
        {"3C9[10]=3F2000", RegisterChange{Kind::DacEntry, 0x3C9, 0x10, 0x3F2000}, "",
         "3C9[10]=3F2000"},
        {"3C9 FF 000000", RegisterChange{Kind::DacEntry, 0x3C9, 0xFF, 0}, "", "3C9[FF]=000000"},
        {"", std::nullopt, "PORT[INDEX]=VALUE", ""},
        {"3D4[0C]", std::nullopt, "PORT[INDEX]=VALUE", ""},
        {"3D4[0C]=10=2", std::nullopt, "PORT[INDEX]=VALUE", ""},
        {"3D4[0C=10", std::nullopt, "PORT[INDEX]=VALUE", ""},
        {"3D40C]=10", std::nullopt, "PORT[INDEX]=VALUE", ""},
        {"3D4[0C][1]=10", std::nullopt, "PORT[INDEX]=VALUE", ""},
        {"3D4[19]=00", std::nullopt, "registers 00 to 18", ""},
        {"3C4[05]=00", std::nullopt, "registers 00 to 04", ""},
        {"3C0[15]=00", std::nullopt, "registers 00 to 14", ""},
        {"3D4[100]=00", std::nullopt, "registers 00 to 18", ""},
        {"3D4[]=00", std::nullopt, "registers 00 to 18", ""},
        {"3D4[0C]=100", std::nullopt, "not a byte", ""},
        {"3D4[0C]=", std::nullopt, "not a byte", ""},
        {"3D4[0C]=-1", std::nullopt, "not a byte", ""},
        {"3D4[0C]=G", std::nullopt, "not a byte", ""},
        {"3D4=10", std::nullopt, "takes an index", ""},
        {"3C2[00]=E3", std::nullopt, "takes no index", ""},
        {"3D5[0C]=10", std::nullopt, "data port of 3D4", ""},
        {"3C5=01", std::nullopt, "data port of 3C4", ""},
        {"3C3=01", std::nullopt, "no register to change at port 3C3", ""},
        {"XYZ[0]=1", std::nullopt, "not a port", ""},
        {"3C9[10]=402000", std::nullopt, "00 to 3F", ""},
        {"3C9[10]=3F20", std::nullopt, "00 to 3F", ""},
        {"3C9[10]=3F20000", std::nullopt, "00 to 3F", ""},
        {"3D4 0C", std::nullopt, "takes an index", ""},
        {"3D4 0C 10 11", std::nullopt, "PORT[INDEX]=VALUE", ""},
    };
    for (const ParseCase& test : cases) {
        const xray::ParsedChange parsed = ParseChange(test.typed);
        // Comparing the optionals checks acceptance and contents at once: a refused text must
        // equal an empty one.
        EXPECT_EQ(parsed.change, test.change) << "'" << test.typed << "'";
        if (test.change) {
            EXPECT_TRUE(parsed.error.empty()) << test.typed << ": " << parsed.error;
            EXPECT_EQ(xray::TextOf(*parsed.change), test.canonical);
        } else {
            // Only a part of the message is looked for, so its other wording can change without
            // breaking the table.
            EXPECT_NE(parsed.error.find(test.error_part), std::string::npos)
                << "'" << test.typed << "': " << parsed.error;
        }
    }
}

TEST(WhatIf, TheTitleSaysHowManyChangesDoNotFit)
{
    const xray::WhatIf what_if = WhatIfOf({"3D4[0C]=10", "3D4[0D]=50", "3C6=0F"});
    // The full title is 36 characters long, so it fits in 100.
    EXPECT_EQ(what_if.Title(100), "WHAT IF 3D4[0C]=10 3D4[0D]=50 3C6=0F");
    // At 34 the full title is too long. Two changes take 29 characters, but " +1 MORE" would bring
    // them to 37, so the second gives way too and the result is 26 characters long. Room for the
    // count has to be reckoned in when deciding how many changes fit.
    EXPECT_EQ(what_if.Title(34), "WHAT IF 3D4[0C]=10 +2 MORE");
}

} // namespace
