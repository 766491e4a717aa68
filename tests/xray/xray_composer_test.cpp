// The X-ray against values worked out independently: video memory replayed
// from the access log, the DAC, the stores of the frame in the log, and the
// beam where the mode's timing table puts it.
#include "runs/capture.hpp"
#include "tests/support/xray_run.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <set>
#include <utility>

namespace {

using emulator::Access;
using emulator::Rgb;
using testing_support::XrayCapture;
namespace xray = ::xray;

constexpr uint16_t SequencerIndexPort = 0x3C4;
constexpr uint16_t SequencerDataPort = 0x3C5;
constexpr uint8_t MapMaskIndex = 2;
constexpr uint16_t DacWriteIndexPort = 0x3C8;
constexpr uint16_t DacDataPort = 0x3C9;

struct Case
{
    runs::Program program;
    bool chained;       // mode 13h: the low two offset bits pick the plane
    unsigned row_bytes; // window bytes a picture row takes
};

// Named by its program in test listings.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << runs::NameOf(c.program);
}

bool IsStore(Access::Kind kind)
{
    return kind == Access::Kind::StoreByte || kind == Access::Kind::StoreWord ||
           kind == Access::Kind::StoreDword;
}

unsigned StoreBytes(Access::Kind kind)
{
    return kind == Access::Kind::StoreByte ? 1u : kind == Access::Kind::StoreWord ? 2u : 4u;
}

// Video memory as the logged stores left it: each byte goes to plane
// (offset & 3) at offset & ~3 when chained, else to the Map Mask's planes at
// its offset. Also which plane bytes the frame's stores reached.
struct Replay
{
    std::array<std::vector<uint8_t>, 4> planes;
    std::set<std::pair<unsigned, unsigned>> written; // plane, address
    std::array<bool, 256> written_entries{};
};

Replay ReplayLog(const XrayCapture& capture, bool chained)
{
    Replay replay;
    for (auto& plane : replay.planes) {
        plane.assign(0x10000, 0);
    }
    uint8_t sequencer_index = 0;
    uint8_t map_mask = 0x0F;
    unsigned dac_writes = 0; // components since the write index was set
    uint8_t dac_index = 0;
    for (size_t i = 0; i < capture.frame_end; ++i) {
        const Access& access = capture.log.accesses[i];
        const bool in_frame = i >= capture.frame_begin;
        if (access.kind == Access::Kind::OutWord && access.address == SequencerIndexPort) {
            sequencer_index = static_cast<uint8_t>(access.value & 0xFF);
            if (sequencer_index == MapMaskIndex) {
                map_mask = static_cast<uint8_t>(access.value >> 8);
            }
        } else if (access.kind == Access::Kind::Out) {
            if (access.address == SequencerIndexPort) {
                sequencer_index = static_cast<uint8_t>(access.value);
            } else if (access.address == SequencerDataPort && sequencer_index == MapMaskIndex) {
                map_mask = static_cast<uint8_t>(access.value);
            } else if (access.address == DacWriteIndexPort) {
                dac_index = static_cast<uint8_t>(access.value);
                dac_writes = 0;
            } else if (access.address == DacDataPort) {
                if (in_frame) {
                    replay.written_entries[static_cast<uint8_t>(dac_index + dac_writes / 3)] = true;
                }
                ++dac_writes;
            }
        } else if (IsStore(access.kind)) {
            for (unsigned b = 0; b < StoreBytes(access.kind); ++b) {
                const unsigned offset = (access.address + b) & 0xFFFF;
                const auto value = static_cast<uint8_t>(access.value >> (8 * b));
                for (unsigned plane = 0; plane < 4; ++plane) {
                    const bool reached =
                        chained ? (offset & 3u) == plane : (map_mask >> plane) & 1u;
                    const unsigned address = chained ? offset & ~3u : offset;
                    if (reached) {
                        replay.planes[plane][address] = value;
                        if (in_frame) {
                            replay.written.insert({plane, address});
                        }
                    }
                }
            }
        }
    }
    return replay;
}

Rgb At(const emulator::Frame& image, unsigned x, unsigned y)
{
    return image.PixelColour(x, y);
}

Rgb Expanded(const emulator::DacEntry& entry)
{
    return {emulator::Expand6To8(entry.red & 63), emulator::Expand6To8(entry.green & 63),
            emulator::Expand6To8(entry.blue & 63)};
}

class XrayTest : public ::testing::TestWithParam<Case>
{
  protected:
    static constexpr uint64_t Picture = 90;
};

TEST_P(XrayTest, ShowsMemoryPaletteStoresAndBeamAsTheyWere)
{
    const Case c = GetParam();
    const XrayCapture capture = testing_support::CaptureXray(c.program, Picture);
    ASSERT_EQ(capture.picture.number, Picture);
    ASSERT_EQ(capture.image.width, xray::Width);
    ASSERT_EQ(capture.image.height, xray::Height);
    ASSERT_EQ(capture.image.pixels.size(), size_t{xray::Width} * xray::Height);
    EXPECT_EQ(capture.image.number, Picture);
    const Replay replay = ReplayLog(capture, c.chained);

    // Watching changes nothing: the picture is the one a run without the
    // watch shows.
    struct Keep final : runs::PictureSink
    {
        uint64_t wanted = Picture;
        emulator::Frame kept;
        void Take(const emulator::Frame& picture, bool last_of_mode) override
        {
            if (picture.number == wanted && !last_of_mode) {
                kept = picture;
            }
        }
    } unwatched;
    runs::Capture plain(unwatched, emulator::Screen::Scan::AsTheBeamShows,
                        {0, capture.picture.time});
    runs::RunOnVirtualClock(c.program, plain, {});
    EXPECT_EQ(unwatched.kept.pixels, capture.picture.pixels);
    EXPECT_TRUE(unwatched.kept.colours == capture.picture.colours);

    // The watch alone, with no log beside it, as the window, the page and
    // record watch: it sees every store, and the X-ray is the same.
    const XrayCapture unlogged = testing_support::CaptureXray(c.program, Picture, {}, false);
    EXPECT_EQ(unlogged.dots.size(), capture.dots.size());
    EXPECT_EQ(unlogged.image.pixels, capture.image.pixels);

    // The picture as the beam showed it.
    for (unsigned y = 0; y < capture.picture.height; y += 7) {
        for (unsigned x = 0; x < capture.picture.width; x += 5) {
            ASSERT_EQ(At(capture.image, xray::PicturePanel.x + x, xray::PicturePanel.y + y),
                      capture.picture.PixelColour(x, y));
        }
    }

    // The planes, 80 bytes a row, and the bytes the frame wrote.
    unsigned written_bytes = 0;
    for (unsigned plane = 0; plane < 4; ++plane) {
        const unsigned left = plane * (xray::PlaneColumns + xray::PlaneGap);
        for (unsigned row = 0; row < capture.picture.height; ++row) {
            for (unsigned column = 0; column < xray::PlaneColumns; ++column) {
                const unsigned address = row * c.row_bytes + (c.chained ? 4 * column : column);
                const Rgb colour = capture.picture.colours[replay.planes[plane][address]];
                ASSERT_EQ(At(capture.image, xray::PlanesPanel.x + left + column,
                             xray::PlanesPanel.y + row),
                          colour)
                    << "plane " << plane << " row " << row << " column " << column;
                const bool written = replay.written.contains({plane, address});
                written_bytes += written;
                // Unwritten bytes: a hatch, every third diagonal light.
                const Rgb hatch =
                    (left + column + row) % 3 == 0 ? xray::UnwrittenLight : xray::UnwrittenDark;
                ASSERT_EQ(At(capture.image, xray::WrittenPanel.x + left + column,
                             xray::WrittenPanel.y + row),
                          written ? colour : hatch);
            }
        }
    }
    EXPECT_GT(written_bytes, 0u);

    // The swatch: each entry of the DAC, its edge white where it was written.
    for (unsigned entry = 0; entry < 256; ++entry) {
        const unsigned left = xray::PalettePanel.x + (entry % 16) * xray::SwatchCell;
        const unsigned top = xray::PalettePanel.y + (entry / 16) * xray::SwatchCell;
        EXPECT_EQ(At(capture.image, left + 4, top + 4), Expanded(capture.dac[entry]));
        EXPECT_EQ(At(capture.image, left, top) == xray::WrittenMark, replay.written_entries[entry])
            << entry;
    }

    // One dot a store of the frame, in the row its offset lands in.
    std::vector<unsigned> rows;
    for (size_t i = capture.frame_begin; i < capture.frame_end; ++i) {
        if (IsStore(capture.log.accesses[i].kind)) {
            rows.push_back((capture.log.accesses[i].address & 0xFFFF) / c.row_bytes);
        }
    }
    ASSERT_EQ(capture.dots.size(), rows.size());
    EXPECT_GT(rows.size(), 0u);
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(capture.dots[i].picture_row, rows[i]) << i;
    }

    // The beam: 800 dots a line at 25.175 MHz, 449 lines a frame, the
    // picture handed on at the start of retrace, line 412.
    const double line = 800.0 / 25.175e6;
    const double frame = 449 * line;
    for (unsigned x = 0; x < xray::BeamPanel.width; x += 3) {
        const double since_retrace = x * frame / xray::BeamPanel.width; // from a frame before
        const double since_start = std::fmod(412 * line + since_retrace, frame);
        const auto scan_line = static_cast<unsigned>(since_start / line);
        const unsigned y = scan_line * xray::BeamPanel.height / 449;
        EXPECT_EQ(At(capture.image_no_stores, xray::BeamPanel.x + x, xray::BeamPanel.y + y),
                  xray::BeamColour)
            << "column " << x << " line " << scan_line;
    }
}

INSTANTIATE_TEST_SUITE_P(Demos, XrayTest,
                         ::testing::Values(Case{runs::Program::Starfield, true, 320},
                                           Case{runs::Program::Plasma, false, 80}),
                         [](const auto& param_info) {
                             return std::string(runs::NameOf(param_info.param.program));
                         });

} // namespace
