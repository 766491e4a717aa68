// The page's screen: every picture the adapter finishes goes to the page's
// JavaScript, graphics as RGBA pixels and text as cells with their colours
// and the cursor. The page keeps only the latest and shows it at its own
// animation frames, so the browser's refresh rate never paces the machine.
// The front panel's keys and buttons reach it too: with the X-ray on it
// hands on the X-ray (and the registers as text) instead of the picture;
// paused, the run waits in the picture's hand-over, giving the browser the
// thread.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "emulator/screen.hpp"
#include "host/front_panel.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace web {

class PageScreen final : public emulator::Screen
{
  public:
    void Present(const emulator::Frame& frame) override;
    emulator::AdapterWatch* Watch() override { return &watch_; }

    void Press(host::PanelKey key);
    // Told how long each pause lasted (milliseconds), once it is over.
    void WhenResumed(std::function<void(double)> skip) { skip_ = std::move(skip); }

  private:
    void Show(const emulator::Frame& frame);
    void PresentGraphics(const emulator::Frame& frame);
    void PresentText(const emulator::Frame& frame);

    std::vector<uint8_t> rgba_;    // width x height x 4
    std::vector<uint8_t> cells_;   // character, attribute; row by row
    std::vector<uint8_t> colours_; // the 16 attribute colours, red green blue
    host::FrontPanel panel_;
    bool redraw_ = false;
    emulator::AdapterWatch watch_;
    emulator::Frame xray_;
    std::function<void(double)> skip_;
};

// The screen of the run under way, for the page's keys; none between runs.
PageScreen* CurrentPageScreen();
void SetCurrentPageScreen(PageScreen* screen);

} // namespace web
