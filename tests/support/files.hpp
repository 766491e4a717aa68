// Files the tests read back, and folders of their own to write in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The whole file as it is stored; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// A folder of its own for each test, under the temporary folder, removed
// afterwards with everything in it.
class ScratchFolder
{
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // The names of the entries in it, hidden ones too, sorted.
    std::vector<std::string> Entries() const;

  private:
    std::filesystem::path path_;
};

} // namespace testing_support
