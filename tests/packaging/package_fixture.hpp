// The Debian package, built once as `make package` builds it
// (build_package.sh) and unpacked, for the package tests to read back with
// the system's own tools.
#pragma once

#include "tests/support/command_output.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace package_testing {

inline const std::filesystem::path Work = PACKAGE_WORK_DIR;
inline const std::filesystem::path Deb = Work / "vga-demos.deb";
inline const std::filesystem::path Root = Work / "root"; // the package's files

constexpr std::array<const char*, 2> Demos{"plasma", "starfield"};

bool OnPath(const std::string& tool);

// A field of the package's control file, without its final newline.
std::string Field(const std::string& name);

std::vector<std::string> Lines(const std::string& text);

// Skips where dpkg's tools are missing, fails where the package could not be
// built; the build runs once, for every test.
class Package : public testing::Test
{
  protected:
    void SetUp() override;
};

} // namespace package_testing
