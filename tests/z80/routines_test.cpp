// Every routine the project writes for the Z80: its table is whole instructions, and its bytes
// are what its mnemonics say, as Debian's z80dasm reads them. A new routine gets a row here.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"
#include "z80/routine.h"
#include "z80/screen_loader.h"

namespace tessel::z80 {
namespace {

struct NamedRoutine {
    std::string name;
    Routine routine;
};

std::vector<NamedRoutine> everyRoutine() { return {{"screen loader", screenLoader()}}; }

TEST(Routines, AreWholeInstructionsThatFitTheirPlace) {
    for (const auto& [name, routine] : everyRoutine()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(routine.instructions.empty());
        for (const auto& instruction : routine.instructions) {
            EXPECT_GE(instruction.size, 1u);
            EXPECT_FALSE(instruction.mnemonic.empty());
        }
        EXPECT_EQ(routine.bytes().size(), routine.size());
        EXPECT_LE(routine.address + routine.size(), 0x10000u);
    }
}

// Numbers as "&hex" or z80dasm's "0abcdh", and its labels "labcdh", all as "#decimal"; the rest
// lower-case with single spaces.
std::string normalised(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string out;
    static const std::regex kNumber(R"(&([0-9a-f]+)|\bl([0-9a-f]{4})h\b|\b([0-9][0-9a-f]*)h\b)");
    auto it = text.cbegin();
    for (std::sregex_iterator m(text.begin(), text.end(), kNumber), end; m != end; ++m) {
        out.append(it, (*m)[0].first);
        const std::string digits = (*m)[1].matched   ? (*m)[1].str()
                                   : (*m)[2].matched ? (*m)[2].str()
                                                     : (*m)[3].str();
        out += '#';
        out += std::to_string(std::stoul(digits, nullptr, 16));
        it = (*m)[0].second;
    }
    out.append(it, text.cend());
    std::istringstream words(out);
    std::string joined, word;
    while (words >> word) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

TEST(Routines, DisassembleToTheMnemonicsOfTheirTables) {
    for (const auto& [name, r] : everyRoutine()) {
        SCOPED_TRACE(name);
        const std::string z80dasm = TESSEL_Z80DASM;
        if (z80dasm.empty()) GTEST_SKIP() << "z80dasm is not installed";
        test::TempDir dir;
        const auto code = r.bytes();
        test::writeFile(dir / "loader.bin", code);
        std::string command = z80dasm;
        command += " -l -g " + std::to_string(r.address) + " '";
        command += (dir / "loader.bin").string();
        command += "' 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        ASSERT_TRUE(pipe);
        std::vector<std::string> listed;
        char line[256];
        while (std::fgets(line, sizeof line, pipe.get())) {
            // Instructions are the lines indented with a tab; "org" is the listing's own.
            const std::string text = line;
            if (text.empty() || text[0] != '\t') continue;
            const std::string instruction = normalised(text);
            if (instruction.rfind("org ", 0) == 0) continue;
            listed.push_back(instruction);
        }
        std::vector<std::string> expected;
        for (const auto& instruction : r.instructions)
            expected.push_back(normalised(std::string(instruction.mnemonic)));
        EXPECT_EQ(listed, expected);
    }
}

}  // namespace
}  // namespace tessel::z80
