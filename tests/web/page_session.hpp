// One session of the demo page in headless Chromium, driven by
// drive_page.mjs: the page loaded from disk, demos run one after the other,
// and what the page showed read back.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace browser_test {

// Why the browser tests cannot run here, or nothing when they can.
std::optional<std::string> MissingTool();

// Every program's name, in the registry's order: the demos of a session
// that runs them all.
std::vector<std::string> EveryProgram();

// Tests of the page, skipped where a tool they need is missing.
class PageTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        if (const auto missing = MissingTool()) {
            GTEST_SKIP() << "browser tests skipped: " << *missing;
        }
    }
};

class PageSession
{
  public:
    // Runs the session; `query` is the page URL's test switch, `demos` the
    // driver's demo words (NAME or NAME@SCREENSHOT_FRAME).
    PageSession(const std::string& name, const std::string& query,
                const std::vector<std::string>& demos, bool measure_stores = false);

    bool Succeeded() const { return succeeded_; }
    const std::string& Errors() const { return errors_; }

    // A report line's value; empty when absent.
    std::string Value(const std::string& key) const;
    double Number(const std::string& key) const;
    std::vector<std::string> ConsoleErrors() const;
    // Every report line whose key begins with `prefix`, the prefix cut off.
    std::map<std::string, std::string> ValuesUnder(const std::string& prefix) const;
    // The picture canvas's RGBA at retrace `number` of `demo`.
    std::vector<uint8_t> Capture(const std::string& demo, uint32_t number) const;
    // The RGBA the driver kept as DEMO.WHAT.rgba.
    std::vector<uint8_t> Capture(const std::string& demo, const std::string& what) const;
    std::string Screenshot(const std::string& demo) const;

  private:
    std::string out_dir_;
    bool succeeded_ = false;
    std::string errors_;
    std::multimap<std::string, std::string> report_;
};

} // namespace browser_test
