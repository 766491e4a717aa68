// The output is a local file named exactly as typed, whatever the name holds:
// names ffmpeg would read as URLs, protocols or options, and names as long
// as the file system takes, each recorded where it was typed and read back,
// while a listener on the loopback hears nothing.
#include "tests/recorder/recording_support.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace recorder_test {
namespace {

namespace fs = std::filesystem;

// A TCP listener on 127.0.0.1 at a port of the system's choosing.
class LoopbackListener
{
  public:
    LoopbackListener()
    {
        socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ >= 0 && bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            listen(socket_, 16) == 0 &&
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~LoopbackListener() { close(socket_); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    unsigned Port() const { return port_; }
    // Whether anyone connected: the kernel queues a connection made even
    // though it was never accepted.
    bool Reached() const
    {
        const int connection = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            close(connection);
            return true;
        }
        return errno != EAGAIN && errno != EWOULDBLOCK;
    }

  private:
    int socket_ = -1;
    unsigned port_ = 0;
};

struct NameCase
{
    std::string typed;  // the output as typed, relative to the folder record runs in
    std::string folder; // made first, where the name needs one
};

// The codec and the number of frames ffprobe finds in `path`; empty when it
// reads no video there.
std::string Probe(const fs::path& path, const ScratchFolder& own)
{
    const std::string report = own / "probe.txt";
    const std::string command = "ffprobe -v error -count_frames -select_streams v:0 "
                                "-show_entries stream=codec_name,nb_read_frames -of csv=p=0 "
                                "'file:" +
                                path.string() + "' > '" + report + "' 2>&1";
    if (system(command.c_str()) != 0) {
        return {};
    }
    std::string said = ReadFile(report);
    while (!said.empty() && said.back() == '\n') {
        said.pop_back();
    }
    return said;
}

// Hidden names record wrote under, anywhere below `folder`.
std::vector<std::string> Leftovers(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().find(".part-") != std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

TEST(RecordNames, EachIsALocalFileNamedAsTyped)
{
    if (system("command -v ffprobe >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffmpeg is not installed (apt-get install ffmpeg)";
    }
    const LoopbackListener listener;
    ASSERT_NE(listener.Port(), 0u);
    const std::string port = std::to_string(listener.Port());
    ScratchFolder scratch;
    ScratchFolder own;
    const fs::path elsewhere = scratch.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    const std::string longest(250, 'n'); // with the extension, 255 bytes
    const NameCase cases[] = {
        {"2024-05-01T12:00.mp4", ""},
        {"clip:1.mp4", ""},
        {"take2:final.webm", ""},
        {"tcp://127.0.0.1:" + port + "/x.webm", "tcp:/127.0.0.1:" + port},
        {"http://127.0.0.1:" + port + "/x.mp4", "http:/127.0.0.1:" + port},
        {"file:" + elsewhere.string() + "/x.mp4", "file:" + elsewhere.string()},
        {"pipe:/x.webm", "pipe:"},
        {"-x.webm", ""},
        {longest + ".webm", ""},
        {longest + "nnnnn/", ""}, // a new folder of 255 bytes
    };
    const size_t pictures = AdapterPictures(runs::Program::Starfield, Noon,
                                            emulator::Screen::Scan::AsTheBeamShows, 0, 0.3)
                                .size();
    ASSERT_GT(pictures, 10u);
    for (const NameCase& name : cases) {
        if (!name.folder.empty()) {
            fs::create_directories(scratch.Path() / name.folder);
        }
        const Finished run = RunRecord({"starfield", "--time-of-day", "12:00:00.00", "--to", "0.3",
                                        "--scale", "2", "--", name.typed},
                                       std::nullopt, "cd '" + scratch.Path().string() + "' &&");
        const fs::path written = scratch.Path() / name.typed;
        ASSERT_EQ(run.status, 0) << name.typed << ": " << run.errors;
        EXPECT_EQ(run.errors, "") << name.typed;
        if (name.typed.ends_with("/")) {
            EXPECT_TRUE(fs::is_regular_file(written / "index.tsv")) << name.typed;
            continue;
        }
        ASSERT_TRUE(fs::is_regular_file(written)) << name.typed;
        const std::string codec = name.typed.ends_with(".mp4") ? "h264" : "vp9";
        EXPECT_EQ(Probe(written, own), codec + "," + std::to_string(pictures)) << name.typed;
    }
    EXPECT_FALSE(listener.Reached());
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(Leftovers(scratch.Path()), std::vector<std::string>{});
}

} // namespace
} // namespace recorder_test
