// The page as the console's outlet: every picture the adapter finishes goes to the page's
// JavaScript, graphics as RGBA pixels and text as cells with their colours
// and the cursor. The page keeps only the latest and shows it at its own
// animation frames, so the browser's refresh rate never paces the machine.
// With the X-ray, the registers and the probe's lines go to the page as
// text beside it; the panel's save hands the adapter's state to the page,
// which offers it as a download. The
// front panel's keys and buttons reach the console's panel at once, from
// the page's events; held at a picture, the run waits for the next of them,
// giving the browser the thread.
#pragma once

#include "console/outlet.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace web {

class PageOutlet final : public console::Outlet
{
  public:
    void Show(const emulator::Frame& picture) override;
    void ShowXray(const emulator::Frame& xray, const emulator::AdapterView& view,
                  const std::vector<std::string>& probe) override;
    bool ShowsXray() const override { return true; }
    void SaveState(const emulator::AdapterView& view) override;
    bool TakeInput(console::FrontPanel& panel, bool wait) override;
    void Note(std::string_view note) override;

  private:
    void PresentGraphics(const emulator::Frame& frame);
    void PresentText(const emulator::Frame& frame);

    std::vector<uint8_t> rgba_;    // width x height x 4
    std::vector<uint8_t> cells_;   // character, attribute; row by row
    std::vector<uint8_t> colours_; // the 16 attribute colours, red green blue
};

// A graphics frame's pixels as the page's canvas takes them: red, green,
// blue and an opaque alpha, row by row, into `rgba` (its buffer reused).
void RgbaOf(const emulator::Frame& frame, std::vector<uint8_t>& rgba);

// The panel of the run under way, for the page's keys; none between runs.
console::FrontPanel* CurrentPanel();
void SetCurrentPanel(console::FrontPanel* panel);

} // namespace web
