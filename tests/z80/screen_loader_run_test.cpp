// The loader run on the emulated Z80 as BASIC's CALL &C7D0 runs it, inside the screen at &C000,
// with the firmware routines it may call answered as the real ones may leave the registers.
#include <gtest/gtest.h>

#include <vector>

#include "tests/z80/z80_machine.h"
#include "z80/firmware.h"
#include "z80/screen_loader.h"

namespace tessel::z80 {
namespace {

using test::Registers;

constexpr std::uint8_t kKey = 'X';
// What the emulated firmware leaves in the registers it may change.
constexpr std::uint16_t kJunk = 0xA55A;

void spoilAf(Registers& r) { r.af = kJunk; }
void spoilAll(Registers& r) { r.af = r.bc = r.de = r.hl = kJunk; }

TEST(ScreenLoaderOnAZ80, CallsTheFirmwareForTheModeInksBorderAndKeyThenReturns) {
    if (!test::Z80Machine::available()) GTEST_SKIP() << "libz80ex is not installed";
    const struct {
        int mode;
        codec::PenInkTable inks;
        std::uint8_t border;
    } kCases[] = {
        {0, {26, 14, 0, 13, 17, 2, 3, 4, 17, 10, 14, 16, 18, 22, 1, 5}, 4},
        {1, {1, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 3, 4}, 1},
        {2, {0, 26, 26, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 25}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        codec::ScreenBytes screen{};
        for (int i = 0; i < codec::kScreenByteCount; ++i)
            screen[i] = static_cast<std::uint8_t>(i % 251);

        test::Z80Machine machine;
        machine.write(0xC000, withLoader(screen, c.mode, c.inks, c.border));
        machine.allowExecution(screenLoader());
        machine.trap(kMcSetMode, spoilAf);
        machine.trap(kScrSetInk, spoilAll);
        machine.trap(kScrSetBorder, spoilAll);
        machine.trap(kKmWaitChar, [](Registers& r) { r.af = kKey << 8 | 0x01; });  // carry set
        // The registers the firmware needs kept: IX, IY and the second set.
        Registers start;
        start.ix = 0x1111;
        start.iy = 0x2222;
        start.af2 = 0x3333;
        start.bc2 = 0x4444;
        start.de2 = 0x5555;
        start.hl2 = 0x6666;
        machine.setRegisters(start);
        const test::RunRecord run = machine.run(kLoaderAddress);

        ASSERT_EQ(run.ending, test::Ending::Returned) << std::hex << run.pc;
        const std::vector<std::uint16_t> expected = [&] {
            std::vector<std::uint16_t> targets{kMcSetMode};
            targets.insert(targets.end(), codec::kPenCount, kScrSetInk);
            targets.insert(targets.end(), {kScrSetBorder, kKmWaitChar});
            return targets;
        }();
        ASSERT_EQ(run.calls.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& call = run.calls[i];
            EXPECT_EQ(call.address, expected[i]);
            // Each reached by a CALL of the routine's own, which it returns to.
            EXPECT_EQ(machine.memory()[static_cast<std::uint16_t>(call.returnAddress - 3)], 0xCD);
            // Only the registers each routine reads.
            if (i == 0) {
                EXPECT_EQ(call.registers.a(), c.mode);
            }
            if (expected[i] == kScrSetInk) {
                const int pen = static_cast<int>(i) - 1;
                EXPECT_EQ(call.registers.a(), pen);
                EXPECT_EQ(call.registers.b(), c.inks[pen]);
                EXPECT_EQ(call.registers.c(), c.inks[pen]);
            }
            if (expected[i] == kScrSetBorder) {
                EXPECT_EQ(call.registers.b(), c.border);
                EXPECT_EQ(call.registers.c(), c.border);
            }
        }
        // The stack is balanced and the registers the firmware needs are kept.
        EXPECT_EQ(run.registers.sp, machine.stackTop());
        for (auto kept : {&Registers::ix, &Registers::iy, &Registers::af2, &Registers::bc2,
                          &Registers::de2, &Registers::hl2})
            EXPECT_EQ(run.registers.*kept, start.*kept);
        // Nothing is written but the stack just below where it started: no screen byte, no port.
        for (const auto& write : run.memoryWrites) {
            EXPECT_LT(write.address, machine.stackTop()) << std::hex << write.address;
            EXPECT_GE(write.address, machine.stackTop() - 16) << std::hex << write.address;
        }
        EXPECT_TRUE(run.portWrites.empty());
    }
}

}  // namespace
}  // namespace tessel::z80
