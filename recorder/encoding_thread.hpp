// The recording on the second core: the sink the run hands its pictures
// to lets the recording prepare each (Recording::Prepare), copies it into a
// small queue, moves the progress bar and goes on; a thread of its own
// takes them from there into the recording (scaling, compressing, the pipe
// to the encoder). When the recording fails, the run is asked to stop, and
// Finish tells why.
#pragma once

#include "emulator/stop_request.hpp"
#include "recorder/picture_queue.hpp"
#include "recorder/progress.hpp"
#include "recorder/recording.hpp"

#include <exception>
#include <thread>

namespace recorder {

// Failed is the status a run stopped by its own recording's failure gets.
constexpr int RecordingFailedStatus = 1;

class EncodingThread final : public runs::PictureSink
{
  public:
    EncodingThread(Recording& recording, emulator::StopRequest& stop, Progress& progress);
    // Lets the thread go without finishing and waits for it.
    ~EncodingThread() override;
    EncodingThread(const EncodingThread&) = delete;
    EncodingThread& operator=(const EncodingThread&) = delete;

    void Take(const emulator::Frame& picture, bool last_of_mode) override;
    // After the run: waits until every picture is in the recording, then
    // throws what the recording threw, if it did.
    void Finish();

  private:
    void Work();

    Recording& recording_;
    emulator::StopRequest& stop_;
    Progress& progress_;
    PictureQueue queue_;
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace recorder
