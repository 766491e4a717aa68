#include "process/output_paths.hpp"

#include "process/printable.hpp"
#include "process/reported_error.hpp"
#include "process/signals_held.hpp"
#include "process/stop_signals.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace process {

namespace fs = std::filesystem;

void ThrowSystemError(const std::string& what)
{
    throw ReportedError(what + ": " + std::strerror(errno));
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

} // namespace

// The process id keeps it apart from any other process's; a name the
// folder takes may leave no room for it, so the name is cut, where a
// character starts, to fit.
std::string HiddenName(std::string name, const fs::path& folder)
{
    const std::string suffix = ".part-" + std::to_string(getpid());
    name.resize(FittingLength(name, LongestName(folder) - 1 - suffix.size()));
    return "." + name + suffix;
}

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

void RequireFolderOf(const fs::path& temporary, const fs::path& target)
{
    const fs::path folder = temporary.parent_path().empty() ? "." : temporary.parent_path();
    struct stat status
    {
    };
    const bool found = stat(folder.c_str(), &status) == 0;
    if (found && S_ISDIR(status.st_mode)) {
        return;
    }
    const std::string shown_folder = PrintableName(folder.string());
    const std::string shown_target = PrintableName(target.string());
    if (found || errno == ENOENT || errno == ENOTDIR) {
        throw ReportedError("no folder " + shown_folder + " to hold " + shown_target +
                            ": create it first");
    }
    // A loop of links, a folder that may not be searched: the system says.
    ThrowSystemError("cannot reach the folder " + shown_folder + " to hold " + shown_target);
}

void RefuseLink(const fs::path& target)
{
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        throw ReportedError(PrintableName(target.string()) +
                            " is a symbolic link: name the file or folder itself");
    }
}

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
    throw ReportedError(PrintableName(target.string()) + " is " + kind + ": " +
                        program_invocation_short_name + " writes regular files only, name another");
}

void ThrowCannotWrite(const fs::path& target)
{
    ThrowSystemError("cannot write " + PrintableName(target.string()));
}

// Where the file system has no RENAME_NOREPLACE (NFS), a file is linked and
// unlinked, which never replaces either, and a folder is renamed right
// after a check.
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

void ThrowCannotMove(const fs::path& to)
{
    if (errno == EEXIST) {
        throw ReportedError(PrintableName(to.string()) +
                            " appeared during the recording and is left as it is; nothing was "
                            "recorded");
    }
    ThrowCannotWrite(to);
}

void PutInPlace(const fs::path& target, const std::function<void()>& move)
{
    const SignalsHeld held(StoppingSignals);
    if (StopSignalArrived()) {
        throw ReportedError("interrupted: " + PrintableName(target.string()) +
                            " was not put in place");
    }
    move();
}

bool JoinPath(const char* folder, const char* name, char (&out)[PATH_MAX])
{
    const size_t folder_length = std::strlen(folder);
    const size_t name_length = std::strlen(name);
    if (folder_length + 1 + name_length + 1 > sizeof out) {
        return false;
    }
    std::memcpy(out, folder, folder_length);
    out[folder_length] = '/';
    std::memcpy(out + folder_length + 1, name, name_length + 1);
    return true;
}

} // namespace process
