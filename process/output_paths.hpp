// The names and checks behind outputs that appear only whole
// (pending_output.hpp): the hidden name an output is written under, the
// folder it goes into, what may stand under the name given, and the move
// into place that never replaces what another program put there meanwhile.
// Each throws ReportedError with a message fit for the user.
#pragma once

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

namespace process {

// `target`'s temporary twin: a hidden name in the same folder
// (".NAME.part-PID", NAME cut where the whole would be too long).
std::filesystem::path TemporaryBeside(const std::filesystem::path& target);
// `name` hidden as above, for the folder `folder`.
std::string HiddenName(std::string name, const std::filesystem::path& folder);

// The folder `temporary` goes into must be one that can be reached; the
// message names `target`, the output asked for.
void RequireFolderOf(const std::filesystem::path& temporary, const std::filesystem::path& target);
// A symbolic link given as the output is refused rather than replaced by a
// file or followed to somewhere the user may not have meant.
void RefuseLink(const std::filesystem::path& target);
// Only a regular file under the output's name is replaced: a FIFO, a
// device or a socket belongs to something else, which a file in its place
// would cut off.
void RefuseToReplace(const std::filesystem::path& target);

// Renames `from` to `to` unless something stands there: then false, with
// errno EEXIST.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
[[noreturn]] void ThrowCannotWrite(const std::filesystem::path& target);
// A move into the output's place failed: taken meanwhile, or errno's reason.
[[noreturn]] void ThrowCannotMove(const std::filesystem::path& to);

// Runs `move`, which puts `target` in place, with the stopping signals held
// back; throws instead once one has arrived. A process on its way out
// leaves nothing under the name asked for, and once the output is in place
// a signal no longer takes it away.
void PutInPlace(const std::filesystem::path& target, const std::function<void()>& move);

// `folder` + "/" + `name` into `out`, without allocating, for a handler;
// false when it does not fit.
bool JoinPath(const char* folder, const char* name, char (&out)[PATH_MAX]);

} // namespace process
