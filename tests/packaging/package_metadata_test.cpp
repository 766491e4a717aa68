// What the package says about itself, checked by the tools that read it: the
// copyright file against the licence in LICENSE, the AppStream metadata that
// software centres show, and lintian's verdict.
#include "tests/packaging/package_fixture.hpp"
#include "tests/support/files.hpp"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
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
using testing_support::CommandResult;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::ScratchFolder;
using testing_support::ShellQuoted;

using Paragraph = std::map<std::string, std::string>;

// A file in Debian's control format: paragraphs apart by empty lines, a
// field's continuation lines joined to it by newlines, " ." an empty line.
std::vector<Paragraph> ControlParagraphs(const std::string& text)
{
    std::vector<Paragraph> paragraphs(1);
    std::string field;
    for (const std::string& line : Lines(text)) {
        if (line.empty()) {
            if (!paragraphs.back().empty()) {
                paragraphs.emplace_back();
            }
        } else if (line.starts_with(" ")) {
            paragraphs.back()[field] += "\n" + (line == " ." ? "" : line.substr(1));
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            field = line.substr(0, colon);
            const auto value = line.find_first_not_of(' ', colon + 1);
            paragraphs.back()[field] = value == std::string::npos ? "" : line.substr(value);
        }
    }
    if (paragraphs.back().empty()) {
        paragraphs.pop_back();
    }
    return paragraphs;
}

TEST_F(Package, CopyrightFileGivesEveryFileTheExpatLicenceOfTheLicenseFile)
{
    const auto paragraphs = ControlParagraphs(ReadFile(Root / "usr/share/doc/vga-demos/copyright"));
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(paragraphs.front().at("Format"),
              "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");

    const std::string license = ReadFile(LICENSE_FILE);
    const auto grant = license.find("Permission is hereby granted");
    ASSERT_TRUE(license.starts_with("MIT License\n\nCopyright (c) ")) << license;
    ASSERT_NE(grant, std::string::npos) << license;
    const std::string holder = Lines(license).at(2).substr(std::string("Copyright (c) ").size());
    std::string terms = license.substr(grant);
    while (terms.ends_with("\n")) {
        terms.pop_back();
    }

    std::optional<Paragraph> all_files;
    std::optional<std::string> expat_text;
    for (const Paragraph& paragraph : paragraphs) {
        if (paragraph.contains("Files") && paragraph.at("Files") == "*") {
            all_files = paragraph;
        } else if (!paragraph.contains("Files") && paragraph.contains("License") &&
                   paragraph.at("License").starts_with("Expat\n")) {
            expat_text = paragraph.at("License").substr(std::string("Expat\n").size());
        }
    }
    ASSERT_TRUE(all_files.has_value());
    EXPECT_EQ(all_files->at("License"), "Expat");
    EXPECT_EQ(all_files->at("Copyright"), holder);
    ASSERT_TRUE(expat_text.has_value()) << "no stand-alone License: Expat paragraph";
    EXPECT_EQ(*expat_text, terms);
}

TEST_F(Package, AppStreamMetadataValidatesOfflineAndDescribesEachMenuEntry)
{
    if (!OnPath("appstreamcli")) {
        GTEST_SKIP() << "not checked: appstreamcli is not installed (appstream)";
    }
    for (const std::string demo : Demos) {
        const auto metainfo =
            Root / "usr/share/metainfo" / ("example.vga_demos." + demo + ".metainfo.xml");
        ASSERT_TRUE(std::filesystem::exists(metainfo)) << metainfo;
        const auto validation = RunCommand("appstreamcli validate --no-net --no-color " +
                                           ShellQuoted(metainfo.string()) + " 2>&1");
        EXPECT_EQ(validation.status, 0) << validation.output;

        const std::string xml = ReadFile(metainfo);
        EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" + demo + ".desktop</launchable>"),
                  std::string::npos)
            << xml;
        EXPECT_TRUE(std::filesystem::exists(Root / "usr/share/applications" / (demo + ".desktop")))
            << demo;
        EXPECT_NE(xml.find("<binary>" + demo + "</binary>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<release version=\"" + Field("Version") + "\""), std::string::npos)
            << xml;
        EXPECT_NE(xml.find("<screenshot type=\"default\">"), std::string::npos) << xml;
    }
}

// TMPDIR for as long as it lives, then as it was.
class TemporaryFolderVariable
{
  public:
    explicit TemporaryFolderVariable(const std::filesystem::path& folder)
    {
        if (const char* value = std::getenv("TMPDIR")) {
            saved_ = value;
        }
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderVariable()
    {
        if (saved_) {
            setenv("TMPDIR", saved_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    TemporaryFolderVariable(const TemporaryFolderVariable&) = delete;
    TemporaryFolderVariable& operator=(const TemporaryFolderVariable&) = delete;

  private:
    std::optional<std::string> saved_;
};

// lintian leaves its scratch files (mldbm-elf-*) in its temporary folder:
// it gets a folder of its own, removed afterwards whatever lintian found.
CommandResult Lintian(const std::string& arguments)
{
    const ScratchFolder temporary;
    return RunCommand("TMPDIR=" + ShellQuoted(temporary.Path().string()) + " lintian " + arguments +
                      " 2>&1");
}

TEST_F(Package, LintianFindsNoErrorAndLeavesNothingInTheTemporaryFolder)
{
    if (!OnPath("lintian")) {
        GTEST_SKIP() << "not checked: lintian is not installed";
    }
    // The temporary folder, for this check, is one of its own, so that what
    // lintian leaves there is told apart from what other runs leave in /tmp.
    const ScratchFolder system_temporary;
    const TemporaryFolderVariable tmpdir(system_temporary.Path());

    const auto lintian = Lintian("--fail-on error " + ShellQuoted(Deb.string()));
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    EXPECT_EQ(system_temporary.Entries(), std::vector<std::string>{});
}

} // namespace
