// The DOS programs are for a PC without a floating-point coprocessor: their
// code, disassembled from the .COM files, holds no x87 instruction.
#include "tests/support/command_output.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path ProgramDir = DOS_PROGRAM_DIR;

// The mnemonic of an objdump line ("  1a4:\t66 d9 e8 \tfld1"), past any
// prefixes it prints on their own; empty for lines that are no instruction.
std::string Mnemonic(const std::string& line)
{
    // Address, bytes and instruction are separated by tabs; lines that only
    // continue a long instruction's bytes have no third field.
    const size_t first_tab = line.find('\t');
    const size_t second_tab =
        first_tab == std::string::npos ? std::string::npos : line.find('\t', first_tab + 1);
    if (second_tab == std::string::npos) {
        return {};
    }
    std::istringstream words(line.substr(second_tab + 1));
    const std::vector<std::string> prefixes = {"addr32", "addr16", "data32", "data16", "rep",
                                               "repz",   "repnz",  "lock",   "cs",     "ds",
                                               "es",     "fs",     "gs",     "ss"};
    std::string word;
    while (words >> word) {
        if (std::find(prefixes.begin(), prefixes.end(), word) == prefixes.end()) {
            return word;
        }
    }
    return {};
}

// The lines whose instruction is the coprocessor's: every x87 mnemonic
// begins with f (fld, fistp, fnstcw, ...), and wait synchronises with it.
std::vector<std::string> X87Lines(const std::string& disassembly)
{
    std::vector<std::string> found;
    std::istringstream lines(disassembly);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string mnemonic = Mnemonic(line);
        if ((!mnemonic.empty() && mnemonic[0] == 'f') || mnemonic == "wait") {
            found.push_back(line);
        }
    }
    return found;
}

size_t InstructionCount(const std::string& disassembly)
{
    size_t count = 0;
    std::istringstream lines(disassembly);
    std::string line;
    while (std::getline(lines, line)) {
        count += Mnemonic(line).empty() ? 0 : 1;
    }
    return count;
}

// The size of the code at the start of the .COM, from the linked program.
unsigned long CodeSize(const std::filesystem::path& elf)
{
    std::istringstream sections(testing_support::CommandOutput("objdump -h " + elf.string()));
    std::string line;
    while (std::getline(sections, line)) {
        std::istringstream words(line);
        std::string index;
        std::string name;
        std::string size;
        if (words >> index >> name >> size && name == ".text") {
            return std::stoul(size, nullptr, 16);
        }
    }
    return 0;
}

TEST(X87Lines, FindsCoprocessorInstructionsAndNothingElse)
{
    const std::string sample = "     100:\tfc                   \tcld\n"
                               "     171a:\t64 67 66 89 10       \tmov    %edx,%fs:(%eax)\n"
                               "     1a0:\t67 dd 45 08          \tfldl   0x8(%ebp)\n"
                               "     1a4:\t9b                   \tfwait\n"
                               "     1a5:\t66 9b                \tdata32 wait\n"
                               "     1a8:\t64 8a 00             \tfs mov (%bx),%al\n"
                               "     1ab:\tdb e3                \tfninit\n";
    const std::vector<std::string> found = X87Lines(sample);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_NE(found[0].find("fldl"), std::string::npos);
    EXPECT_NE(found[3].find("fninit"), std::string::npos);
}

TEST(DosPrograms, HoldNoX87Instruction)
{
    const std::pair<const char*, const char*> programs[] = {{"PLASMA.COM", "bin/plasma_com"},
                                                            {"STARFLD.COM", "bin/starfield_com"}};
    for (const auto& [com, elf] : programs) {
        const unsigned long code = CodeSize(ProgramDir / elf);
        ASSERT_GT(code, 0u) << "no code size for " << com << " (is objdump installed?)";
        // 16-bit code (with 32-bit prefixes), loaded at 100h.
        const std::string disassembly = testing_support::CommandOutput(
            "objdump -D -b binary -m i8086 --adjust-vma=0x100 --stop-address=" +
            std::to_string(0x100 + code) + " " + (ProgramDir / com).string());
        EXPECT_GT(InstructionCount(disassembly), 1000u) << com << " was not disassembled";
        const std::vector<std::string> found = X87Lines(disassembly);
        EXPECT_TRUE(found.empty()) << com << ": " << found.size() << " x87 instructions, first "
                                   << (found.empty() ? "" : found.front());
    }
}

} // namespace
