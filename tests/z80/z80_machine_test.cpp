// The emulated machine itself, on small routines written here: that a run ends as it should and
// records what the routine did, since every routine's test relies on both.
#include "tests/z80/z80_machine.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessel::test {
namespace {

using z80::Instruction;
using z80::Routine;

// Well away from the return address at 0x0000 and from the stack just below 0xC000, so neither
// overlaps the code.
constexpr std::uint16_t kAt = 0x8000;

// One routine with the ending and the final PC it must give.
struct EndingCase {
    const char* what;
    std::vector<Instruction> code;
    Ending ending;
    std::uint16_t pc;
};

TEST(Z80Machine, EndsARunAsTheRoutineBehaves) {
    if (!Z80Machine::available()) GTEST_SKIP() << "libz80ex is not installed";
    // In the pushed word case, RET takes &1234 and leaves the caller's address on the stack. In
    // the case after it PC does reach the return address, but SP is four below the top instead of
    // at it, so the run has strayed.
    const EndingCase kCases[] = {
        {"returns", {{{0xC9}, "ret"}}, Ending::Returned, Z80Machine::kReturnAddress},
        {"runs past its last byte", {{{0x00}, "nop"}}, Ending::Strayed, kAt + 1},
        {"jumps elsewhere", {{{0xC3, 0x00, 0x50}, "jp &5000"}}, Ending::Strayed, 0x5000},
        {"returns through a word it pushed",
         {{{0x21, 0x34, 0x12}, "ld hl,&1234"}, {{0xE5}, "push hl"}, {{0xC9}, "ret"}},
         Ending::Strayed,
         0x1234},
        {"jumps to the caller with a word left on the stack",
         {{{0xE5}, "push hl"}, {{0xC3, 0x00, 0x00}, "jp &0000"}},
         Ending::Strayed,
         Z80Machine::kReturnAddress},
        {"halts", {{{0x76}, "halt"}}, Ending::Halted, kAt},
        {"never returns", {{{0x18, 0xFE}, "jr &8000"}}, Ending::OutOfTime, kAt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Execution marks are never cleared, so on a shared machine a longer routine would leave
        // kAt + 1 allowed and running past the last byte would no longer stray there.
        Z80Machine machine;
        machine.load(Routine{kAt, c.code});
        machine.setTimeLimit(1000);
        const RunRecord run = machine.run(kAt);
        EXPECT_EQ(run.ending, c.ending);
        EXPECT_EQ(run.pc, c.pc);
        // The jump to itself takes 12 T-states: 83 of them make 996, still under the limit, and
        // the 84th makes 1008, where the run stops.
        if (c.ending == Ending::OutOfTime) {
            EXPECT_GE(run.tStates, 1000u);
            EXPECT_LT(run.tStates, 1000u + 12);  // stopped at the first instruction past it
        }
    }
}

TEST(Z80Machine, RecordsPortsMemoryFirmwareCallsAndTime) {
    if (!Z80Machine::available()) GTEST_SKIP() << "libz80ex is not installed";
    const Instruction code[] = {
        {{0x01, 0x10, 0x7F}, "ld bc,&7f10"},   // &8000 10 T-states
        {{0xED, 0x49}, "out (c),c"},           // &8003 12
        {{0x3E, 0x54}, "ld a,&54"},            // &8005 7
        {{0xED, 0x79}, "out (c),a"},           // &8007 12
        {{0x06, 0xF5}, "ld b,&f5"},            // &8009 7
        {{0xED, 0x78}, "in a,(c)"},            // &800B 12
        {{0xCD, 0x06, 0xBB}, "call &bb06"},    // &800D 17, the firmware's own time not counted
        {{0x32, 0x00, 0x40}, "ld (&4000),a"},  // &8010 13
        {{0x21, 0x01, 0x40}, "ld hl,&4001"},   // &8013 10
        {{0x70}, "ld (hl),b"},                 // &8016 7
        {{0xC9}, "ret"},                       // &8017 10
    };
    Z80Machine machine;
    machine.load(Routine{kAt, code});
    // Gives 1 for this one port and 0 for others, so A holds 1 only if B reached the port's high
    // byte.
    machine.answerPortReads([](std::uint16_t port) -> std::uint8_t { return port == 0xF510; });
    // Both changes must show up later: A is stored at &4000 and the new B, 1, at &4001.
    machine.trap(0xBB06, [](Registers& r) {
        r.af = 'K' << 8;
        r.bc = 0x0102;
    });
    const RunRecord run = machine.run(kAt);

    ASSERT_EQ(run.ending, Ending::Returned);
    EXPECT_EQ(run.tStates, 10u + 12 + 7 + 12 + 7 + 12 + 17 + 13 + 10 + 7 + 10);
    // B is still &7F for both OUTs, so they share a port; the values are C and then A.
    EXPECT_EQ(run.portWrites, (std::vector<PortWrite>{{0x7F10, 0x10}, {0x7F10, 0x54}}));
    ASSERT_EQ(run.calls.size(), 1u);
    EXPECT_EQ(run.calls[0].address, 0xBB06);
    // The CALL at &800D is three bytes long, so it goes back to &8010.
    EXPECT_EQ(run.calls[0].returnAddress, 0x8010);
    EXPECT_EQ(run.calls[0].registers.a(), 1);  // what IN read from &F510
    EXPECT_EQ(run.calls[0].registers.bc, 0xF510);
    // The CALL's return address pushed below the caller's, then the routine's own two bytes
    // holding what the firmware answered.
    const std::uint16_t top = machine.stackTop();
    // A push stores the high byte first. With the top at 0xC000 the routine starts at SP 0xBFFE,
    // so &80 goes to 0xBFFD and &10 to 0xBFFC.
    EXPECT_EQ(run.memoryWrites,
              (std::vector<MemoryWrite>{{static_cast<std::uint16_t>(top - 3), 0x80},
                                        {static_cast<std::uint16_t>(top - 4), 0x10},
                                        {0x4000, 'K'},
                                        {0x4001, 0x01}}));
    EXPECT_EQ(machine.memory()[0x4000], 'K');
    EXPECT_EQ(run.registers.sp, top);
}

}  // namespace
}  // namespace tessel::test
