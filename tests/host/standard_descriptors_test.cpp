// Standard descriptors closed by whoever started the program: each comes
// back as /dev/null, so that no file opened later takes its place.
#include "host/standard_descriptors.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host {
namespace {

bool IsDevNull(int fd)
{
    struct stat shown
    {
    };
    struct stat null
    {
    };
    return fstat(fd, &shown) == 0 && stat("/dev/null", &null) == 0 &&
           shown.st_rdev == null.st_rdev && S_ISCHR(shown.st_mode);
}

// In a child: closes `closed`, keeps them open, then opens a file. The exit
// status says what went wrong (0: nothing).
int CheckInChild(std::initializer_list<int> closed)
{
    const pid_t child = fork();
    if (child == 0) {
        for (const int fd : closed) {
            close(fd);
        }
        host::KeepStandardDescriptorsOpen();
        for (const int fd : closed) {
            if (!IsDevNull(fd)) {
                _exit(10 + fd);
            }
        }
        const int opened = open("/dev/zero", O_RDONLY);
        _exit(opened > STDERR_FILENO ? 0 : 20);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardDescriptors, ClosedOnesAreReopenedOnDevNullBeforeAnyFile)
{
    EXPECT_EQ(CheckInChild({STDOUT_FILENO}), 0);
    EXPECT_EQ(CheckInChild({STDIN_FILENO, STDERR_FILENO}), 0);
    EXPECT_EQ(CheckInChild({STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}), 0);
}

} // namespace
} // namespace host
