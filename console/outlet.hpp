// Where the console's pictures go and where the front panel's presses come
// from: the window, the terminal, the page. An outlet draws what it is
// handed and maps its keys and buttons to panel presses; the console decides
// what it is handed (the picture or the X-ray) and when the machine waits.
// Every call has a default that does nothing.
#pragma once

#include "console/front_panel.hpp"
#include "emulator/adapter_watch.hpp"
#include "emulator/frame.hpp"
#include "emulator/screen.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

class Outlet
{
  public:
    virtual ~Outlet() = default;

    // The adapter's picture, a graphics or a text frame; valid until the
    // next Show or ShowXray, and while the machine is held at it.
    virtual void Show(const emulator::Frame& picture) { (void)picture; }

    // The X-ray of a graphics picture (800 x 600, to be enlarged by whole
    // numbers only), the view it was composed from and what the probe
    // says of the point under the pointer (the X-ray shows it too); all
    // valid as a picture handed to Show is.
    virtual void ShowXray(const emulator::Frame& xray, const emulator::AdapterView& view,
                          const std::vector<std::string>& probe)
    {
        (void)view;
        (void)probe;
        Show(xray);
    }

    // Whether the outlet can show the X-ray: the console then watches the
    // adapter's inside from the start, so that every picture kept has its
    // X-ray, its probe and its state to save.
    virtual bool ShowsXray() const { return false; }

    // The front panel's save: the adapter's state at the picture shown.
    // A failure is the outlet's to report; the run goes on.
    virtual void SaveState(const emulator::AdapterView& view) { (void)view; }
    // The front panel's save where the picture shown has no state kept
    // with it: why nothing is saved, for the outlet to say.
    virtual void CannotSave(std::string_view reason) { (void)reason; }

    // A word for the person from the front panel (a step back that found
    // no older picture kept): the X-ray's title says it too.
    virtual void Note(std::string_view note) { (void)note; }

    // As emulator::Screen's.
    virtual void ModeSet(uint8_t mode, bool text)
    {
        (void)mode;
        (void)text;
    }
    virtual emulator::Screen::Scan Pictures() const
    {
        return emulator::Screen::Scan::AsTheBeamShows;
    }

    // The one hook for input: presses that came in go to `panel`, and work
    // the outlet has pending (output the terminal has not taken yet, a
    // window to redraw) is done. With `wait` the machine is held at a
    // picture: the call returns once something happened, or after a short
    // while at most, so that a stop asked from outside is seen. Returns
    // false when no press can come through this outlet any more (the window
    // closed, the terminal given back): a held machine then goes on.
    virtual bool TakeInput(FrontPanel& panel, bool wait)
    {
        (void)panel;
        (void)wait;
        return false;
    }
};

// No picture at all: the machine spares itself the scan-out.
class NoOutlet final : public Outlet
{
  public:
    emulator::Screen::Scan Pictures() const override { return emulator::Screen::Scan::None; }
};

} // namespace console
