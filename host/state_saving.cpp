/*
 * Picks a name not yet taken in the current folder, has the state written there and reports the
 * outcome. A std::exception thrown by the writing ends in a message, not in the caller.
 */
#include "host/state_saving.hpp"

#include "process/printable.hpp"
#include "process/state_folder.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace host {

namespace {

// "plasma-123.adapter", or with a count where that is taken:
// "plasma-123-2.adapter".
std::filesystem::path FreeName(uint64_t picture)
{
    const std::string stem =
        std::string(program_invocation_short_name) + "-" + std::to_string(picture);
    std::filesystem::path name = stem + ".adapter";
    std::error_code error;
    // The status is the link's own, so even a dangling link counts as taken. If the lookup fails,
    // the status is unknown, exists gives false and the loop ends with that name.
    for (unsigned count = 2; std::filesystem::exists(std::filesystem::symlink_status(name, error));
         ++count) {
        name = stem + "-" + std::to_string(count) + ".adapter";
    }
    return name;
}

} // namespace

void SaveState(const emulator::AdapterView& view)
{
    const std::filesystem::path target = FreeName(view.picture.number);
    try {
        process::WriteStateFolder(target, view);
        std::fprintf(stderr, "%s: saved the adapter's state at picture %llu in %s\n",
                     program_invocation_short_name,
                     static_cast<unsigned long long>(view.picture.number),
                     process::Printable(target.string()).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: cannot save the adapter's state: %s\n",
                     program_invocation_short_name, error.what());
    }
}

} // namespace host
