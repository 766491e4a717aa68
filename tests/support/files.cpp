/*
 * Reads whole files as raw bytes, and ties a scratch folder to the life of an object: the
 * constructor creates it, the destructor deletes it.
 */
#include "tests/support/files.hpp"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace testing_support {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

ScratchFolder::ScratchFolder()
{
    std::random_device random;
    // The process id keeps test programs running side by side apart, the random number the folders
    // within one process.
    path_ = std::filesystem::temp_directory_path() /
            ("vga_test." + std::to_string(getpid()) + "." + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Removing entries needs write permission on the folder, which a test may have taken away. The
    // error code keeps the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace testing_support
