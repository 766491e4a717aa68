#include "recorder/encoding_thread.hpp"

#include "process/signal_lists.hpp"
#include "process/signals_held.hpp"

namespace recorder {

namespace {

// Enough to ride over a slow picture (a PNG compressing, the pipe full) at
// 64 KB each.
constexpr size_t QueueSlots = 8;

// Signals from outside go to the thread that runs the emulated PC: the
// encoding thread is started with them blocked.
std::thread StartBlocked(EncodingThread* self, void (EncodingThread::*work)())
{
    const process::SignalsHeld outside(process::SignalsFromOutside);
    return std::thread(work, self);
}

} // namespace

EncodingThread::EncodingThread(Recording& recording, emulator::StopRequest& stop,
                               Progress& progress)
    : recording_(recording), stop_(stop), progress_(progress), queue_(QueueSlots),
      thread_(StartBlocked(this, &EncodingThread::Work))
{
}

EncodingThread::~EncodingThread()
{
    queue_.GiveUp();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void EncodingThread::Take(const emulator::Frame& picture, bool last_of_mode)
{
    // A false Put means the recording has failed: the stop asked for ends
    // the run at its next picture.
    if (const emulator::Frame* prepared = recording_.Prepare(picture, last_of_mode)) {
        queue_.Put(*prepared, last_of_mode);
    }
    progress_.Advance(picture.time);
}

void EncodingThread::Finish()
{
    queue_.Close();
    thread_.join();
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

void EncodingThread::Work()
{
    try {
        while (const PictureQueue::Entry* entry = queue_.Next()) {
            if (stop_.Requested()) {
                break;
            }
            recording_.Take(entry->frame, entry->last_of_mode);
            queue_.Done();
        }
    } catch (...) {
        failure_ = std::current_exception();
        stop_.Request(RecordingFailedStatus);
    }
    queue_.GiveUp();
}

} // namespace recorder
