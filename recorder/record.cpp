#include "recorder/record.hpp"

#include "host/standard_host.hpp"
#include "recorder/options.hpp"
#include "recorder/progress.hpp"
#include "recorder/record_error.hpp"
#include "recorder/recording.hpp"
#include "recorder/xray_pictures.hpp"

#include <csignal>
#include <cstdio>
#include <memory>

namespace recorder {

namespace {

volatile std::sig_atomic_t Interrupted = 0;

void NoteInterrupt(int)
{
    Interrupted = 1;
}

// Ctrl-C ends the recording at the next picture, so that what was written
// can be removed, rather than at once.
class InterruptWatch
{
  public:
    InterruptWatch()
    {
        Interrupted = 0;
        struct sigaction action
        {
        };
        action.sa_handler = NoteInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_interrupt_);
        sigaction(SIGTERM, &action, &previous_terminate_);
    }
    ~InterruptWatch()
    {
        sigaction(SIGINT, &previous_interrupt_, nullptr);
        sigaction(SIGTERM, &previous_terminate_, nullptr);
    }
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    static void ThrowIfInterrupted()
    {
        if (Interrupted != 0) {
            throw RecordError("interrupted; nothing was written", InterruptedStatus);
        }
    }

  private:
    struct sigaction previous_interrupt_
    {
    };
    struct sigaction previous_terminate_
    {
    };
};

// Between the capture and the recording: stops at an interrupt, counts.
class WatchedSink final : public runs::PictureSink
{
  public:
    WatchedSink(runs::PictureSink& sink, Progress& progress) : sink_(sink), progress_(progress) {}
    void Take(const emulator::Frame& picture, bool last_of_mode) override
    {
        InterruptWatch::ThrowIfInterrupted();
        sink_.Take(picture, last_of_mode);
        progress_.Advance();
    }

  private:
    runs::PictureSink& sink_;
    Progress& progress_;
};

class CountingSink final : public runs::PictureSink
{
  public:
    void Take(const emulator::Frame&, bool) override { ++count; }
    uint64_t count = 0;
};

std::unique_ptr<Recording> MakeRecording(const Options& options)
{
    switch (options.format) {
    case OutputFormat::Png:
        return MakeLastPictureRecording(options.output, options.sizing);
    case OutputFormat::Folder:
        return MakePictureFolderRecording(options.output, options.sizing);
    case OutputFormat::Gif:
        return MakeGifRecording(options.output, options.sizing);
    case OutputFormat::Mp4:
        return MakeVideoRecording(options.output, VideoFormat::Mp4, options.sizing);
    case OutputFormat::WebM:
        return MakeVideoRecording(options.output, VideoFormat::WebM, options.sizing);
    }
    return nullptr;
}

int Run(const Options& options)
{
    pc::TimeOfDay time_of_day{};
    if (options.time_of_day) {
        time_of_day = *options.time_of_day;
    } else {
        time_of_day = host::StandardHost().TimeOfDay();
        if (options.program == runs::Program::Starfield) {
            std::fprintf(stderr,
                         "record: time of day %02u:%02u:%02u.%02u (--time-of-day repeats "
                         "this recording)\n",
                         time_of_day.hour, time_of_day.minute, time_of_day.second,
                         time_of_day.hundredths);
        }
    }
    const auto scan =
        options.settled ? emulator::Screen::Scan::Settled : emulator::Screen::Scan::AsTheBeamShows;
    const std::unique_ptr<Recording> recording = MakeRecording(options);
    InterruptWatch watch;
    Progress progress;
    if (progress.Shown()) {
        // A quick run first, only to count the pictures for the bar.
        CountingSink counting;
        runs::Capture count(counting, scan, options.span);
        runs::RunOnVirtualClock(options.program, count, time_of_day);
        progress.SetTotal(counting.count);
    }
    WatchedSink watched(*recording, progress);
    emulator::AdapterWatch adapter_watch;
    XrayPictures xray(adapter_watch, watched);
    runs::PictureSink& sink = options.xray ? static_cast<runs::PictureSink&>(xray) : watched;
    runs::Capture capture(sink, scan, options.span, options.xray ? &adapter_watch : nullptr);
    runs::RunOnVirtualClock(options.program, capture, time_of_day);
    if (capture.Failure()) {
        std::rethrow_exception(capture.Failure());
    }
    InterruptWatch::ThrowIfInterrupted();
    try {
        recording->Finish();
    } catch (const RecordError&) {
        InterruptWatch::ThrowIfInterrupted();
        throw;
    }
    return 0;
}

} // namespace

int Record(std::span<const char* const> arguments)
{
    try {
        const Options options = ParseOptions(arguments);
        if (options.help) {
            std::fputs(HelpText, stdout);
            return std::fflush(stdout) == 0 ? 0 : FailureStatus;
        }
        return Run(options);
    } catch (const RecordError& error) {
        std::fprintf(stderr, "record: %s\n", error.what());
        return error.Status();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "record: %s\n", error.what());
        return FailureStatus;
    }
}

} // namespace recorder
