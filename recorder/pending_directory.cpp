#include "recorder/pending_directory.hpp"

#include "process/output_paths.hpp"
#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace recorder {

namespace fs = std::filesystem;

namespace {

constexpr int FolderRemovalAttempts = 1000;

// Unlinks the pictures `folder` holds, numbered 1 to `count` as it is read;
// with `remove_folder`, then the index and the folder itself.
// Async-signal-safe: unlink and rmdir only.
void RemoveNumberedFiles(const char* folder, const std::atomic<unsigned>& count, bool remove_folder)
{
    char path[PATH_MAX];
    char name[16];
    unsigned removed = 0;
    // The encoding thread goes on writing pictures while this runs: once
    // the folder is gone it can write no more, so the pictures are removed
    // until it goes.
    for (int attempt = 0; attempt < FolderRemovalAttempts; ++attempt) {
        const unsigned counted = count.load(std::memory_order_acquire);
        for (unsigned number = removed + 1; number <= counted; ++number) {
            if (process::JoinPath(folder, FormatPictureName(number, name), path)) {
                unlink(path);
            }
        }
        // The last one counted may have been created only since.
        removed = counted > 0 ? counted - 1 : 0;
        if (!remove_folder) {
            return; // the output folder: an index there is not this recording's yet
        }
        if (process::JoinPath(folder, IndexFileName, path)) {
            unlink(path);
        }
        if (rmdir(folder) == 0 || errno != ENOTEMPTY) {
            return;
        }
    }
}

} // namespace

char* FormatPictureName(unsigned number, char (&out)[16])
{
    constexpr unsigned Digits = 6;
    char digits[12];
    unsigned length = 0;
    do {
        digits[length++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    size_t at = 0;
    for (unsigned pad = length; pad < Digits; ++pad) {
        out[at++] = '0';
    }
    while (length > 0) {
        out[at++] = digits[--length];
    }
    std::memcpy(out + at, ".png", 5);
    return out;
}

PendingDirectory::PendingDirectory(fs::path target) : target_(std::move(target))
{
    process::RefuseLink(target_);
    std::error_code error;
    if (fs::exists(target_, error)) {
        if (!fs::is_directory(target_, error) || !fs::is_empty(target_, error)) {
            throw RecordError(Printable(target_.string()) +
                              " is not an empty folder: name a new or empty one");
        }
        inside_ = true;
        temporary_ = target_ / process::HiddenName(target_.filename().string(), target_);
    } else {
        temporary_ = process::TemporaryBeside(target_);
        process::RequireFolderOf(temporary_, target_);
    }
    // Held before the folder exists, so that a signal in between finds it.
    undo_.Hold(RemoveOnFatalSignal, this);
    if (mkdir(temporary_.c_str(), 0777) != 0) {
        undo_.Drop();
        process::ThrowCannotWrite(target_);
    }
}

PendingDirectory::~PendingDirectory()
{
    if (committed_) {
        return;
    }
    std::error_code ignored;
    if (inside_) {
        // Only what this recording put there: the folder was empty.
        char name[16];
        for (unsigned number = 1; number <= moved_; ++number) {
            fs::remove(target_ / FormatPictureName(number, name), ignored);
        }
    }
    fs::remove_all(temporary_, ignored);
}

void PendingDirectory::RemoveOnFatalSignal(const void* self)
{
    const auto& directory = *static_cast<const PendingDirectory*>(self);
    // Those moved into the user's folder already: only they, not the folder.
    RemoveNumberedFiles(directory.target_.c_str(), directory.moved_, false);
    RemoveNumberedFiles(directory.temporary_.c_str(), directory.pictures_, true);
}

fs::path PendingDirectory::NextPicture(std::string& name)
{
    char formatted[16];
    name = FormatPictureName(pictures_ + 1, formatted);
    // Counted before the file exists, so that a handler removes it too.
    pictures_.fetch_add(1, std::memory_order_release);
    return temporary_ / name;
}

fs::path PendingDirectory::Index() const
{
    return temporary_ / IndexFileName;
}

void PendingDirectory::Commit()
{
    process::PutInPlace(target_, [this] {
        if (inside_) {
            MoveInto();
        } else if (!process::MoveWithoutReplacing(temporary_, target_)) {
            process::ThrowCannotMove(target_);
        }
        committed_ = true;
        undo_.Drop();
    });
}

void PendingDirectory::MoveInto()
{
    char name[16];
    for (unsigned number = 1; number <= pictures_; ++number) {
        FormatPictureName(number, name);
        if (!process::MoveWithoutReplacing(temporary_ / name, target_ / name)) {
            process::ThrowCannotMove(target_ / name);
        }
        moved_.fetch_add(1, std::memory_order_release);
    }
    // The index last: a folder with its index is a whole recording, and
    // the hidden folder, empty now, goes.
    if (!process::MoveWithoutReplacing(Index(), target_ / IndexFileName)) {
        process::ThrowCannotMove(target_ / IndexFileName);
    }
    rmdir(temporary_.c_str());
}

} // namespace recorder
