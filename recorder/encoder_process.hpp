// An outside encoder fed through a pipe on its standard input; what it says
// on standard error is kept, so that a failure can be told in one line.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

namespace recorder {

// Whether `program` is found on PATH.
bool FoundOnPath(const std::string& program);

class EncoderProcess
{
  public:
    // Starts `argv`; throws when it cannot be started.
    explicit EncoderProcess(const std::vector<std::string>& argv);
    // Stops an encoder still running and waits for it.
    ~EncoderProcess();
    EncoderProcess(const EncoderProcess&) = delete;
    EncoderProcess& operator=(const EncoderProcess&) = delete;

    // Writes to its input; false when it no longer reads.
    bool Feed(const void* bytes, size_t size);
    // Closes its input and waits for it to end; true when it ended with 0.
    // Only the first call waits.
    bool Finish();
    // The last line it wrote on standard error.
    std::string LastWords() const;

  private:
    pid_t pid_ = -1;
    std::FILE* input_ = nullptr;
    std::FILE* errors_ = nullptr; // an unnamed file
    bool succeeded_ = false;
};

} // namespace recorder
