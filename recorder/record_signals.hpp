// Signals during a recording. Ctrl-C, SIGTERM and SIGHUP end it as the demos
// end: the run is asked to stop and unwinds, removing what it wrote, and
// record exits with 128 + the signal. Every other signal whose default is to
// end the process (Ctrl-\, an abort, a crash, SIGUSR1 and the rest) cannot
// wait for an unwinding: its handler ends the encoder, removes the pending
// output itself, with the calls a handler may make, and the process then
// dies by that signal. The pending outputs register here what a handler is
// to remove; registration keeps the paths in fixed buffers, so that the
// handler need not allocate.
#pragma once

#include "emulator/stop_request.hpp"

#include <atomic>
#include <span>
#include <sys/types.h>

namespace recorder {

class RecordSignals
{
  public:
    // Installs the handlers, leaving alone any signal that record was
    // started to ignore (nohup, a shell's trap '').
    explicit RecordSignals(emulator::StopRequest& stop);
    ~RecordSignals();
    RecordSignals(const RecordSignals&) = delete;
    RecordSignals& operator=(const RecordSignals&) = delete;
};

// Something a handler removes; each pending output holds one while it is
// pending. `Hold` copies the path (it must fit in PATH_MAX).
class SignalCleanup
{
  public:
    enum class Kind : uint8_t
    {
        File,          // unlink the path
        NumberedFiles, // unlink its pictures 1 to `count`; with the folder, its index too
        NamedFiles,    // unlink each of `names` in the folder, then the folder
    };

    SignalCleanup() = default;
    ~SignalCleanup() { Drop(); }
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;

    // `count` (kept by the caller) is read when the handler runs.
    // `names` (kept by the caller) for NamedFiles.
    void Hold(Kind kind, const char* path, const std::atomic<unsigned>* count = nullptr,
              bool remove_folder = false, std::span<const char* const> names = {});
    void HoldNamedFiles(const char* folder, std::span<const char* const> names);
    // Nothing to remove any more: committed, or removed as usual.
    void Drop();

  private:
    int slot_ = -1;
};

// The encoder process a handler ends first; 0 when there is none.
void HoldEncoder(pid_t pid);

// The picture file name for `number` (from 1) into `out`, "000001.png":
// written without allocating, so that a handler can use it. Returns `out`.
char* FormatPictureName(unsigned number, char (&out)[16]);

// The index file of a folder of pictures.
constexpr const char* IndexFileName = "index.tsv";

} // namespace recorder
