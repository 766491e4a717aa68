#include "host/screens/window_screen.hpp"

#include "host/screens/display_connection.hpp"
#include "host/screens/window_canvas.hpp"
#include "host/screens/window_keys.hpp"
#include "host/screens/window_video_driver.hpp"
#include "host/state_saving.hpp"
#include "presentation/window_geometry.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

namespace {

using console::PanelKey;

// While paused the window waits for its events this long at most, so that a
// stop asked from outside is seen.
constexpr int PausedWaitMilliseconds = 250;

// Waits look at the window's events at most this often (milliseconds).
constexpr Uint64 EventPumpInterval = 10;

using emulator::Frame;

class WindowScreen final : public console::Outlet
{
  public:
    explicit WindowScreen(emulator::StopRequest& stop) : stop_(stop) {}
    WindowScreen(const WindowScreen&) = delete;
    WindowScreen& operator=(const WindowScreen&) = delete;

    ~WindowScreen() override
    {
        if (DisplayRefusedTheWindow()) {
            return; // the window is gone; the server would refuse its closing too
        }
        CloseWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    void ModeSet(uint8_t mode, bool text) override
    {
        (void)mode;
        if (!text && window_ == nullptr) {
            OpenWindow();
        }
    }

    void Show(const emulator::Frame& picture) override
    {
        PumpEvents();
        ShowPicture(picture, false);
    }

    // The X-ray is enlarged by whole numbers only: crisp lettering.
    void ShowXray(const emulator::Frame& xray, const emulator::AdapterView& view,
                  const std::vector<std::string>& probe) override
    {
        (void)view;
        (void)probe; // the X-ray shows it
        PumpEvents();
        ShowPicture(xray, true);
    }

    bool ShowsXray() const override { return true; }
    void SaveState(const emulator::AdapterView& view) override { host::SaveState(view); }
    void CannotSave(std::string_view reason) override
    {
        std::fprintf(stderr, "%s: cannot save the adapter's state: %.*s\n",
                     program_invocation_short_name, static_cast<int>(reason.size()), reason.data());
    }

    // Held at a picture, the window waits for its events, and draws the
    // picture again when the window asks for it.
    bool TakeInput(console::FrontPanel& panel, bool wait) override
    {
        if (wait) {
            WaitForEvent();
            if (redraw_ && shown_ != nullptr) {
                ShowPicture(*shown_, shown_whole_);
            }
        } else if (SDL_GetTicks64() - last_pump_ >= EventPumpInterval) {
            PumpEvents();
        }
        for (const TypedKey& key : presses_) {
            panel.Type(key.key, key.character, key.edit);
        }
        presses_.clear();
        panel.MovePointer(pointer_);
        if (click_) {
            panel.Click(*std::exchange(click_, std::nullopt));
        }
        return window_ != nullptr && !stop_.Requested();
    }

  private:
    void ShowPicture(const emulator::Frame& frame, bool whole_pixels)
    {
        redraw_ = false;
        shown_ = &frame;
        shown_whole_ = whole_pixels;
        if (window_ == nullptr || DisplayRefusedTheWindow()) {
            return;
        }
        if (frame.kind != emulator::Frame::Kind::Graphics || frame.width == 0 ||
            frame.height == 0) {
            canvas_->Blank();
            return;
        }
        canvas_->Draw(frame, whole_pixels);
    }

    void OpenWindow();
    void CloseWindow();
    bool PumpEvents();
    void WaitForEvent();
    void Handle(const SDL_Event& event);
    void PointerAt(int x, int y);
    void MouseButton(const SDL_MouseButtonEvent& button);
    void ToggleFullScreen();
    void EndRun();

    emulator::StopRequest& stop_;
    SDL_Window* window_ = nullptr;
    std::optional<WindowCanvas> canvas_; // while the window is open
    std::optional<int> x_connection_;    // the X server's, while the window is open on X11
    Uint64 last_pump_ = 0;
    // A key as pressed: the panel's key, or what it types in the what-if
    // line while that is open.
    struct TypedKey
    {
        std::optional<PanelKey> key;
        char character;
        console::EditKey edit;
    };
    std::vector<TypedKey> presses_;          // in order, not yet handed to the panel
    const emulator::Frame* shown_ = nullptr; // valid while the machine is held at it
    bool shown_whole_ = false;
    bool redraw_ = false;                        // the window asks for the picture again
    std::optional<presentation::Point> pointer_; // over the X-ray shown
    bool button_down_ = false;                   // the left button, pressed and not moved since
    std::optional<presentation::Point> click_;   // on the X-ray, not yet handed on
};

void WindowScreen::OpenWindow()
{
    SDL_Rect desktop{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const presentation::Size size = presentation::DefaultWindowSize(SizeOf(desktop.w, desktop.h));
    window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                               static_cast<int>(size.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
        // The run goes on without a picture rather than fail.
        CloseWindow();
        return;
    }
    canvas_.emplace(window_);
    x_connection_ = XConnectionOf(window_);
    PumpEvents();
}

void WindowScreen::CloseWindow()
{
    x_connection_.reset();
    canvas_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
}

// Whether any event came.
bool WindowScreen::PumpEvents()
{
    last_pump_ = SDL_GetTicks64();
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
        any = true;
    }
    return any;
}

// On X11 the wait is on the server's connection itself, and SDL is only
// asked for the events that came: SDL's own wait has every event that comes
// meanwhile send the window a wake-up message through a connection of its
// own, which the server may take after the window is destroyed (the run
// stepped past its end, the window closed), and the error it answers then
// ends the process at SDL's shutdown.
void WindowScreen::WaitForEvent()
{
    if (PumpEvents()) {
        return;
    }
    if (x_connection_) {
        pollfd server{*x_connection_, POLLIN, 0};
        poll(&server, 1, PausedWaitMilliseconds);
        PumpEvents();
        return;
    }
    SDL_Event event;
    if (window_ != nullptr && SDL_WaitEventTimeout(&event, PausedWaitMilliseconds) != 0) {
        Handle(event);
        PumpEvents();
    }
}

void WindowScreen::Handle(const SDL_Event& event)
{
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        EndRun();
    }
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        if (IsFullScreenKey(event.key.keysym)) {
            ToggleFullScreen();
        } else {
            const SDL_Keysym& key = event.key.keysym;
            presses_.push_back({PanelKeyOf(key), CharacterOf(key), EditKeyOf(key)});
        }
    }
    if (event.type == SDL_MOUSEMOTION) {
        button_down_ = false; // a drag probes only
        PointerAt(event.motion.x, event.motion.y);
    }
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        MouseButton(event.button);
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointer_.reset();
    }
    if (event.type == SDL_WINDOWEVENT) {
        // Any change of size or exposure: lay out and draw afresh.
        if (canvas_) {
            canvas_->Invalidate();
        }
        redraw_ = true;
    }
}

void WindowScreen::PointerAt(int x, int y)
{
    pointer_.reset();
    if (shown_whole_ && canvas_) {
        pointer_ = canvas_->PictureAt(x, y);
    }
}

// A press and release of the left button without movement between is a
// click on the X-ray: "stop at the next store here".
void WindowScreen::MouseButton(const SDL_MouseButtonEvent& button)
{
    if (button.button != SDL_BUTTON_LEFT) {
        return;
    }
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        button_down_ = true;
        return;
    }
    if (std::exchange(button_down_, false) && shown_whole_ && canvas_) {
        if (const std::optional<presentation::Point> point =
                canvas_->PictureAt(button.x, button.y)) {
            click_ = point;
        }
    }
}

void WindowScreen::ToggleFullScreen()
{
    // Full screen on the desktop as it is (no mode change): the picture is
    // letterboxed into it like into any window size.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return;
    }
    // The pointer would only hide a piece of the picture.
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    canvas_->Invalidate();
}

// The run ends at the machine's next pause; until then nothing is drawn.
void WindowScreen::EndRun()
{
    if (window_ == nullptr) {
        return;
    }
    CloseWindow();
    std::fprintf(stderr, "%s: the window was closed\n", program_invocation_short_name);
    stop_.Request(WindowClosedStatus);
}

} // namespace

std::unique_ptr<console::Outlet> OpenWindowScreen(emulator::StopRequest& stop)
{
    if (!StartRealVideoDriver(stop)) {
        return nullptr;
    }
    return std::make_unique<WindowScreen>(stop);
}

bool WindowScreenBuilt()
{
    return true;
}

} // namespace host
