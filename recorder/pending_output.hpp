// Output that appears under the name the user gave only when it is whole:
// written under a hidden temporary name, renamed into place at the end, and
// removed if anything fails first, or if a signal ends record.
#pragma once

#include "recorder/record_signals.hpp"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace recorder {

class PendingFile
{
  public:
    // Creates the temporary file beside `target`; throws when the folder is
    // missing or cannot be written, or `target` is a symbolic link.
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
    SignalCleanup cleanup_;
};

// A folder of numbered pictures and their index. A new folder is made
// beside the target under a hidden name and renamed into place; an existing
// empty folder is kept as it is (its owner, its mode, a mount point) and
// filled from a hidden folder inside it.
class PendingDirectory
{
  public:
    // Throws when `target` exists and is not an empty folder, is a symbolic
    // link, or the folder above a new one is missing or cannot be written.
    explicit PendingDirectory(std::filesystem::path target);
    ~PendingDirectory();
    PendingDirectory(const PendingDirectory&) = delete;
    PendingDirectory& operator=(const PendingDirectory&) = delete;

    const std::filesystem::path& Target() const { return target_; }
    // Where the next picture is to be written, and its name.
    std::filesystem::path NextPicture(std::string& name);
    // Where the index is to be written.
    std::filesystem::path Index() const { return temporary_ / IndexFileName; }
    // Moves the pictures and the index under the target.
    void Commit();

  private:
    void MoveInto();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool inside_ = false; // the target existed: the temporary is inside it
    std::atomic<unsigned> pictures_{0};
    std::atomic<unsigned> moved_{0};
    bool committed_ = false;
    SignalCleanup cleanup_;
    SignalCleanup moved_cleanup_;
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
    // Renames the folder into place.
    void Commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
    SignalCleanup cleanup_;
};

// `target`'s temporary twin: a hidden name in the same folder.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target);

} // namespace recorder
