// A private X server (Xvfb) for window tests, and what the tests do on it
// as a user would: find a program's window, take a screenshot of it, ask it
// to close.
#pragma once

#include "emulator/frame.hpp"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {
class ChildProcess;
}

namespace window_test {

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // row by row, three bytes a pixel
    const uint8_t* At(int x, int y) const
    {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    3];
    }
};

// The adapter's picture as the window would show it at one pixel to one.
Image ImageOf(const emulator::Frame& frame);

std::optional<Image> ReadPpm(const std::string& path);
bool WritePpm(const Image& image, const std::string& path);

using testing_support::ChildProcess;

class XServer
{
  public:
    // Starts Xvfb with one screen of the given size; Running() tells.
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return display_ != nullptr; }
    std::string Name() const { return ":" + std::to_string(number_); } // for DISPLAY

    // This process's environment for a program that is to find this server
    // as its display, whatever display or screen the tests were run with.
    std::vector<std::string> Environment() const;
    // Points this process at the server, for a window screen opened here.
    void UseHere() const;

    // The top-level window titled `title`, as a screenshot of what it
    // shows; empty when there is none.
    std::optional<Image> Screenshot(const std::string& title);
    // Asks the window to close, as a window manager's close button does.
    bool Close(const std::string& title);
    // Destroys the window from this client, as another program may.
    bool Destroy(const std::string& title);
    // Resizes the window, as a user dragging its corner does; false when
    // there is no such window yet.
    bool Resize(const std::string& title, int width, int height);
    // Ends the server at once, as a crash would: its clients lose their
    // connection. Running() is false afterwards.
    void Kill();

  private:
    unsigned long FindWindow(const std::string& title);

    std::unique_ptr<ChildProcess> server_;
    int number_ = -1;
    void* display_ = nullptr; // Display*
};

} // namespace window_test
