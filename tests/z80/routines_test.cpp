// Every routine the project writes for the Z80: its table is whole instructions, and its bytes
// are what its mnemonics say, as Debian's z80dasm reads them. A new routine gets a row here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/z80/disassembly.h"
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

TEST(Routines, DisassembleToTheMnemonicsOfTheirTables) {
    for (const auto& [name, routine] : everyRoutine()) {
        SCOPED_TRACE(name);
        const auto listed = test::disassembled(routine);
        if (!listed) GTEST_SKIP() << "z80dasm is not installed";
        EXPECT_EQ(*listed, test::tableMnemonics(routine));
    }
}

}  // namespace
}  // namespace tessel::z80
