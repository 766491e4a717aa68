// The least of a window manager, on a thread of its own: windows map and
// move as they ask, and a request for full screen (_NET_WM_STATE) is
// granted by giving the window the whole screen, and taken back by giving
// it its old place. Enough for a program's full-screen switch under Xvfb.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace window_test {

class FullScreenManager
{
  public:
    // Manages the screen of `display_name`; Running() tells whether it could.
    explicit FullScreenManager(const std::string& display_name);
    ~FullScreenManager();
    FullScreenManager(const FullScreenManager&) = delete;
    FullScreenManager& operator=(const FullScreenManager&) = delete;

    bool Running() const { return display_ != nullptr; }

  private:
    void Manage();

    void* display_ = nullptr; // Display*
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace window_test
