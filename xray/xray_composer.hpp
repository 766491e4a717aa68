// The X-ray: one picture of fixed layout made from what the adapter offers
// for each picture it hands on (emulator::AdapterView). The window, the
// page and the recordings all draw it with this one composer, so that they
// show the same pixels.
//
//   picture as the beam showed it | beam and stores strip | palette 16 x 16
//                                 | stores off the picture|
//   the four planes as the CRT    | the same, only bytes  | decoded and
//   controller reads them         | written since the     | raw registers
//                                 | last picture          |
//   the run's timeline                                    |
//   legend, or lines of text a caller gives               |
#pragma once

#include "emulator/adapter_watch.hpp"
#include "presentation/geometry.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xray {

using presentation::Point;
using presentation::Rect;
using presentation::Size;

constexpr unsigned Width = 800;
constexpr unsigned Height = 600;

constexpr unsigned LabelAbove = 11; // from a panel's label to the panel
constexpr Rect PicturePanel{4, 14, 320, 240};
// The strip: 225 rows for the 449 scan lines of the 200-row modes, so that
// each of its rows stands for one row of the picture, level with it.
constexpr Rect BeamPanel{336, 14, 320, 225};
// Stores past the picture's last row: time across as in the strip, the
// address past the picture's end down; tall enough to point at.
constexpr Rect OffPictureBand{BeamPanel.x, BeamPanel.Bottom() + 2, BeamPanel.width, 23};
constexpr unsigned SwatchCell = 8; // each DAC entry's square, its edge the mark
constexpr Rect PalettePanel{664, 14, 16 * SwatchCell, 16 * SwatchCell};
constexpr unsigned PlaneColumns = 80; // bytes of each plane a row shows
constexpr unsigned PlaneGap = 2;
constexpr unsigned PlaneRows = 240;
constexpr Rect PlanesPanel{4, 277, 4 * PlaneColumns + 3 * PlaneGap, PlaneRows};
constexpr Rect WrittenPanel{334, 277, 4 * PlaneColumns + 3 * PlaneGap, PlaneRows};
// The decoded registers, then the raw ones in hex.
constexpr Rect RegistersArea{664, PalettePanel.Bottom() + 6, Width - 664,
                             Height - PalettePanel.Bottom() - 6};
// Kept for the run's timeline, one column a picture; drawn by its owner.
constexpr Rect TimelinePanel{4, 520, 650, 30};
// The legend, or the lines given to Compose: room for 5 lines of 100
// characters and more.
constexpr Rect TextArea{4, 552, 656, Height - 552};

constexpr emulator::Rgb Background{24, 24, 32};
constexpr emulator::Rgb LabelColour{200, 200, 200};
constexpr emulator::Rgb DisplayArea{40, 40, 56};
constexpr emulator::Rgb RetraceShade{72, 72, 88};
constexpr emulator::Rgb BeamColour{80, 220, 80};
constexpr emulator::Rgb ThisPictureDot{255, 255, 255};
constexpr emulator::Rgb NextPictureDot{255, 80, 80};
constexpr emulator::Rgb WrittenMark{255, 255, 255};
// Bytes not written since the last picture: a dim diagonal hatch on the
// background, every third diagonal lighter, so that a written zero (black)
// stands apart. The X-ray's 256 colours are the adapter's 256 and a few of
// its own: the layout takes as few as it can.
constexpr emulator::Rgb UnwrittenDark = Background;
constexpr emulator::Rgb UnwrittenLight{62, 62, 76};
constexpr unsigned UnwrittenHatchPeriod = 3;

inline constexpr std::array LayoutColours{Background,     LabelColour, DisplayArea,
                                          RetraceShade,   BeamColour,  ThisPictureDot,
                                          NextPictureDot, WrittenMark, UnwrittenLight};

// A store as the strip shows it: its column (time) and row, the scan line
// that fetched the bytes it reached, the row of the picture it lands in,
// and whether the picture shows it (the row was fetched after the store).
// A store no row of the picture fetched is `off_picture`, with no scan
// line: its `y` is then a row of OffPictureBand, else a row of BeamPanel,
// and its row the one past the picture the scan-out would have reached it
// at.
struct StoreDot
{
    unsigned x;
    unsigned y;
    std::optional<unsigned> scan_line;
    unsigned picture_row;
    bool in_this_picture;
    bool off_picture;
};

// Where the strip places each store of one view, from the scan-out's record
// of the picture, looked up once for all the stores of the picture.
class StorePlacer
{
  public:
    explicit StorePlacer(const emulator::AdapterView& view);
    // Empty for a store outside the adapter's memory window.
    std::optional<StoreDot> Place(const emulator::StoreEvent& store) const;

  private:
    const emulator::AdapterView& view_;
    emulator::FetchIndex fetches_;
};

// The stores of the frame ending with this picture, in order; stores
// outside the adapter's memory window are left out.
std::vector<StoreDot> StoreDots(const emulator::AdapterView& view);

// When the frame ending with this picture began: the start of the retrace
// before it, a frame before a picture handed on at a retrace.
emulator::Picoseconds FrameBegan(const emulator::AdapterView& view);

// When the beam began scan line 0 of the frame this picture ends: the
// retrace's lines after the frame began.
emulator::Picoseconds DisplayBegan(const emulator::AdapterView& view);

// The scan line the beam is on at emulated `time`, counted from line 0, in
// the frame's timing.
unsigned BeamLineAt(const emulator::AdapterView& view, emulator::Picoseconds time);

// The strip's column for emulated `time` and its row for scan line `line`.
unsigned StripColumn(const emulator::AdapterView& view, emulator::Picoseconds time);
unsigned StripRow(const emulator::AdapterView& view, unsigned line);

class WhatIf;

// What the X-ray shows besides the adapter's view, as the console chose it;
// the defaults add nothing.
struct Choices
{
    // Changes to the registers whose picture is drawn in place of the
    // strip, the X-ray titled with them; none, or none asked for: the strip.
    const WhatIf* what_if = nullptr;
    // The whole frame as the CRT controller sets it, drawn in place of the
    // four planes.
    bool frame_diagram = false;
};

// The whole X-ray into `out`: a graphics picture of Width x Height palette
// indices and their colours (see XrayPalette), with the number and time of
// the view's picture, the legend in TextArea.
void Compose(const emulator::AdapterView& view, emulator::Frame& out);
// The same with `probe`'s lines in TextArea in place of the legend, when
// there are any.
void Compose(const emulator::AdapterView& view, const std::vector<std::string>& probe,
             emulator::Frame& out);
class RunTimeline;
// The same with the run's timeline up to this picture in TimelinePanel
// (RunXray keeps one).
// `note`, when not empty, follows the title (what the panel just could not
// do, say).
void Compose(const emulator::AdapterView& view, const std::vector<std::string>& probe,
             const RunTimeline& timeline, emulator::Frame& out, std::string_view note = {},
             const Choices& choices = {});

// Every line of text the last Compose draws for the same arguments, in the
// order drawn: what the X-ray's lettering must be able to draw.
std::vector<std::string> Lettering(const emulator::AdapterView& view,
                                   const std::vector<std::string>& probe,
                                   const RunTimeline& timeline);

} // namespace xray
