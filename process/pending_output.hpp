// Output that appears under the name the user gave only when it is whole:
// written under a hidden temporary name beside it, renamed into place at
// the end, and removed if anything fails first, if a stopping signal
// arrives before it is in place, or if a fatal signal ends the process.
#pragma once

#include "process/fatal_signals.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace process {

class PendingFile
{
  public:
    // Creates the temporary file beside `target`; throws when the folder is
    // missing or cannot be written, or `target` is a symbolic link or not a
    // regular file.
    explicit PendingFile(std::filesystem::path target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& Temporary() const { return temporary_; }
    const std::filesystem::path& Target() const { return target_; }
    // The open temporary file; null once closed.
    std::FILE* Stream() const { return stream_; }

    // Writes `size` bytes; throws naming the target on failure.
    void Write(const void* bytes, size_t size);
    // Closes the stream, reporting any failure to write; the file stays.
    void Close();
    // Closes the temporary and renames it to the target (PutInPlace).
    void Commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* stream_ = nullptr;
    bool committed_ = false;
    UndoOnFatalSignal undo_;
};

// A new folder of a fixed set of files: made beside the target under a
// hidden name, filled, and renamed into place, never over anything that
// took the name meanwhile.
class PendingFolder
{
  public:
    // `names` (kept by the caller): every file the folder may hold. Throws
    // when `target` exists or is a symbolic link, or the folder above is
    // missing or cannot be written.
    PendingFolder(std::filesystem::path target, std::span<const char* const> names);
    ~PendingFolder();
    PendingFolder(const PendingFolder&) = delete;
    PendingFolder& operator=(const PendingFolder&) = delete;

    const std::filesystem::path& Target() const { return target_; }
    // Writes the file `name` (one of the names) with `write`, which is
    // handed the open stream and the name to report; throws on failure.
    void Write(const char* name, const std::function<void(std::FILE*, const std::string&)>& write);
    // The same with the bytes the file holds.
    void Write(const char* name, std::span<const uint8_t> bytes);
    // Renames the folder into place (PutInPlace).
    void Commit();

  private:
    static void RemoveOnFatalSignal(const void* self);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::span<const char* const> names_;
    bool committed_ = false;
    UndoOnFatalSignal undo_;
};

} // namespace process
