// What a held X-ray adds to the strip: the frame's stores coloured by the
// function that made them, with the key of functions and colours in the
// text area (so that the starfield's erase and draw stand apart), and a
// small tick over the strip at the time of each port write, which the
// probe names.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "xray/xray_canvas.hpp"
#include "xray/xray_composer.hpp"

#include <string>
#include <vector>

namespace xray {

// The row of ticks just over the strip, one at each port write's time.
constexpr Rect PortMarks{BeamPanel.x, BeamPanel.y - 3, BeamPanel.width, 3};

// The functions that made the frame's stores, in the order of their first
// store, each with its colour (FunctionColours).
struct FunctionColour
{
    pc::SourceSite site;
    emulator::Rgb colour;
};
std::vector<FunctionColour> FunctionKey(const emulator::AdapterView& view);

// The colour of each store's function, looked up from the key.
class StoreColours
{
  public:
    explicit StoreColours(const emulator::AdapterView& view) : key_(FunctionKey(view)) {}
    emulator::Rgb Of(const emulator::StoreEvent& store) const;
    const std::vector<FunctionColour>& Key() const { return key_; }

  private:
    std::vector<FunctionColour> key_;
};

// The ticks of the frame's port writes over the strip.
void DrawPortMarks(const emulator::AdapterView& view, Canvas& canvas);

// The key from (x, y) on in the text area: a square of each colour and the
// function's name, as many to a line as fit, on two lines at most.
void DrawFunctionKey(const emulator::AdapterView& view, unsigned x, unsigned y, Canvas& canvas);

// The probe's lines for a tick of PortMarks under X-ray point (x, y): the
// port write, the register it reached, when and where in the program it
// was made; empty where no tick is within reach.
std::vector<std::string> ProbePortMark(const emulator::AdapterView& view, unsigned x, unsigned y);

// What port `port` is, "SEQUENCER REGISTER 02" where `index` names a
// register of an indexed block.
std::string PortName(const emulator::PortEvent& event);

} // namespace xray
