// S in the window, pressed quickly again and again, running and paused:
// every press saves the adapter's state in a folder of its own or says on
// standard error why it could not, however many come within one picture.
#include "tests/host/screens/xvfb/panel_presses.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/wait.hpp"
#include "tests/support/x_server.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace window_test {
namespace {

const std::string Starfield = PathOf(runs::Program::Starfield);

constexpr size_t PressesEachTime = 8;

// The lines standard error holds about saves: each names its folder, or
// says why nothing was saved.
struct SaveLines
{
    std::vector<std::string> saved_in;
    std::vector<std::string> refused;
};

SaveLines ReadSaveLines(const std::filesystem::path& errors)
{
    SaveLines lines;
    std::istringstream text(ReadFile(errors.string()));
    const std::string saved = "starfield: saved the adapter's state at picture ";
    for (std::string line; std::getline(text, line);) {
        if (line.rfind(saved, 0) == 0) {
            lines.saved_in.push_back(line.substr(line.rfind(" in ") + 4));
        } else if (line.find("save") != std::string::npos) {
            lines.refused.push_back(line);
        }
    }
    return lines;
}

size_t SaveLineCount(const std::filesystem::path& errors)
{
    const SaveLines lines = ReadSaveLines(errors);
    return lines.saved_in.size() + lines.refused.size();
}

using WindowSave = NeedsPanelKeys;

TEST_F(WindowSave, EveryQuickPressSavesAFolderOfItsOwnOrSaysWhy)
{
    XServer server(1280, 1024);
    ASSERT_TRUE(server.Running());
    const std::filesystem::path folder = std::filesystem::path(OUTPUT_DIR) / "window_save";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path errors = folder / "stderr.txt";
    ChildProcess program({"env", "-C", folder.string(), Starfield}, server.Environment(),
                         errors.string());
    ASSERT_TRUE(WaitFor(server, Lit)) << "starfield showed no window";

    // 6 ms from one press to the next, two or three within a picture's
    // time (xdotool splits the delay: 3 ms from a press to its release and
    // from the release to the next press); closer still, the window takes
    // them for a held key's repeats, which save nothing.
    const std::vector<std::string> presses(PressesEachTime, "s");
    // Paused: all of them while the window waits at one picture.
    Press(server, "space");
    ASSERT_TRUE(WaitForStill(server)) << "Space did not pause";
    Press(server, presses, "starfield", 6);
    EXPECT_TRUE(
        testing_support::WaitUntil([&] { return SaveLineCount(errors) >= PressesEachTime; }, 10s))
        << "paused: " << SaveLineCount(errors) << " lines for " << PressesEachTime << " presses";

    // Running.
    Press(server, "space");
    Press(server, presses, "starfield", 6);
    EXPECT_TRUE(testing_support::WaitUntil(
        [&] { return SaveLineCount(errors) >= 2 * PressesEachTime; }, 10s))
        << "running: " << SaveLineCount(errors) << " lines for " << 2 * PressesEachTime
        << " presses in all";

    ASSERT_TRUE(server.Close("starfield"));
    ASSERT_TRUE(program.WaitExit(30s));
    const SaveLines lines = ReadSaveLines(errors);
    EXPECT_EQ(lines.saved_in.size() + lines.refused.size(), 2u * PressesEachTime)
        << ReadFile(errors.string());
    // Each save a folder of its own, all of them there.
    const std::set<std::string> names(lines.saved_in.begin(), lines.saved_in.end());
    EXPECT_EQ(names.size(), lines.saved_in.size());
    for (const std::string& name : names) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name / "planes.bin")) << name;
    }
    // At graphics pictures nothing stands in the way of a save.
    EXPECT_TRUE(lines.refused.empty()) << ReadFile(errors.string());
}

} // namespace
} // namespace window_test
