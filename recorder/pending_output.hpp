// Output that appears under the name the user gave only when it is whole:
// written under a hidden temporary name in the same folder, renamed into
// place at the end, and removed if anything fails first.
#pragma once

#include <cstdio>
#include <filesystem>

namespace recorder {

class PendingFile
{
  public:
    // Creates the temporary file beside `target`; throws when the folder is
    // missing or cannot be written.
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
    // Closes the temporary and renames it to the target.
    void Commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* stream_ = nullptr;
    bool committed_ = false;
};

class PendingDirectory
{
  public:
    // Creates the temporary folder beside `target`; throws when `target`
    // exists and is not an empty folder, or the folder above it is missing
    // or cannot be written.
    explicit PendingDirectory(std::filesystem::path target);
    ~PendingDirectory();
    PendingDirectory(const PendingDirectory&) = delete;
    PendingDirectory& operator=(const PendingDirectory&) = delete;

    const std::filesystem::path& Temporary() const { return temporary_; }
    const std::filesystem::path& Target() const { return target_; }
    // Renames the temporary folder to the target (over an empty one).
    void Commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

// `target`'s temporary twin: a hidden name in the same folder.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target);

} // namespace recorder
