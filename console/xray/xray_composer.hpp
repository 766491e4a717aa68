// The X-ray: one picture of fixed layout made from what the adapter offers
// for each picture it hands on (emulator::AdapterView). The window, the
// page and the recordings all draw it with this one composer, so that they
// show the same pixels.
//
//   picture as the beam showed it | beam and stores strip | palette 16 x 16
//   the four planes as the CRT    | the same, only bytes  | decoded
//   controller reads them         | written since the     | registers
//                                 | last picture          |
#pragma once

#include "console/geometry.hpp"
#include "emulator/adapter_watch.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace console::xray {

constexpr unsigned Width = 800;
constexpr unsigned Height = 600;

constexpr Rect PicturePanel{4, 16, 320, 240};
constexpr Rect BeamPanel{336, 16, 320, 240};
constexpr unsigned SwatchCell = 8; // each DAC entry's square, its edge the mark
constexpr Rect PalettePanel{664, 16, 16 * SwatchCell, 16 * SwatchCell};
constexpr unsigned PlaneColumns = 80; // bytes of each plane a row shows
constexpr unsigned PlaneGap = 2;
constexpr unsigned PlaneRows = 240;
constexpr Rect PlanesPanel{4, 280, 4 * PlaneColumns + 3 * PlaneGap, PlaneRows};
constexpr Rect WrittenPanel{334, 280, 4 * PlaneColumns + 3 * PlaneGap, PlaneRows};
constexpr unsigned RegistersX = 664;
constexpr unsigned RegistersY = 160;

constexpr emulator::Rgb Background{24, 24, 32};
constexpr emulator::Rgb LabelColour{200, 200, 200};
constexpr emulator::Rgb DisplayArea{40, 40, 56};
constexpr emulator::Rgb RetraceShade{72, 72, 88};
constexpr emulator::Rgb BeamColour{80, 220, 80};
constexpr emulator::Rgb ThisPictureDot{255, 255, 255};
constexpr emulator::Rgb NextPictureDot{255, 80, 80};
constexpr emulator::Rgb WrittenMark{255, 255, 255};
constexpr emulator::Rgb UnwrittenByte{0, 0, 0};

// A store as the strip shows it: its column (time) and row (scan line), the
// scan line that fetches the bytes it reached, the row of the picture it
// lands in, and whether the beam had yet to fetch that row, so that this
// picture shows it.
struct StoreDot
{
    unsigned x;
    unsigned y;
    unsigned scan_line;
    unsigned picture_row;
    bool in_this_picture;
};

// Where the strip places each store of one view: the CRT controller's
// layout worked out once, for all the stores of the picture.
class StorePlacer
{
  public:
    explicit StorePlacer(const emulator::AdapterView& view);
    // Empty for a store outside the adapter's memory window.
    std::optional<StoreDot> Place(const emulator::StoreEvent& store) const;

  private:
    const emulator::AdapterView& view_;
    unsigned row_bytes_;
    uint16_t start_;
    unsigned lines_per_row_;
    emulator::Picoseconds display_start_;
};

// The stores of the frame ending with this picture, in order; stores
// outside the adapter's memory window are left out.
std::vector<StoreDot> StoreDots(const emulator::AdapterView& view);

// When the frame ending with this picture began: the retrace before it.
emulator::Picoseconds FrameBegan(const emulator::AdapterView& view);

// The strip's column for emulated `time` and its row for scan line `line`.
unsigned StripColumn(const emulator::AdapterView& view, emulator::Picoseconds time);
unsigned StripRow(const emulator::AdapterView& view, unsigned line);

// The whole X-ray into `out`: a graphics picture of Width x Height palette
// indices and their colours (see XrayPalette), with the number and time of
// the view's picture.
void Compose(const emulator::AdapterView& view, emulator::Frame& out);
// The same with the probe's lines in place of the legend, where there are any.
void Compose(const emulator::AdapterView& view, const std::vector<std::string>& probe,
             emulator::Frame& out);

} // namespace console::xray
