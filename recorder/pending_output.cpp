#include "recorder/pending_output.hpp"

#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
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

namespace {

// The longest file name the folder takes.
size_t LongestName(const fs::path& folder)
{
    const long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

bool IsUtf8Continuation(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 && value < 0xC0;
}

// How much of `name` fits in `room` bytes, cut where a character starts.
size_t FittingLength(std::string_view name, size_t room)
{
    if (name.size() <= room) {
        return name.size();
    }
    size_t cut = room;
    while (cut > 0 && IsUtf8Continuation(name[cut])) {
        --cut;
    }
    return cut;
}

// `name` hidden, for `folder`: the process id keeps it apart from any other
// record's; a name the folder takes may leave no room for it, so the name
// is cut, where a character starts, to fit.
std::string HiddenName(std::string name, const fs::path& folder)
{
    const std::string suffix = ".part-" + std::to_string(getpid());
    name.resize(FittingLength(name, LongestName(folder) - 1 - suffix.size()));
    return "." + name + suffix;
}

} // namespace

fs::path TemporaryBeside(const fs::path& target)
{
    std::string name = target.filename().string();
    if (name.empty()) {
        name = target.parent_path().filename().string();
    }
    const fs::path folder =
        target.filename().empty() ? target.parent_path().parent_path() : target.parent_path();
    return folder / HiddenName(name, folder);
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

// Only a regular file under the output's name is replaced: a FIFO, a device
// or a socket belongs to something else, which a file in its place would
// cut off.
void RefuseToReplace(const fs::path& target)
{
    RefuseLink(target);
    struct stat status
    {
    };
    if (lstat(target.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return;
    }
    const char* kind = "not a regular file";
    if (S_ISFIFO(status.st_mode)) {
        kind = "a FIFO";
    } else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        kind = "a device";
    } else if (S_ISSOCK(status.st_mode)) {
        kind = "a socket";
    } else if (S_ISDIR(status.st_mode)) {
        kind = "a folder";
    }
    throw RecordError(Printable(target.string()) + " is " + kind +
                      ": record writes regular files only, name another");
}

[[noreturn]] void CannotWrite(const fs::path& target)
{
    ThrowSystemError("cannot write " + Printable(target.string()));
}

// Renames `from` to `to` unless something stands there: then false, with
// errno EEXIST. Where the file system has no RENAME_NOREPLACE (NFS), a file
// is linked and unlinked, which never replaces either, and a folder is
// renamed right after a check.
bool MoveWithoutReplacing(const fs::path& from, const fs::path& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return true;
    }
    if (errno != EPERM) { // EPERM: a folder, or a file system without links
        return false;
    }
    struct stat status
    {
    };
    if (lstat(to.c_str(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// A move into the output's place failed.
[[noreturn]] void CannotMove(const fs::path& to)
{
    if (errno == EEXIST) {
        throw RecordError(Printable(to.string()) +
                          " appeared during the recording and is left as it is; nothing was "
                          "recorded");
    }
    CannotWrite(to);
}

} // namespace

PendingFile::PendingFile(fs::path target)
    : target_(std::move(target)), temporary_(TemporaryBeside(target_))
{
    RequireFolderOf(temporary_, target_);
    RefuseToReplace(target_);
    // Held before the file exists, so that a signal in between finds it.
    cleanup_.Hold(SignalCleanup::Kind::File, temporary_.c_str());
    const int descriptor = open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    // Something else may have taken the name since the start.
    RefuseToReplace(target_);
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
        temporary_ = target_ / HiddenName(target_.filename().string(), target_);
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
    } else if (!MoveWithoutReplacing(temporary_, target_)) {
        CannotMove(target_);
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
        if (!MoveWithoutReplacing(temporary_ / name, target_ / name)) {
            CannotMove(target_ / name);
        }
        moved_.fetch_add(1, std::memory_order_release);
    }
    // The index last: a folder with its index is a whole recording, and
    // the hidden folder, empty now, goes.
    if (!MoveWithoutReplacing(Index(), target_ / IndexFileName)) {
        CannotMove(target_ / IndexFileName);
    }
    rmdir(temporary_.c_str());
}

PendingFolder::PendingFolder(fs::path target, std::span<const char* const> names)
    : target_(std::move(target)), temporary_(TemporaryBeside(target_))
{
    RefuseLink(target_);
    std::error_code error;
    if (fs::exists(fs::symlink_status(target_, error))) {
        throw RecordError(Printable(target_.string()) + " exists: name a new folder");
    }
    RequireFolderOf(temporary_, target_);
    // Held before the folder exists, so that a signal in between finds it.
    cleanup_.HoldNamedFiles(temporary_.c_str(), names);
    if (mkdir(temporary_.c_str(), 0777) != 0) {
        cleanup_.Drop();
        CannotWrite(target_);
    }
}

PendingFolder::~PendingFolder()
{
    if (!committed_) {
        std::error_code ignored;
        fs::remove_all(temporary_, ignored);
    }
}

void PendingFolder::Write(const char* name,
                          const std::function<void(std::FILE*, const std::string&)>& write)
{
    const std::string shown = Printable((target_ / name).string());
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
    if (std::fclose(stream) != 0 || !flushed) {
        errno = flushed ? errno : saved;
        ThrowSystemError("cannot write " + shown);
    }
}

void PendingFolder::Commit()
{
    if (!MoveWithoutReplacing(temporary_, target_)) {
        CannotMove(target_);
    }
    committed_ = true;
    cleanup_.Drop();
}

} // namespace recorder
