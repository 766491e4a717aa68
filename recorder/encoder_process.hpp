// An outside encoder fed through a pipe on its standard input, writing to a
// file record opened, handed over as its descriptor 3. What it says on
// standard error comes back through a second pipe, read while it is fed so
// that it never waits on a full pipe; its first few kilobytes are kept, so
// that a failure can be told in one line.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace recorder {

// Whether `program` is found on PATH.
bool FoundOnPath(const std::string& program);

// The encoder's own name for its output: the descriptor handed to it. The
// name the user gave never reaches the encoder, where it might be read as a
// URL or an option.
constexpr const char* EncoderOutputName = "file:/dev/fd/3";

class EncoderProcess
{
  public:
    // Starts `argv` with `output` as its descriptor 3; throws when it cannot
    // be started.
    EncoderProcess(const std::vector<std::string>& argv, int output);
    // Stops an encoder still running and waits for it.
    ~EncoderProcess();
    EncoderProcess(const EncoderProcess&) = delete;
    EncoderProcess& operator=(const EncoderProcess&) = delete;

    // Writes to its input; false when it no longer reads.
    bool Feed(const void* bytes, size_t size);
    // Closes its input, reads what it says to the end and waits for it to
    // end; true when it exited with 0. Only the first call waits.
    bool Finish();
    // The first line it wrote on standard error, the cause where later ones
    // tell what followed; empty when it said nothing.
    std::string FirstWords() const;

  private:
    // Keeps what it has said since, as far as it can be read now.
    void ReadErrors();

    pid_t pid_ = -1;
    int input_ = -1;
    int errors_ = -1;
    std::string said_; // the start of its standard error
    bool succeeded_ = false;
};

} // namespace recorder
