// The front panel worked from outside, as a person works it: keys pressed in
// a program's window (xdotool), and waits for what the window then shows.
#pragma once

#include "tests/host/screens/xvfb/window_fixture.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/x_server.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace window_test {

using namespace std::chrono_literals;

// Skips where there is no Xvfb or no xdotool to press the keys.
class NeedsPanelKeys : public NeedsWindowScreen
{
  protected:
    void SetUp() override
    {
        NeedsWindowScreen::SetUp();
        if (!IsSkipped() && !OnPath("xdotool")) {
            GTEST_SKIP() << "xdotool is not installed";
        }
    }
};

// Presses `keys` (xdotool's names) one after another in the window titled
// `title`, given the focus first; `delay_ms` between two presses.
inline void Press(const XServer& server, const std::vector<std::string>& keys,
                  const std::string& title = "starfield", int delay_ms = 12)
{
    std::vector<std::string> argv{
        "xdotool", "search", "--name",  "^" + title + "$",       "windowfocus",
        "--sync",  "key",    "--delay", std::to_string(delay_ms)};
    argv.insert(argv.end(), keys.begin(), keys.end());
    testing_support::ChildProcess xdotool(argv, server.Environment());
    xdotool.WaitExit(10s);
}

inline void Press(const XServer& server, const std::string& key,
                  const std::string& title = "starfield")
{
    Press(server, std::vector<std::string>{key}, title);
}

// Whether anything in the picture is lit.
inline bool Lit(const Image& shot)
{
    return std::any_of(shot.rgb.begin(), shot.rgb.end(), [](uint8_t c) { return c != 0; });
}

// Waits for a screenshot that `wanted` accepts.
template <typename Wanted>
std::optional<Image> WaitFor(XServer& server, Wanted wanted, const std::string& title = "starfield")
{
    const auto give_up = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < give_up) {
        auto shot = server.Screenshot(title);
        if (shot && wanted(*shot)) {
            return shot;
        }
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

// Waits until the window shows the same picture in three screenshots a
// picture's time or more apart: the run stands still.
inline std::optional<Image> WaitForStill(XServer& server, const std::string& title = "starfield")
{
    std::optional<Image> before;
    int same = 0;
    return WaitFor(
        server,
        [&](const Image& shot) {
            same = before && before->rgb == shot.rgb ? same + 1 : 0;
            before = shot;
            return same >= 2;
        },
        title);
}

} // namespace window_test
