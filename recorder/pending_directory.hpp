// A folder of numbered pictures and their index that appears under the name
// the user gave only when it is whole (process/pending_output.hpp does the
// same for a file and for a folder of named files). A new folder is made
// beside the target under a hidden name and renamed into place; an
// existing empty folder is kept as it is (its owner, its mode, a mount
// point) and filled from a hidden folder inside it.
#pragma once

#include "process/fatal_signals.hpp"

#include <atomic>
#include <filesystem>
#include <string>

namespace recorder {

// The picture file name for `number` (from 1) into `out`, "000001.png":
// written without allocating, so that a signal handler can use it.
// Returns `out`.
char* FormatPictureName(unsigned number, char (&out)[16]);

// The index file of a folder of pictures.
constexpr const char* IndexFileName = "index.tsv";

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
    std::filesystem::path Index() const;
    // Moves the pictures and the index under the target (PutInPlace).
    void Commit();

  private:
    void MoveInto();
    static void RemoveOnFatalSignal(const void* self);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool inside_ = false; // the target existed: the temporary is inside it
    std::atomic<unsigned> pictures_{0};
    std::atomic<unsigned> moved_{0};
    bool committed_ = false;
    process::UndoOnFatalSignal undo_;
};

} // namespace recorder
