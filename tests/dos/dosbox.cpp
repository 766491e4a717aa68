/*
 * Prepares a scratch folder with drive C, a home folder and a generated dosbox.conf, then launches
 * dosbox on it as a child process. The constructor writes what Start later refers to by path, and
 * both ways of running go through Start, differing in the variable that selects the video output.
 * Results come back as files on drive C, fetched with Read.
 */
#include "dosbox.hpp"

#include "tests/support/files.hpp"

#include <fstream>
#include <sstream>

namespace dos_test {

namespace {

// DOS_PROGRAM_DIR is the DOS build's folder, given by the build.
const std::filesystem::path ProgramDir = DOS_PROGRAM_DIR;

std::string Configuration(const std::filesystem::path& drive, const DosboxSetup& setup)
{
    std::ostringstream text;
    text << "[sdl]\noutput=surface\nautolock=false\n"
         << "[dosbox]\nmachine=vgaonly\n"
         << "[cpu]\ncycles=" << setup.cycles << "\n"
         << "[mixer]\nnosound=true\n"
         << "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
         << "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\n"
         << "[autoexec]\nmount c " << drive.string() << "\nc:\n";
    for (const std::string& command : setup.commands) {
        text << command << "\n";
    }
    // The commands belong to [autoexec], so that section stays last; without this exit a headless
    // run would last until its limit.
    text << "exit\n";
    return text.str();
}

} // namespace

bool DosboxInstalled()
{
    return testing_support::OnPath("dosbox");
}

std::vector<std::string> RecordingExitCode(const std::string& command, const std::string& file)
{
    // IF ERRORLEVEL 1 holds for an exit code of 1 or more: code 3 writes FAILED, code 0 writes 0.
    return {command, "IF ERRORLEVEL 1 ECHO FAILED> " + file, "IF NOT ERRORLEVEL 1 ECHO 0> " + file};
}

Dosbox::Dosbox(const std::filesystem::path& scratch, const DosboxSetup& setup) : scratch_(scratch)
{
    // Clears old results too; copy_file below throws if its target already exists.
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(Drive());
    std::filesystem::create_directories(scratch_ / "home");
    for (const std::string& program : setup.programs) {
        std::filesystem::copy_file(ProgramDir / program, Drive() / program);
    }
    std::ofstream(scratch_ / "dosbox.conf") << Configuration(Drive(), setup);
}

std::unique_ptr<testing_support::ChildProcess> Dosbox::Start(const std::vector<std::string>& env)
{
    std::vector<std::string> extra = env;
    extra.push_back("HOME=" + (scratch_ / "home").string());
    extra.push_back("SDL_AUDIODRIVER=dummy");
    // The inherited values are dropped so that a headless run has no DISPLAY and a windowed one no
    // SDL_VIDEODRIVER.
    return std::make_unique<testing_support::ChildProcess>(
        std::vector<std::string>{"dosbox", "-conf", (scratch_ / "dosbox.conf").string()},
        testing_support::EnvironmentWithout({"DISPLAY", "HOME", "SDL_VIDEODRIVER"}, extra),
        (scratch_ / "dosbox.log").string());
}

bool Dosbox::RunHeadless(std::chrono::seconds limit)
{
    auto dosbox = Start({"SDL_VIDEODRIVER=dummy"});
    // A process that did not start also gives false; the exit code is ignored.
    return dosbox->Started() && dosbox->WaitExit(limit).has_value();
}

std::unique_ptr<testing_support::ChildProcess> Dosbox::StartWindowed(const std::string& display)
{
    return Start({"DISPLAY=" + display});
}

std::string Dosbox::Read(const std::string& name) const
{
    return testing_support::ReadFile((Drive() / name).string());
}

} // namespace dos_test
