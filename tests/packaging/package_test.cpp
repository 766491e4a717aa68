// The Debian package read back: its files, its dependencies, the programs'
// version, the manual pages and the menu entries.
#include "tests/packaging/package_fixture.hpp"
#include "tests/support/files.hpp"

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using package_testing::Deb;
using package_testing::Demos;
using package_testing::Field;
using package_testing::Lines;
using package_testing::OnPath;
using package_testing::Package;
using package_testing::Root;
using testing_support::CommandOutput;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::ShellQuoted;

// Reads the built package from two sides: as an archive, through its file listing and control
// fields, and as a tree of files under Root, where the programs are run and the pages, menu
// entries and icons are parsed. Small helpers turn command output or raw bytes into sets, maps and
// pairs, which the tests then compare with values fixed here or with what dpkg, objdump, man and
// desktop-file-validate report. The man and menu tests skip themselves when their tool is not on
// the path.
constexpr std::array<const char*, 3> Programs{"plasma", "record", "starfield"};
constexpr std::array<int, 5> IconSizes{32, 48, 64, 128, 256};

// The package names in a relationship field ("libc6 (>= 2.35), libx | liby").
std::set<std::string> PackageNames(const std::string& field)
{
    std::set<std::string> names;
    std::string name;
    bool ended = false; // at the version or architecture after the name
    // The added comma closes the last name, so no separate insert is needed after the loop.
    for (const char c : field + ",") {
        if (c == ',' || c == '|') {
            // An empty field, or two separators in a row, must not put an empty name in the set.
            if (!name.empty()) {
                names.insert(name);
            }
            name.clear();
            ended = false;
        } else if (c == ' ' || c == '(' || c == ':') {
            // A space ends a name only once one has begun: the space after a comma finds `name`
            // empty and is passed over. In "libc6 (>= 2.35), libx" the space after libc6 sets
            // `ended`, so the version is dropped until the comma stores "libc6".
            ended = !name.empty();
        } else if (!ended) {
            name += c;
        }
    }
    return names;
}

struct Entry
{
    std::string mode;
    std::string owner;
};

// dpkg-deb --contents: each path with its mode and owner.
std::map<std::string, Entry> Contents()
{
    std::map<std::string, Entry> entries;
    for (const std::string& line :
         Lines(CommandOutput("dpkg-deb -c " + ShellQuoted(Deb.string())))) {
        std::istringstream fields(line);
        Entry entry;
        std::string size, date, time, path;
        // Extraction splits at white space, so for a symbolic link only the link's own path is
        // read, not the arrow and target after it.
        fields >> entry.mode >> entry.owner >> size >> date >> time >> path;
        entries[path] = entry;
    }
    return entries;
}

TEST_F(Package, HoldsTheProgramsAndWhatIsInstalledWithThemOwnedByRoot)
{
    // Paths carry the leading "./" that the listing gives them. Directories are not named here
    // because the loop below leaves them out of the comparison.
    std::set<std::string> expected{
        "./usr/bin/plasma",
        "./usr/bin/record",
        "./usr/bin/starfield",
        "./usr/share/man/man1/record.1.gz",
        "./usr/share/man/man6/plasma.6.gz",
        "./usr/share/man/man6/starfield.6.gz",
        "./usr/share/applications/plasma.desktop",
        "./usr/share/applications/starfield.desktop",
        "./usr/share/metainfo/example.vga_demos.plasma.metainfo.xml",
        "./usr/share/metainfo/example.vga_demos.starfield.metainfo.xml",
        "./usr/share/bash-completion/completions/record",
        "./usr/share/doc/vga-demos/copyright",
        "./usr/share/doc/vga-demos/changelog.gz",
    };
    for (const int size : IconSizes) {
        for (const char* demo : Demos) {
            const std::string square = std::to_string(size) + "x" + std::to_string(size);
            expected.insert("./usr/share/icons/hicolor/" + square + "/apps/vga-demos-" + demo +
                            ".png");
        }
    }

    std::set<std::string> files;
    for (const auto& [path, entry] : Contents()) {
        EXPECT_TRUE(path.starts_with("./usr/")) << path;
        EXPECT_EQ(entry.owner, "root/root") << path;
        // Directories have their mode checked and go no further, so `files` holds just what can be
        // compared with `expected`.
        if (entry.mode.starts_with("d")) {
            EXPECT_EQ(entry.mode, "drwxr-xr-x") << path;
            continue;
        }
        files.insert(path);
        const bool program = path.starts_with("./usr/bin/");
        EXPECT_EQ(entry.mode, program ? "-rwxr-xr-x" : "-rw-r--r--") << path;
    }
    // Comparing whole sets catches a file too many as well as one missing.
    EXPECT_EQ(files, expected);
}

TEST_F(Package, DependsOnThePackageOfEveryLibraryItsProgramsLinkAndRecommendsFfmpeg)
{
    EXPECT_EQ(Field("Package"), "vga-demos");
    // The package is expected to be built for the machine that runs the test. If dpkg prints
    // nothing, at(0) throws instead of reading past the end.
    EXPECT_EQ(Field("Architecture"), Lines(CommandOutput("dpkg --print-architecture")).at(0));
    EXPECT_EQ(Field("Recommends"), "ffmpeg");

    const std::set<std::string> depends = PackageNames(Field("Depends"));
    EXPECT_TRUE(depends.contains("libc6")) << Field("Depends");
    // Each library a program names (its NEEDED entries), found among the
    // files of one of the packages it depends on.
    std::map<std::string, std::string> shipped_by;
    for (const std::string& package : depends) {
        // dpkg -L knows installed packages only, so the dependencies must be installed where the
        // test runs.
        for (const std::string& file : Lines(CommandOutput("dpkg -L " + ShellQuoted(package)))) {
            // Keyed by bare file name, because a NEEDED entry such as libc.so.6 carries no
            // directory.
            shipped_by[std::filesystem::path(file).filename().string()] = package;
        }
    }
    for (const char* program : Programs) {
        const std::string needed =
            CommandOutput("objdump -p " + ShellQuoted((Root / "usr/bin" / program).string()) +
                          " | awk '$1 == \"NEEDED\" { print $2 }'");
        // If objdump fails, the pipe yields nothing, and without this check the loop below would
        // pass having compared no library.
        ASSERT_FALSE(needed.empty()) << program;
        for (const std::string& library : Lines(needed)) {
            EXPECT_TRUE(shipped_by.contains(library))
                << program << " needs " << library << ", which none of " << Field("Depends")
                << " ships";
        }
    }
}

TEST_F(Package, RecordPrintsThePackagesVersion)
{
    const std::string version = Field("Version");
    // The "+" keeps a longer number from matching: with 1.0.0 as the project's version,
    // "1.0.0+abc" passes and "1.0.01" does not.
    EXPECT_TRUE(version == PROJECT_VERSION || version.starts_with(PROJECT_VERSION "+")) << version;
    const auto run = RunCommand(ShellQuoted((Root / "usr/bin/record").string()) + " --version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "record " + version + "\n");
}

TEST_F(Package, ManualPagesAreCompressedAsDebianDoesAndRenderWithoutWarnings)
{
    if (!OnPath("man")) {
        GTEST_SKIP() << "not checked: man is not installed (man-db)";
    }
    for (const char* page : {"usr/share/man/man1/record.1.gz", "usr/share/man/man6/plasma.6.gz",
                             "usr/share/man/man6/starfield.6.gz"}) {
        const std::string path = (Root / page).string();
        // gzip -9n: no file name and no time in the header, the best
        // compression marked in its extra flags (RFC 1952).
        constexpr unsigned char NameFlag = 0x08;
        constexpr char BestCompression = 2;
        const std::string bytes = ReadFile(path);
        // The fixed gzip header is ten bytes long; the indexing below relies on this check.
        ASSERT_GE(bytes.size(), 10u) << page;
        EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << page;
        EXPECT_EQ(static_cast<unsigned char>(bytes[3]) & NameFlag, 0) << page;
        // Bytes 4 to 7 are the modification time. The zeros are built by count because a literal
        // of "\0" characters would convert to an empty string.
        EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << page;
        EXPECT_EQ(bytes[8], BestCompression) << page;

        // The order of the redirections matters: standard error is first sent to the captured
        // output, then standard output is thrown away, so only warnings remain. Locale and width
        // are fixed so that the user's settings cannot change the rendering.
        const auto warnings = RunCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " +
                                         ShellQuoted(path) + " 2>&1 >/dev/null");
        EXPECT_EQ(warnings.status, 0) << page;
        EXPECT_EQ(warnings.output, "") << page;
        // The demos read no command line: their version is in their pages.
        const std::string text = CommandOutput("LC_ALL=C.UTF-8 MANWIDTH=80 man -l " +
                                               ShellQuoted(path) + " 2>/dev/null");
        EXPECT_NE(text.find("vga-demos " + Field("Version")), std::string::npos) << text;
    }
}

// A PNG's width and height, from its header chunk.
std::pair<int, int> PngSize(const std::string& bytes)
{
    // Reads four bytes, most significant first: 0, 0, 1, 0 gives 256. It stops at the end of short
    // input.
    auto number = [&](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 4 && i < bytes.size(); ++i) {
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    // The signature fills bytes 0 to 7 and the chunk length 8 to 11, so the type stands at 12, the
    // width at 16 and the height at 20. The {0, 0} returned otherwise equals no icon size.
    if (!bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.substr(12, 4) != "IHDR") {
        return {0, 0};
    }
    return {number(16), number(20)};
}

TEST_F(Package, MenuEntriesValidateAndStartTheDemosInAWindowWithTheirIcons)
{
    if (!OnPath("desktop-file-validate")) {
        GTEST_SKIP() << "not checked: desktop-file-validate is not installed (desktop-file-utils)";
    }
    for (const std::string demo : Demos) {
        const auto entry = Root / "usr/share/applications" / (demo + ".desktop");
        const auto validation =
            RunCommand("desktop-file-validate " + ShellQuoted(entry.string()) + " 2>&1");
        EXPECT_EQ(validation.status, 0) << demo;
        EXPECT_EQ(validation.output, "") << demo;

        std::map<std::string, std::string> keys;
        for (const std::string& line : Lines(ReadFile(entry))) {
            // Splits at the first equals sign only, so "Exec=env VGA_SCREEN=window plasma" keeps
            // its second one in the value. Group headings have none and are passed over.
            if (const auto equals = line.find('='); equals != std::string::npos) {
                keys[line.substr(0, equals)] = line.substr(equals + 1);
            }
        }
        EXPECT_EQ(keys["Exec"], "env VGA_SCREEN=window " + demo);
        EXPECT_TRUE(std::filesystem::exists(Root / "usr/bin" / demo)) << demo;
        // A missing key reads as an empty string, which would make the icon's file name just
        // ".png".
        ASSERT_FALSE(keys["Icon"].empty()) << demo;
        for (const int size : IconSizes) {
            const std::string square = std::to_string(size) + "x" + std::to_string(size);
            const auto icon =
                Root / "usr/share/icons/hicolor" / square / "apps" / (keys["Icon"] + ".png");
            EXPECT_EQ(PngSize(ReadFile(icon)), std::make_pair(size, size)) << icon;
        }
    }
}

} // namespace
