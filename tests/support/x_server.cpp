/*
 * Starts Xvfb as a child process and acts on its windows over an Xlib connection of its own. The
 * constructor learns the display number through a pipe and connects. The calls that take a title
 * look the window up anew each time through FindWindow, so no window id is kept between them, and
 * they need Running() to be true. Pictures from the emulator, from PPM files and from screenshots
 * all end as the same packed RGB bytes, ready to be compared.
 */
#include "tests/support/x_server.hpp"

#include "tests/support/child_process.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace window_test {

namespace {

Display* Dpy(void* display)
{
    return static_cast<Display*>(display);
}

// Moves the mask down to bit 0 and the pixel by as many places: pixel 0x123456 with mask 0xFF00
// shifts by 8 and gives 0x34. The loop's test for zero keeps an empty mask from shifting for ever;
// it gives 0.
int Channel(unsigned long pixel, unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<int>((pixel >> shift) & mask);
}

} // namespace

Image ImageOf(const emulator::Frame& frame)
{
    Image image{static_cast<int>(frame.width), static_cast<int>(frame.height), {}};
    for (unsigned y = 0; y < frame.height; ++y) {
        for (unsigned x = 0; x < frame.width; ++x) {
            const emulator::Rgb colour = frame.PixelColour(x, y);
            image.rgb.insert(image.rgb.end(), {colour.red, colour.green, colour.blue});
        }
    }
    return image;
}

std::optional<Image> ReadPpm(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    Image image;
    int maximum = 0;
    file >> magic >> image.width >> image.height >> maximum;
    // Exactly one byte separates the maximum from the pixels. Skipping whitespace here would also
    // swallow pixel bytes such as 10 or 32. Header comments are not understood: a '#' fails the
    // number extraction and the file is refused.
    file.get();
    if (!file || magic != "P6" || maximum != 255 || image.width <= 0 || image.height <= 0) {
        return std::nullopt;
    }
    image.rgb.resize(static_cast<size_t>(image.width * image.height) * 3);
    file.read(reinterpret_cast<char*>(image.rgb.data()),
              static_cast<std::streamsize>(image.rgb.size()));
    // A file shorter than its header promises fails the read; bytes after the last pixel are
    // ignored.
    if (!file) {
        return std::nullopt;
    }
    return image;
}

bool WritePpm(const Image& image, const std::string& path)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    file.write(reinterpret_cast<const char*>(image.rgb.data()),
               static_cast<std::streamsize>(image.rgb.size()));
    return static_cast<bool>(file);
}

XServer::XServer(int width, int height)
{
    int ready[2];
    if (pipe(ready) != 0) {
        return;
    }
    // Xvfb writes its display number to the pipe once it accepts clients.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24",
                                 "-nolisten", "tcp"},
        testing_support::EnvironmentWithout({}));
    // The child has its own copy of the write end. Were this one left open, the read below would
    // never see the end of the pipe when Xvfb dies without reporting, and the constructor would
    // hang.
    close(ready[1]);
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ready[0]);
    // Returning here leaves `display_` null, which is how Running() reports the failure. With "99"
    // read, Name() becomes ":99".
    if (!server_->Started() || number.empty()) {
        return;
    }
    number_ = std::stoi(number);
    display_ = XOpenDisplay(Name().c_str());
}

std::vector<std::string> XServer::Environment() const
{
    return testing_support::EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "VGA_SCREEN"},
                                               {"DISPLAY=" + Name()});
}

// Changes the environment of the whole process, and the change outlasts this object.
void XServer::UseHere() const
{
    setenv("DISPLAY", Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
}

// The connection closes in the body, before the members go and `server_` kills Xvfb.
XServer::~XServer()
{
    if (display_ != nullptr) {
        XCloseDisplay(Dpy(display_));
    }
}

// The connection must close before the server dies: Xlib's default handler for a lost connection
// exits the process. The null pointer also keeps the destructor from closing it a second time.
void XServer::Kill()
{
    if (display_ != nullptr) {
        XCloseDisplay(Dpy(display_));
        display_ = nullptr;
    }
    if (server_ && server_->Started()) {
        kill(server_->Pid(), SIGKILL);
        server_->WaitExit(std::chrono::seconds(5));
    }
}

// Looks at the root's direct children only and returns the first match, or 0 for none. A window
// that has the title but is not viewable is passed over, so callers can poll until it is really
// shown.
unsigned long XServer::FindWindow(const std::string& title)
{
    Display* display = Dpy(display_);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(name);
        }
    }
    XFree(children);
    return found;
}

std::optional<Image> XServer::Screenshot(const std::string& title)
{
    const Window window = FindWindow(title);
    XWindowAttributes attributes{};
    if (window == 0 || XGetWindowAttributes(Dpy(display_), window, &attributes) == 0) {
        return std::nullopt;
    }
    // XGetImage refuses a window that is not viewable, which is why FindWindow's check matters
    // here too.
    XImage* shot = XGetImage(Dpy(display_), window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (shot == nullptr) {
        return std::nullopt;
    }
    Image image{attributes.width, attributes.height, {}};
    image.rgb.reserve(static_cast<size_t>(image.width * image.height) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            // The masks say where the server keeps each colour, so no fixed pixel layout is
            // assumed.
            image.rgb.push_back(static_cast<uint8_t>(Channel(pixel, shot->red_mask)));
            image.rgb.push_back(static_cast<uint8_t>(Channel(pixel, shot->green_mask)));
            image.rgb.push_back(static_cast<uint8_t>(Channel(pixel, shot->blue_mask)));
        }
    }
    XDestroyImage(shot);
    return image;
}

// True means the request was sent, not that the window has gone: the program decides what to do
// with the message.
bool XServer::Close(const std::string& title)
{
    Display* display = Dpy(display_);
    const Window window = FindWindow(title);
    if (window == 0) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Requests wait in Xlib's buffer; this sends them and returns once the server has processed
    // them.
    XSync(display, False);
    return true;
}

// Unlike Close(), the server removes the window without asking its program.
bool XServer::Destroy(const std::string& title)
{
    Display* display = Dpy(display_);
    const Window window = FindWindow(title);
    if (window == 0) {
        return false;
    }
    XDestroyWindow(display, window);
    XSync(display, False);
    return true;
}

bool XServer::Resize(const std::string& title, int width, int height)
{
    Display* display = Dpy(display_);
    const Window window = FindWindow(title);
    if (window == 0) {
        return false;
    }
    // Both sizes must be above zero, as the X server rejects a zero width or height.
    XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
    return true;
}

} // namespace window_test
