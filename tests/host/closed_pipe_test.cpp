// A program's console output into a pipe nobody reads any more: the write
// fails, and the run goes on to exit code 0 instead of dying of SIGPIPE.
#include "display/pc.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ConsoleOutput, IntoAClosedPipeGoesUnnoticed)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As a program started with its output piped into a reader that quit.
        close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
        setenv("VGA_SCREEN", "none", 1);
        std::_Exit(pc::RunProgram([] {
            const char text[] = "\r\nCoded by TOBRIX ...\r\n";
            for (int i = 0; i < 3; ++i) {
                pc::WriteConsole(text, sizeof text - 1);
            }
            return 0;
        }));
    }
    close(ends[0]);
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
