/*
 * Answers the map, move and full-screen requests of the windows on one X display. The constructor
 * claims these requests on the root window and then hands the connection to a thread running
 * Manage(), which polls for events until the destructor sets stop_. Manage() alone keeps the old
 * places of windows in full screen, so the map needs no lock.
 */
#include "tests/host/screens/xvfb/full_screen_manager.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <map>

namespace window_test {

namespace {

constexpr long StateRemove = 0;
constexpr long StateAdd = 1;
constexpr long StateToggle = 2;

struct Place
{
    int x, y;
    unsigned width, height;
};

} // namespace

FullScreenManager::FullScreenManager(const std::string& display_name)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr) {
        return;
    }
    // With redirection selected, the server sends other clients' map and configure requests here
    // instead of carrying them out.
    XSelectInput(display, DefaultRootWindow(display),
                 SubstructureRedirectMask | SubstructureNotifyMask);
    // Waits until the server has handled the selection, so a window mapped after the constructor
    // returns is already redirected.
    XSync(display, False);
    display_ = display;
    thread_ = std::thread([this] { Manage(); });
}

FullScreenManager::~FullScreenManager()
{
    stop_ = true;
    // The thread uses the connection until it ends, so the join must come before the close.
    // Without a display no thread was started, and it is not joinable.
    if (thread_.joinable()) {
        thread_.join();
    }
    if (display_ != nullptr) {
        XCloseDisplay(static_cast<Display*>(display_));
    }
}

void FullScreenManager::Manage()
{
    Display* display = static_cast<Display*>(display_);
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom full_screen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    const auto screen_width = static_cast<unsigned>(DisplayWidth(display, 0));
    const auto screen_height = static_cast<unsigned>(DisplayHeight(display, 0));
    std::map<Window, Place> windowed; // windows in full screen, and their old place
    while (!stop_) {
        // XNextEvent would block on an empty queue and leave stop_ unread; polling notices it
        // after a sleep of about 5 ms.
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            XMapWindow(display, event.xmaprequest.window);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            // The order is that of XWindowChanges, with above as the sibling and detail as the
            // stacking mode; value_mask picks the fields that count.
            XWindowChanges changes{
                request.x,     request.y,     request.width, request.height, request.border_width,
                request.above, request.detail};
            XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask),
                             &changes);
        } else if (event.type == ClientMessage && event.xclient.message_type == state &&
                   static_cast<Atom>(event.xclient.data.l[1]) == full_screen) {
            const Window window = event.xclient.window;
            const long action = event.xclient.data.l[0];
            const bool is_full = windowed.count(window) != 0;
            // A toggle (2) on a windowed window gives true, on a full one false; an add on a full
            // one changes nothing below.
            const bool want_full = action == StateAdd || (action == StateToggle && !is_full);
            if (want_full && !is_full) {
                // Read before the move, which would overwrite the place to return to.
                XWindowAttributes attributes{};
                XGetWindowAttributes(display, window, &attributes);
                windowed[window] = {attributes.x, attributes.y,
                                    static_cast<unsigned>(attributes.width),
                                    static_cast<unsigned>(attributes.height)};
                XMoveResizeWindow(display, window, 0, 0, screen_width, screen_height);
                XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&full_screen), 1);
            } else if (action == StateRemove || (action == StateToggle && is_full)) {
                // A remove for a window not in the map moves nothing, but still empties its state
                // property.
                if (is_full) {
                    const Place place = windowed[window];
                    windowed.erase(window);
                    XMoveResizeWindow(display, window, place.x, place.y, place.width, place.height);
                }
                XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
            }
        }
        XFlush(display);
    }
}

} // namespace window_test
