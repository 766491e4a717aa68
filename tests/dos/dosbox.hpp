// The DOS emulator (Debian's dosbox) run as the checks need it: a scratch
// folder mounted as drive C holding the programs, commands run from its
// start-up batch ending in EXIT, sound off, HOME pointed at the scratch
// folder so that no user configuration is read or written, and a time limit.
#pragma once

#include "tests/support/child_process.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dos_test {

bool DosboxInstalled();

struct DosboxSetup
{
    std::vector<std::string> programs; // .COM names, copied from the DOS build
    std::vector<std::string> commands; // run from C:, then EXIT
    // A fixed pace (about a fast 486's) rather than "max": emulated time,
    // and with it the DOS clock and the retrace, then does not depend on how
    // busy the host is; a host that cannot keep up only takes longer.
    std::string cycles = "fixed 100000";
};

// Batch lines that run `command` and leave "0" in `file` when it ended with
// exit code 0, "FAILED" otherwise: DOSBox itself always exits with 0.
std::vector<std::string> RecordingExitCode(const std::string& command, const std::string& file);

class Dosbox
{
  public:
    // Prepares an empty drive C in `scratch` (removed first) with the programs.
    Dosbox(const std::filesystem::path& scratch, const DosboxSetup& setup);

    // Runs to the end without a window; false when it overran `limit` (it is
    // then stopped).
    bool RunHeadless(std::chrono::seconds limit);

    // Starts it in a window on the X display `display`.
    std::unique_ptr<testing_support::ChildProcess> StartWindowed(const std::string& display);

    std::filesystem::path Drive() const { return scratch_ / "c"; }
    // The bytes of a file on drive C; empty when it is missing.
    std::string Read(const std::string& name) const;

  private:
    std::unique_ptr<testing_support::ChildProcess> Start(const std::vector<std::string>& env);

    std::filesystem::path scratch_;
};

} // namespace dos_test
