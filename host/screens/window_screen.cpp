#include "host/screens/window_screen.hpp"

#include "console/sharp_bilinear.hpp"
#include "console/window_geometry.hpp"
#include "host/screens/display_connection.hpp"
#include "host/screens/window_video_driver.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace host {

namespace {

// F11, or Enter with Alt, switches full screen on and off; the front panel
// has its keys. No other key does anything: the program reads none.
bool IsFullScreenKey(const SDL_Keysym& key)
{
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
}

using console::PanelKey;

std::optional<PanelKey> PanelKeyOf(const SDL_Keysym& key)
{
    switch (key.sym) {
    case SDLK_TAB:
        return PanelKey::ToggleXray;
    case SDLK_SPACE:
        return PanelKey::PauseResume;
    case SDLK_RIGHT:
    case SDLK_PERIOD:
        return PanelKey::Step;
    default:
        return std::nullopt;
    }
}

// While paused the window waits for its events this long at most, so that a
// stop asked from outside is seen.
constexpr int PausedWaitMilliseconds = 250;

// Waits look at the window's events at most this often (milliseconds).
constexpr Uint64 EventPumpInterval = 10;

// The window system counts pixels in signed ints, never negative ones.
console::Size SizeOf(int width, int height)
{
    return {static_cast<unsigned>(std::max(width, 0)), static_cast<unsigned>(std::max(height, 0))};
}

SDL_Rect ToSdl(const console::Rect& rect)
{
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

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
    void ShowXray(const emulator::Frame& xray, const emulator::AdapterView& view) override
    {
        (void)view;
        PumpEvents();
        ShowPicture(xray, true);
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
        for (const PanelKey key : presses_) {
            panel.Press(key);
        }
        presses_.clear();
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
            ShowBlank();
            return;
        }
        blank_shown_ = false;
        if (Layout({frame.width, frame.height}, whole_pixels)) {
            Draw(frame);
        }
    }

    void OpenWindow();
    void CloseWindow();
    void PumpEvents();
    void WaitForEvent();
    void Handle(const SDL_Event& event);
    void ToggleFullScreen();
    void ShowBlank();
    bool Layout(console::Size picture, bool whole_pixels);
    bool Draw(const emulator::Frame& frame);
    bool Update(const SDL_Rect* part = nullptr);
    void EndRun();

    emulator::StopRequest& stop_;
    SDL_Window* window_ = nullptr;
    // The window's own pixels, drawn on the CPU and handed to the display
    // server whole: the picture is scaled straight into them, so it is
    // written once a frame. Owned by the window, renewed when it resizes.
    SDL_Surface* surface_ = nullptr;
    // Where the window's pixels are not 0x00RRGGBB words: the picture is
    // scaled here and converted into the window by one blit.
    SDL_Surface* staging_ = nullptr;
    console::Size picture_size_;
    bool whole_pixels_ = false;
    console::Size window_size_;
    console::ScalePlan plan_;
    console::SharpBilinear scaler_;
    bool layout_stale_ = true;
    // The window's pixels hold nothing drawn for this layout yet: bars and
    // picture are drawn whole, after which only what changes is.
    bool drawn_whole_ = false;
    bool blank_shown_ = false;
    Uint64 last_pump_ = 0;
    std::vector<PanelKey> presses_;          // in order, not yet handed to the panel
    const emulator::Frame* shown_ = nullptr; // valid while the machine is held at it
    bool shown_whole_ = false;
    bool redraw_ = false; // the window asks for the picture again
};

void WindowScreen::OpenWindow()
{
    SDL_Rect desktop{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const console::Size size = console::DefaultWindowSize(SizeOf(desktop.w, desktop.h));
    window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                               static_cast<int>(size.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
        // The run goes on without a picture rather than fail.
        CloseWindow();
        return;
    }
    layout_stale_ = true;
    PumpEvents();
}

void WindowScreen::CloseWindow()
{
    if (staging_ != nullptr) {
        SDL_FreeSurface(staging_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    staging_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
}

void WindowScreen::PumpEvents()
{
    last_pump_ = SDL_GetTicks64();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
}

void WindowScreen::WaitForEvent()
{
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, PausedWaitMilliseconds) != 0) {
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
        } else if (const auto key = PanelKeyOf(event.key.keysym)) {
            presses_.push_back(*key);
        }
    }
    if (event.type == SDL_WINDOWEVENT) {
        // Any change of size or exposure: lay out and draw afresh.
        layout_stale_ = true;
        blank_shown_ = false;
        redraw_ = true;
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
    layout_stale_ = true;
    blank_shown_ = false;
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

// Hands the window's pixels to the display server: all of them, or only
// the part given.
bool WindowScreen::Update(const SDL_Rect* part)
{
    const int refused = part != nullptr ? SDL_UpdateWindowSurfaceRects(window_, part, 1)
                                        : SDL_UpdateWindowSurface(window_);
    if (refused != 0) {
        // The surface went stale (a resize not yet seen): fetch it again.
        layout_stale_ = true;
        return false;
    }
    return true;
}

void WindowScreen::ShowBlank()
{
    // Text modes show nothing here: their text went to the terminal.
    if (blank_shown_) {
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    // The picture drawn before is gone: the next one is laid out afresh.
    layout_stale_ = true;
    blank_shown_ = Update();
}

// The X-ray is enlarged by whole numbers only, centred: crisp lettering, and
// each pixel of the window one of the X-ray's, at the cost of a copy.
console::ScalePlan WholePixelPlan(console::Size picture, console::Size window)
{
    const unsigned times = std::min(window.width / picture.width, window.height / picture.height);
    if (times == 0) {
        return console::PlanScale(picture, window);
    }
    const console::Size size{picture.width * times, picture.height * times};
    return {{(window.width - size.width) / 2, (window.height - size.height) / 2, size.width,
             size.height},
            size,
            false};
}

bool WindowScreen::Layout(console::Size picture, bool whole_pixels)
{
    if (!layout_stale_ && picture == picture_size_ && whole_pixels == whole_pixels_) {
        return surface_ != nullptr;
    }
    layout_stale_ = false;
    drawn_whole_ = false;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr) {
        return false;
    }
    window_size_ = SizeOf(surface_->w, surface_->h);
    plan_ = whole_pixels ? WholePixelPlan(picture, window_size_)
                         : console::PlanScale(picture, window_size_);
    whole_pixels_ = whole_pixels;
    scaler_.Prepare(picture, plan_);
    picture_size_ = picture;
    const console::Size output = scaler_.Output();
    if (output.width == 0 || output.height == 0) {
        return false; // minimised: nothing to show
    }
    const bool direct = surface_->format->format == SDL_PIXELFORMAT_RGB888;
    if (staging_ != nullptr && (direct || SizeOf(staging_->w, staging_->h) != output)) {
        SDL_FreeSurface(staging_);
        staging_ = nullptr;
    }
    if (!direct && staging_ == nullptr) {
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(output.width),
                                                  static_cast<int>(output.height), 32,
                                                  SDL_PIXELFORMAT_RGB888);
        if (staging_ == nullptr) {
            surface_ = nullptr;
            return false;
        }
    }
    return true;
}

bool WindowScreen::Draw(const emulator::Frame& frame)
{
    const console::Rect& box = plan_.target;
    if (!drawn_whole_) {
        // Black bars round the picture, never under it: each pixel drawn once.
        const std::array<SDL_Rect, 4> bars{{
            ToSdl({0, 0, window_size_.width, box.y}),
            ToSdl({0, box.Bottom(), window_size_.width, window_size_.height - box.Bottom()}),
            ToSdl({0, box.y, box.x, box.height}),
            ToSdl({box.Right(), box.y, window_size_.width - box.Right(), box.height}),
        }};
        SDL_FillRects(surface_, bars.data(), static_cast<int>(bars.size()),
                      SDL_MapRGB(surface_->format, 0, 0, 0));
        scaler_.Forget();
    }

    // The scaler writes 0x00RRGGBB words, the window's own format or the
    // staging surface's.
    SDL_Surface* canvas = staging_ != nullptr ? staging_ : surface_;
    const auto left = static_cast<ptrdiff_t>(staging_ != nullptr ? 0u : box.x);
    const auto top = static_cast<ptrdiff_t>(staging_ != nullptr ? 0u : box.y);
    if (SDL_LockSurface(canvas) != 0) {
        return false;
    }
    auto* pixels = static_cast<std::byte*>(canvas->pixels) + top * canvas->pitch +
                   left * static_cast<ptrdiff_t>(sizeof(console::Xrgb));
    const bool drawn = scaler_.Draw(frame, pixels, canvas->pitch);
    SDL_UnlockSurface(canvas);
    if (!drawn) {
        scaler_.Forget();
        return false;
    }
    // Only what changed goes on to the window and to the display server.
    const console::Rect changed = scaler_.Changed();
    if (changed.width == 0) {
        return drawn_whole_ || Update();
    }
    if (staging_ != nullptr) {
        SDL_Rect from = ToSdl(changed);
        SDL_Rect to = ToSdl({box.x + changed.x, box.y + changed.y, changed.width, changed.height});
        SDL_BlitSurface(staging_, &from, surface_, &to);
    }
    if (!drawn_whole_) {
        drawn_whole_ = Update();
        return drawn_whole_;
    }
    const SDL_Rect part =
        ToSdl({box.x + changed.x, box.y + changed.y, changed.width, changed.height});
    return Update(&part);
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
