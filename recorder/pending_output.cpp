#include "recorder/pending_output.hpp"

#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace recorder {

namespace fs = std::filesystem;

void ThrowSystemError(const std::string& what)
{
    throw RecordError(what + ": " + std::strerror(errno));
}

fs::path TemporaryBeside(const fs::path& target)
{
    fs::path name = target.filename();
    if (name.empty()) {
        name = target.parent_path().filename();
    }
    const fs::path folder =
        target.filename().empty() ? target.parent_path().parent_path() : target.parent_path();
    return folder / ("." + name.string() + ".part-" + std::to_string(getpid()));
}

namespace {

// The folder a new entry `target` goes into, checked: it must exist.
void RequireFolderOf(const fs::path& temporary, const fs::path& target)
{
    const fs::path folder = temporary.parent_path().empty() ? "." : temporary.parent_path();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw RecordError("no folder " + Printable(folder.string()) + " to hold " +
                          Printable(target.string()) + ": create it first");
    }
}

// A link given as the output is refused rather than replaced by a file or
// followed to somewhere the user may not have meant.
void RefuseLink(const fs::path& target)
{
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        throw RecordError(Printable(target.string()) +
                          " is a symbolic link: name the file or folder itself");
    }
}

[[noreturn]] void CannotWrite(const fs::path& target)
{
    ThrowSystemError("cannot write " + Printable(target.string()));
}

} // namespace

PendingFile::PendingFile(fs::path target)
    : target_(std::move(target)), temporary_(TemporaryBeside(target_))
{
    RequireFolderOf(temporary_, target_);
    RefuseLink(target_);
    // Held before the file exists, so that a signal in between finds it.
    cleanup_.Hold(SignalCleanup::Kind::File, temporary_.c_str());
    const int descriptor = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        cleanup_.Drop();
        CannotWrite(target_);
    }
    stream_ = fdopen(descriptor, "wb");
    if (stream_ == nullptr) {
        close(descriptor);
        unlink(temporary_.c_str());
        cleanup_.Drop();
        CannotWrite(target_);
    }
}

PendingFile::~PendingFile()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    if (!committed_) {
        unlink(temporary_.c_str());
    }
}

void PendingFile::Write(const void* bytes, size_t size)
{
    if (std::fwrite(bytes, 1, size, stream_) != size) {
        CannotWrite(target_);
    }
}

void PendingFile::Close()
{
    if (stream_ == nullptr) {
        return;
    }
    const bool flushed = std::fflush(stream_) == 0 && fsync(fileno(stream_)) == 0;
    const int saved = errno;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!flushed || !closed) {
        errno = flushed ? errno : saved;
        CannotWrite(target_);
    }
}

void PendingFile::Commit()
{
    Close();
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        CannotWrite(target_);
    }
    committed_ = true;
    cleanup_.Drop();
}

PendingDirectory::PendingDirectory(fs::path target) : target_(std::move(target))
{
    RefuseLink(target_);
    std::error_code error;
    if (fs::exists(target_, error)) {
        if (!fs::is_directory(target_, error) || !fs::is_empty(target_, error)) {
            throw RecordError(Printable(target_.string()) +
                              " is not an empty folder: name a new or empty one");
        }
        inside_ = true;
        temporary_ = target_ / TemporaryBeside(target_ / "").filename();
    } else {
        temporary_ = TemporaryBeside(target_);
        RequireFolderOf(temporary_, target_);
    }
    cleanup_.Hold(SignalCleanup::Kind::NumberedFiles, temporary_.c_str(), &pictures_, true);
    if (mkdir(temporary_.c_str(), 0777) != 0) {
        cleanup_.Drop();
        CannotWrite(target_);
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

fs::path PendingDirectory::NextPicture(std::string& name)
{
    char formatted[16];
    name = FormatPictureName(pictures_ + 1, formatted);
    // Counted before the file exists, so that a handler removes it too.
    pictures_.fetch_add(1, std::memory_order_release);
    return temporary_ / name;
}

void PendingDirectory::Commit()
{
    if (inside_) {
        MoveInto();
    } else if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        CannotWrite(target_);
    }
    committed_ = true;
    cleanup_.Drop();
    moved_cleanup_.Drop();
}

void PendingDirectory::MoveInto()
{
    moved_cleanup_.Hold(SignalCleanup::Kind::NumberedFiles, target_.c_str(), &moved_, false);
    char name[16];
    for (unsigned number = 1; number <= pictures_; ++number) {
        FormatPictureName(number, name);
        if (std::rename((temporary_ / name).c_str(), (target_ / name).c_str()) != 0) {
            CannotWrite(target_ / name);
        }
        moved_.fetch_add(1, std::memory_order_release);
    }
    // The index last: a folder with its index is a whole recording, and
    // the hidden folder, empty now, goes.
    if (std::rename(Index().c_str(), (target_ / IndexFileName).c_str()) != 0) {
        CannotWrite(target_ / IndexFileName);
    }
    rmdir(temporary_.c_str());
}

} // namespace recorder
