// Loaded into record by a test (LD_PRELOAD) in front of the C library's
// fsync: record's first fsync is the final write of its output (a PNG, a
// GIF, a video's file, an export's first file). There it makes the file
// PAUSE_AT_FSYNC names, so that the test knows, and waits until a signal's
// handler has run: a signal sent then reaches record before its output is
// in place, every time. Other programs (ffmpeg) go on as usual.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

bool Paused = false;

bool PausesHere()
{
    return !Paused && std::getenv("PAUSE_AT_FSYNC") != nullptr &&
           std::strcmp(program_invocation_short_name, "record") == 0;
}

} // namespace

extern "C" int fsync(int descriptor)
{
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (PausesHere()) {
        Paused = true;
        const int saved = errno;
        // Held from before the test is told until the wait, so that a
        // signal sent at once is not handled before the wait begins.
        sigset_t every;
        sigset_t before;
        sigfillset(&every);
        pthread_sigmask(SIG_BLOCK, &every, &before);
        close(open(std::getenv("PAUSE_AT_FSYNC"), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        // Returns once a handler has run.
        sigsuspend(&before);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        errno = saved;
    }
    return real(descriptor);
}
