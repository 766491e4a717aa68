#include "recorder/record.hpp"

#include "packaging/project_version.hpp"
#include "process/standard_host.hpp"
#include "recorder/encoding_thread.hpp"
#include "recorder/held_output.hpp"
#include "recorder/options.hpp"
#include "recorder/printable.hpp"
#include "recorder/progress.hpp"
#include "recorder/record_error.hpp"
#include "recorder/record_signals.hpp"
#include "recorder/recording.hpp"
#include "recorder/what_if_pictures.hpp"
#include "recorder/xray_pictures.hpp"
#include "runs/program_run.hpp"

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace recorder {

namespace {

std::unique_ptr<Recording> MakeRecording(const Options& options,
                                         const emulator::AdapterWatch& watch)
{
    switch (options.format) {
    case OutputFormat::Adapter:
        return MakeAdapterExportRecording(options.output, watch);
    case OutputFormat::Png:
        return MakeLastPictureRecording(options.output, options.sizing);
    case OutputFormat::Folder:
        return MakePictureFolderRecording(options.output, options.sizing);
    case OutputFormat::Gif:
        return MakeGifRecording(options.output, options.sizing,
                                runs::PicturePeriodOf(options.program));
    case OutputFormat::Mp4:
        return MakeVideoRecording(options.output, VideoFormat::Mp4, options.sizing);
    case OutputFormat::WebM:
        return MakeVideoRecording(options.output, VideoFormat::WebM, options.sizing);
    }
    return nullptr;
}

pc::TimeOfDay TimeOfDayFor(const Options& options)
{
    if (options.time_of_day) {
        return *options.time_of_day;
    }
    const pc::TimeOfDay time_of_day = process::StandardHost().TimeOfDay();
    if (runs::ReadsTimeOfDay(options.program)) {
        std::fprintf(stderr,
                     "record: time of day %02u:%02u:%02u.%02u (--time-of-day repeats "
                     "this recording)\n",
                     time_of_day.hour, time_of_day.minute, time_of_day.second,
                     time_of_day.hundredths);
    }
    return time_of_day;
}

// A run ended by Ctrl-C, SIGTERM or SIGHUP: what it wrote is gone by the
// time this is reported.
void ThrowIfSignalled(const emulator::StopRequest& stop)
{
    if (stop.Requested() && stop.Status() != RecordingFailedStatus) {
        throw RecordError("interrupted; nothing was written", stop.Status());
    }
}

// libpng allocates and frees its compressor's tables for every picture;
// returned to the system each time, that memory must be mapped and zeroed
// again, which cost more than the compression itself.
constexpr int KeptFreeMemory = 32 << 20;

int Run(const Options& options)
{
    mallopt(M_TRIM_THRESHOLD, KeptFreeMemory);
    mallopt(M_MMAP_THRESHOLD, KeptFreeMemory);
    const pc::TimeOfDay time_of_day = TimeOfDayFor(options);
    const auto scan =
        options.settled ? emulator::Screen::Scan::Settled : emulator::Screen::Scan::AsTheBeamShows;
    emulator::StopRequest stop;
    const RecordSignals signals(stop);
    // Watches the run for the X-ray and the export, which read the adapter
    // as it stands at each picture.
    emulator::AdapterWatch adapter_watch;
    const bool what_if = !options.what_if.empty();
    const bool watched = options.xray || options.format == OutputFormat::Adapter || what_if;
    const std::unique_ptr<Recording> recording = MakeRecording(options, adapter_watch);
    Progress progress(options.program, time_of_day, options.span);
    {
        EncodingThread encoding(*recording, stop, progress);
        // The X-ray is composed here; the encoding thread takes it as any
        // picture.
        XrayPictures xray(adapter_watch, encoding);
        // Under what-if changes only the last picture goes on, made again.
        WhatIfPictures changed(adapter_watch, options.what_if, options.xray, encoding);
        // Held with --stop-at, only the moment goes on.
        HeldOutput held(options, adapter_watch, *recording, encoding);
        runs::PictureSink& sink = options.stop_at ? static_cast<runs::PictureSink&>(held)
                                  : what_if       ? static_cast<runs::PictureSink&>(changed)
                                  : options.xray  ? static_cast<runs::PictureSink&>(xray)
                                                  : encoding;
        runs::Capture capture(sink, scan, options.span);
        const runs::RunParts parts{.stop = &stop, .watch = watched ? &adapter_watch : nullptr};
        runs::RunOnVirtualClock(options.program, capture, time_of_day,
                                options.stop_at ? held.Parts(parts) : parts);
        ThrowIfSignalled(stop);
        if (options.stop_at && !capture.Failure()) {
            held.RequireMet();
        }
        const std::string unchanged = what_if && !capture.Failure() ? changed.Finish() : "";
        encoding.Finish();
        if (capture.Failure()) {
            std::rethrow_exception(capture.Failure());
        }
        if (!unchanged.empty()) {
            throw RecordError(unchanged);
        }
    }
    progress.Clear();
    try {
        recording->Finish();
    } catch (const process::ReportedError&) {
        // A signal before the output was in place leaves none (a signal
        // after it no longer takes it away).
        ThrowIfSignalled(stop);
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
            std::fputs(HelpText().c_str(), stdout);
            return std::fflush(stdout) == 0 ? 0 : FailureStatus;
        }
        if (options.version) {
            std::printf("record %s\n", project::Version);
            return std::fflush(stdout) == 0 ? 0 : FailureStatus;
        }
        return Run(options);
    } catch (const RecordError& error) {
        std::fprintf(stderr, "record: %s\n", error.what());
        return error.Status();
    } catch (const process::ReportedError& error) {
        std::fprintf(stderr, "record: %s\n", error.what());
        return FailureStatus;
    } catch (const std::exception& error) {
        // Not made by record: it may quote a name as it stands.
        std::fprintf(stderr, "record: %s\n", Printable(error.what()).c_str());
        return FailureStatus;
    }
}

} // namespace recorder
