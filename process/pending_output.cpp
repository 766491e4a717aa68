/*
 * Both classes build their output under a temporary name beside the target and move it into place
 * in Commit. The constructor checks the target and its folder, registers a removal step for a
 * fatal signal, and then creates the file or folder. Write fills it; Commit renames it with the
 * stopping signals held back and sets committed_, which tells the destructor to leave the result
 * alone. If anything throws before that, the destructor removes the temporary.
 */
#include "process/pending_output.hpp"

#include "process/output_paths.hpp"
#include "process/printable.hpp"
#include "process/reported_error.hpp"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace process {

namespace fs = std::filesystem;

namespace {

// `path` points into temporary_ itself, so that string must not change while the step is held.
void UnlinkOnFatalSignal(const void* path)
{
    unlink(static_cast<const char*>(path));
}

} // namespace

PendingFile::PendingFile(fs::path target)
    : target_(std::move(target)), temporary_(TemporaryBeside(target_))
{
    RequireFolderOf(temporary_, target_);
    RefuseToReplace(target_);
    // Held before the file exists, so that a signal in between finds it.
    undo_.Hold(UnlinkOnFatalSignal, temporary_.c_str());
    // O_EXCL makes open fail when the temporary name is already there, so an existing file is
    // neither truncated nor written to.
    const int descriptor = open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        undo_.Drop();
        ThrowCannotWrite(target_);
    }
    stream_ = fdopen(descriptor, "wb");
    // The destructor does not run when a constructor throws, so the descriptor and the file are
    // cleared up here.
    if (stream_ == nullptr) {
        close(descriptor);
        unlink(temporary_.c_str());
        undo_.Drop();
        ThrowCannotWrite(target_);
    }
}

// undo_ is the last member and so the first destroyed, after this body: the step stays held until
// the unlink is done and never outlives the path it points to.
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
        ThrowCannotWrite(target_);
    }
}

void PendingFile::Close()
{
    if (stream_ == nullptr) {
        return;
    }
    // fsync waits until the bytes are stored, so a full disk is reported here and not after the
    // rename.
    const bool flushed = std::fflush(stream_) == 0 && fsync(fileno(stream_)) == 0;
    // fclose may overwrite errno; the reason for a failed flush is kept for the message.
    const int saved = errno;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!flushed || !closed) {
        errno = flushed ? errno : saved;
        ThrowCannotWrite(target_);
    }
}

void PendingFile::Commit()
{
    // Done before PutInPlace, so that the wait for the disk does not happen with signals held
    // back.
    Close();
    PutInPlace(target_, [this] {
        // Something else may have taken the name since the start.
        RefuseToReplace(target_);
        if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
            ThrowCannotWrite(target_);
        }
        // A fatal signal between the rename and Drop unlinks the old temporary name, which is
        // gone, and leaves the target alone.
        committed_ = true;
        undo_.Drop();
    });
}

PendingFolder::PendingFolder(fs::path target, std::span<const char* const> names)
    : target_(std::move(target)), temporary_(TemporaryBeside(target_)), names_(names)
{
    RefuseLink(target_);
    std::error_code error;
    // A status that cannot be read counts as not existing here, which leaves an unreachable folder
    // to RequireFolderOf.
    if (fs::exists(fs::symlink_status(target_, error))) {
        throw ReportedError(PrintableName(target_.string()) + " exists: name a new folder");
    }
    RequireFolderOf(temporary_, target_);
    // Held before the folder exists, so that a signal in between finds it.
    undo_.Hold(RemoveOnFatalSignal, this);
    if (mkdir(temporary_.c_str(), 0777) != 0) {
        undo_.Drop();
        ThrowCannotWrite(target_);
    }
}

PendingFolder::~PendingFolder()
{
    if (!committed_) {
        std::error_code ignored;
        fs::remove_all(temporary_, ignored);
    }
}

// Async-signal-safe: unlink and rmdir only.
void PendingFolder::RemoveOnFatalSignal(const void* self)
{
    const auto& folder = *static_cast<const PendingFolder*>(self);
    char path[PATH_MAX];
    for (const char* name : folder.names_) {
        if (JoinPath(folder.temporary_.c_str(), name, path)) {
            unlink(path);
        }
    }
    // rmdir takes only an empty folder: a file written under a name outside names_ would keep it
    // in place.
    rmdir(folder.temporary_.c_str());
}

void PendingFolder::Write(const char* name,
                          const std::function<void(std::FILE*, const std::string&)>& write)
{
    const std::string shown = PrintableName((target_ / name).string());
    // The "x" makes a second Write of the same name fail instead of overwriting the first.
    std::FILE* stream = std::fopen((temporary_ / name).c_str(), "wbx");
    if (stream == nullptr) {
        ThrowSystemError("cannot write " + shown);
    }
    try {
        write(stream, shown);
    } catch (...) {
        std::fclose(stream);
        throw;
    }
    const bool flushed = std::fflush(stream) == 0 && fsync(fileno(stream)) == 0;
    const int saved = errno;
    // fclose comes first in the condition so that the stream is closed even after a failed flush.
    if (std::fclose(stream) != 0 || !flushed) {
        errno = flushed ? errno : saved;
        ThrowSystemError("cannot write " + shown);
    }
}

void PendingFolder::Write(const char* name, std::span<const uint8_t> bytes)
{
    Write(name, [bytes](std::FILE* stream, const std::string& shown) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
            ThrowSystemError("cannot write " + shown);
        }
    });
}

void PendingFolder::Commit()
{
    PutInPlace(target_, [this] {
        if (!MoveWithoutReplacing(temporary_, target_)) {
            ThrowCannotMove(target_);
        }
        committed_ = true;
        undo_.Drop();
    });
}

} // namespace process
