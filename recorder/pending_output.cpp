#include "recorder/pending_output.hpp"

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
        throw RecordError("no folder " + folder.string() + " to hold " + target.string() +
                          ": create it first");
    }
}

} // namespace

PendingFile::PendingFile(fs::path target)
    : target_(std::move(target)), temporary_(TemporaryBeside(target_))
{
    RequireFolderOf(temporary_, target_);
    const int descriptor = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        ThrowSystemError("cannot write " + target_.string());
    }
    stream_ = fdopen(descriptor, "wb");
    if (stream_ == nullptr) {
        close(descriptor);
        unlink(temporary_.c_str());
        ThrowSystemError("cannot write " + target_.string());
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
        ThrowSystemError("cannot write " + target_.string());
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
        ThrowSystemError("cannot write " + target_.string());
    }
}

void PendingFile::Commit()
{
    Close();
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ThrowSystemError("cannot write " + target_.string());
    }
    committed_ = true;
}

PendingDirectory::PendingDirectory(fs::path target)
    : target_(std::move(target)), temporary_(TemporaryBeside(target_))
{
    RequireFolderOf(temporary_, target_);
    std::error_code error;
    if (fs::exists(target_, error) &&
        (!fs::is_directory(target_, error) || !fs::is_empty(target_, error))) {
        throw RecordError(target_.string() + " is not an empty folder: name a new or empty one");
    }
    if (mkdir(temporary_.c_str(), 0777) != 0) {
        ThrowSystemError("cannot write " + target_.string());
    }
}

PendingDirectory::~PendingDirectory()
{
    if (!committed_) {
        std::error_code ignored;
        fs::remove_all(temporary_, ignored);
    }
}

void PendingDirectory::Commit()
{
    // rename replaces an empty folder of that name in one step.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ThrowSystemError("cannot write " + target_.string());
    }
    committed_ = true;
}

} // namespace recorder
