#include "tests/recorder/recording_support.hpp"

#include "plasma/plasma.hpp"
#include "starfield/starfield.hpp"
#include "tests/support/virtual_pc.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace recorder_test {

namespace {

class PictureList final : public emulator::Screen
{
  public:
    PictureList(Scan scan, emulator::Picoseconds from, emulator::Picoseconds to,
                std::vector<Shown>& pictures)
        : scan_(scan), from_(from), to_(to), pictures_(pictures)
    {
    }
    void Present(const emulator::Frame& frame) override { Keep(frame, false); }
    void BeforeModeSet(const emulator::Frame& settled) override { Keep(settled, true); }
    Scan Pictures() const override { return scan_; }

  private:
    void Keep(const emulator::Frame& frame, bool last_of_mode)
    {
        if (frame.kind == emulator::Frame::Kind::Graphics && frame.time >= from_ &&
            frame.time <= to_) {
            pictures_.push_back({frame, last_of_mode});
        }
    }
    Scan scan_;
    emulator::Picoseconds from_;
    emulator::Picoseconds to_;
    std::vector<Shown>& pictures_;
};

emulator::Picoseconds FromSeconds(double seconds)
{
    return static_cast<emulator::Picoseconds>(seconds * 1e12 + 0.5);
}

} // namespace

std::vector<Shown> AdapterPictures(runs::Program program, pc::TimeOfDay time_of_day,
                                   emulator::Screen::Scan scan, double from_seconds,
                                   double to_seconds)
{
    std::vector<Shown> pictures;
    testing_support::VirtualPc::Setup setup;
    setup.screen = std::make_unique<PictureList>(scan, FromSeconds(from_seconds),
                                                 FromSeconds(to_seconds), pictures);
    setup.time_of_day = time_of_day;
    testing_support::VirtualPc pc(std::move(setup));
    program == runs::Program::Starfield ? starfield::Run() : plasma::Run();
    return pictures;
}

pid_t StartRecord(const std::vector<std::string>& arguments,
                  const std::optional<std::vector<std::string>>& environment,
                  const std::string& before_exec, std::FILE* errors)
{
    std::string command = before_exec + " exec \"$0\"";
    for (size_t i = 0; i < arguments.size(); ++i) {
        command += " \"$" + std::to_string(i + 1) + "\"";
    }
    std::vector<std::string> argv{"/bin/sh", "-c", command, RECORD_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables;
    if (environment) {
        variables = *environment;
    } else {
        for (char** variable = environ; *variable != nullptr; ++variable) {
            variables.emplace_back(*variable);
        }
    }
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& s : strings) {
            result.push_back(s.data());
        }
        result.push_back(nullptr);
        return result;
    };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors), 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", &actions, nullptr, pointers(argv).data(),
                    pointers(variables).data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string ReadAll(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    return text;
}

Finished RunRecord(const std::vector<std::string>& arguments,
                   const std::optional<std::vector<std::string>>& environment,
                   const std::string& before_exec)
{
    std::FILE* errors = std::tmpfile();
    const pid_t pid = StartRecord(arguments, environment, before_exec, errors);
    Finished finished;
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        finished.exited = WIFEXITED(status);
        finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    finished.errors = ReadAll(errors);
    std::fclose(errors);
    return finished;
}

std::optional<IndexedPng> ReadIndexedPng(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    IndexedPng image;
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_bit_depth(png, info) == 8) {
            image.width = png_get_image_width(png, info);
            image.height = png_get_image_height(png, info);
            png_colorp palette = nullptr;
            int entries = 0;
            png_get_PLTE(png, info, &palette, &entries);
            for (int i = 0; i < entries; ++i) {
                image.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
            }
            image.indices.resize(size_t{image.width} * image.height);
            std::vector<png_bytep> rows;
            for (unsigned y = 0; y < image.height; ++y) {
                rows.push_back(&image.indices[size_t{y} * image.width]);
            }
            png_read_image(png, rows.data());
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok ? std::optional(image) : std::nullopt;
}

ScratchFolder::ScratchFolder()
{
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("record_test." + std::to_string(getpid()) + "." + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace recorder_test
