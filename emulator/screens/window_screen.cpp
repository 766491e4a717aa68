#include "emulator/screens/window_screen.hpp"

#include "emulator/screens/sharp_bilinear.hpp"
#include "emulator/screens/window_geometry.hpp"
#include "emulator/screens/window_snapshot.hpp"

#include <SDL.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace emulator {

namespace {

// Only drivers that show something on a desktop: SDL would otherwise fall
// back to its invisible offscreen and dummy drivers.
// Each is tried only where its server announces itself, so that a host
// without one stays quiet (the Wayland client library complains otherwise).
struct VideoDriver
{
    const char* name;
    const char* announced_by;
};
constexpr std::array<VideoDriver, 2> RealVideoDrivers{
    {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}}};

bool Announced(const VideoDriver& driver)
{
    const char* value = std::getenv(driver.announced_by);
    return value != nullptr && *value != '\0';
}

// Waits look at the window's events at most this often (milliseconds).
constexpr Uint64 EventPumpInterval = 10;

bool StartRealVideoDriver()
{
    // Ctrl-C keeps its default meaning: the run ends at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Pacing comes from the emulated beam, never from the host's vsync.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The picture is drawn on the CPU into the window's own buffer, which
    // the X11 driver hands over through shared memory and waits for. It
    // stays cheap this way on hosts whose OpenGL is itself a software
    // rasteriser (where it costs several times more and cannot keep 70
    // frames a second).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (const VideoDriver& driver : RealVideoDrivers) {
        if (!Announced(driver)) {
            continue;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.name, SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            continue;
        }
        const char* current = SDL_GetCurrentVideoDriver();
        if (current != nullptr && std::strcmp(current, driver.name) == 0) {
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Quit();
    return false;
}

class WindowScreen final : public Screen
{
  public:
    WindowScreen() = default;
    WindowScreen(const WindowScreen&) = delete;
    WindowScreen& operator=(const WindowScreen&) = delete;

    ~WindowScreen() override
    {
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

    void Present(const Frame& frame) override
    {
        PumpEvents();
        if (renderer_ == nullptr) {
            return;
        }
        if (frame.kind != Frame::Kind::Graphics || frame.width == 0 || frame.height == 0) {
            ShowBlank();
            return;
        }
        blank_shown_ = false;
        if (!Layout({static_cast<int>(frame.width), static_cast<int>(frame.height)})) {
            return;
        }
        Upload(frame);
        Compose();
        SDL_RenderPresent(renderer_);
        ++shown_;
        if (snapshot_.Wanted(shown_)) {
            snapshot_.TakeAndStop(frame);
        }
    }

    void Idle() override
    {
        if (SDL_GetTicks64() - last_pump_ >= EventPumpInterval) {
            PumpEvents();
        }
    }

  private:
    void OpenWindow();
    void CloseWindow();
    void PumpEvents();
    void ShowBlank();
    bool Layout(window::Size picture);
    void Upload(const Frame& frame);
    void Compose();
    [[noreturn]] void EndRun();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The picture already scaled to the letterbox, copied one to one: the
    // renderer's own scaling costs several times more.
    SDL_Texture* picture_ = nullptr;
    window::Size picture_size_;
    window::Size window_size_;
    window::Size texture_size_;
    window::ScalePlan plan_;
    window::SharpBilinear scaler_;
    bool layout_stale_ = true;
    bool blank_shown_ = false;
    Uint64 last_pump_ = 0;
    uint64_t shown_ = 0;
    window::Snapshot snapshot_;
};

void WindowScreen::OpenWindow()
{
    SDL_Rect desktop{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const window::Size size = window::DefaultWindowSize({desktop.w, desktop.h});
    window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ != nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        // The run goes on without a picture rather than fail.
        CloseWindow();
        return;
    }
    layout_stale_ = true;
    PumpEvents();
}

void WindowScreen::CloseWindow()
{
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    picture_ = nullptr;
    texture_size_ = {};
    renderer_ = nullptr;
    window_ = nullptr;
}

void WindowScreen::PumpEvents()
{
    last_pump_ = SDL_GetTicks64();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            EndRun();
        }
        if (event.type == SDL_WINDOWEVENT) {
            // Any change of size or exposure: lay out and draw afresh.
            layout_stale_ = true;
            blank_shown_ = false;
        }
    }
}

void WindowScreen::EndRun()
{
    CloseWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    std::fflush(nullptr);
    std::_Exit(WindowClosedStatus);
}

void WindowScreen::ShowBlank()
{
    // Text modes show nothing here: their text went to the terminal.
    if (blank_shown_) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    blank_shown_ = true;
}

bool WindowScreen::Layout(window::Size picture)
{
    if (!layout_stale_ && picture == picture_size_) {
        return picture_ != nullptr;
    }
    layout_stale_ = false;
    SDL_GetRendererOutputSize(renderer_, &window_size_.width, &window_size_.height);
    plan_ = window::PlanScale(picture, window_size_);
    if (picture != picture_size_ || plan_.target.width != texture_size_.width ||
        plan_.target.height != texture_size_.height) {
        scaler_.Prepare(picture, plan_);
        picture_size_ = picture;
    }
    const window::Size output = scaler_.Output();
    if (picture_ == nullptr || output != texture_size_) {
        if (picture_ != nullptr) {
            SDL_DestroyTexture(picture_);
            picture_ = nullptr;
        }
        texture_size_ = output;
        if (output.width == 0 || output.height == 0) {
            return false; // minimised: nothing to show
        }
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     output.width, output.height);
        if (picture_ == nullptr) {
            return false;
        }
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    }
    return true;
}

void WindowScreen::Upload(const Frame& frame)
{
    // The texture's rows are 0x00RRGGBB words, as the scaler writes them.
    static_assert(sizeof(window::Xrgb) == 4);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    scaler_.Draw(frame, static_cast<std::byte*>(pixels), pitch);
    SDL_UnlockTexture(picture_);
}

void WindowScreen::Compose()
{
    // Black bars round the picture, never under it: each pixel drawn once.
    const window::Rect& box = plan_.target;
    const std::array<SDL_Rect, 4> bars{{
        {0, 0, window_size_.width, box.y},
        {0, box.y + box.height, window_size_.width, window_size_.height - box.y - box.height},
        {0, box.y, box.x, box.height},
        {box.x + box.width, box.y, window_size_.width - box.x - box.width, box.height},
    }};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer_, bars.data(), static_cast<int>(bars.size()));
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_, picture_, nullptr, &target);
}

} // namespace

std::unique_ptr<Screen> OpenWindowScreen()
{
    if (!StartRealVideoDriver()) {
        return nullptr;
    }
    return std::make_unique<WindowScreen>();
}

} // namespace emulator
