// The loader run on an emulated Z80: 64 KB of memory with the screen at &C000 and a RET at each
// firmware routine it may call, which records the call and leaves the registers as the real
// routine may leave them.
#include <gtest/gtest.h>

#if TESSEL_HAVE_Z80EX

#include <z80ex/z80ex.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "z80/firmware.h"
#include "z80/screen_loader.h"

namespace tessel::z80 {
namespace {

using codec::kPenCount;
using codec::kScreenByteCount;
using codec::PenInkTable;
using codec::ScreenBytes;

struct Call {
    std::uint16_t target = 0;
    std::uint8_t a = 0, b = 0, c = 0;

    friend bool operator==(const Call&, const Call&) = default;
};

constexpr std::uint16_t kCaller = 0x4000;       // CALL &C7D0, then HALT
constexpr std::uint16_t kReturnPoint = 0x4003;  // the HALT
constexpr std::uint16_t kStackTop = 0xBFF0;
constexpr std::uint8_t kKey = 'X';
// What the emulated firmware leaves in the registers it may change.
constexpr std::uint16_t kJunk = 0xA55A;

struct Machine {
    std::array<std::uint8_t, 65536> memory{};
    std::vector<std::uint16_t> writes;
};

Z80EX_BYTE readMemory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* user) {
    return static_cast<Machine*>(user)->memory[address];
}
void writeMemory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* user) {
    auto* machine = static_cast<Machine*>(user);
    machine->memory[address] = value;
    machine->writes.push_back(address);
}
Z80EX_BYTE readPort(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0xFF; }
void writePort(Z80EX_CONTEXT*, Z80EX_WORD, Z80EX_BYTE, void*) { ADD_FAILURE() << "OUT"; }
Z80EX_BYTE readInterruptVector(Z80EX_CONTEXT*, void*) { return 0xFF; }

struct LoaderRun {
    std::vector<Call> calls;
    bool returned = false;
    std::vector<std::uint16_t> writes;
    std::array<std::uint16_t, 7> keptBefore{}, keptAfter{};  // IX IY AF' BC' DE' HL' SP
};

std::array<std::uint16_t, 7> keptRegisters(Z80EX_CONTEXT* cpu) {
    return {z80ex_get_reg(cpu, regIX),  z80ex_get_reg(cpu, regIY),  z80ex_get_reg(cpu, regAF_),
            z80ex_get_reg(cpu, regBC_), z80ex_get_reg(cpu, regDE_), z80ex_get_reg(cpu, regHL_),
            z80ex_get_reg(cpu, regSP)};
}

LoaderRun runLoader(const ScreenBytes& screen) {
    auto machine = std::make_unique<Machine>();
    auto& memory = machine->memory;
    std::fill(memory.begin(), memory.end(), 0x76);  // HALT wherever the routine strays
    std::copy(screen.begin(), screen.end(), memory.begin() + 0xC000);
    for (std::uint16_t routine : {kMcSetMode, kScrSetInk, kScrSetBorder, kKmWaitChar})
        memory[routine] = 0xC9;  // RET
    memory[kCaller] = 0xCD;      // CALL &C7D0
    memory[kCaller + 1] = kLoaderAddress & 0xFF;
    memory[kCaller + 2] = kLoaderAddress >> 8;

    std::unique_ptr<Z80EX_CONTEXT, void (*)(Z80EX_CONTEXT*)> cpu(
        z80ex_create(readMemory, machine.get(), writeMemory, machine.get(), readPort, nullptr,
                     writePort, nullptr, readInterruptVector, nullptr),
        z80ex_destroy);
    Z80EX_CONTEXT* z80 = cpu.get();
    z80ex_set_reg(z80, regPC, kCaller);
    z80ex_set_reg(z80, regSP, kStackTop);
    const std::uint16_t kept[] = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666};
    const Z80_REG_T keptNames[] = {regIX, regIY, regAF_, regBC_, regDE_, regHL_};
    for (int i = 0; i < 6; ++i) z80ex_set_reg(z80, keptNames[i], kept[i]);

    LoaderRun run;
    run.keptBefore = keptRegisters(z80);
    for (int step = 0; step < 100000 && !z80ex_doing_halt(z80); ++step) {
        const std::uint16_t pc = z80ex_get_reg(z80, regPC);
        if (pc == kReturnPoint) {
            run.returned = true;
            break;
        }
        const bool firmware =
            pc == kMcSetMode || pc == kScrSetInk || pc == kScrSetBorder || pc == kKmWaitChar;
        if (firmware) {
            const std::uint16_t af = z80ex_get_reg(z80, regAF);
            const std::uint16_t bc = z80ex_get_reg(z80, regBC);
            run.calls.push_back({pc, static_cast<std::uint8_t>(af >> 8),
                                 static_cast<std::uint8_t>(bc >> 8),
                                 static_cast<std::uint8_t>(bc)});
            // Reached by a CALL from the routine: the return address is just after one.
            const std::uint16_t sp = z80ex_get_reg(z80, regSP);
            const std::uint16_t back = memory[sp] | memory[static_cast<std::uint16_t>(sp + 1)] << 8;
            EXPECT_EQ(memory[static_cast<std::uint16_t>(back - 3)], 0xCD) << std::hex << pc;
            if (pc == kKmWaitChar) {
                z80ex_set_reg(z80, regAF, kKey << 8 | 0x01);  // the key, carry set
            } else {
                z80ex_set_reg(z80, regAF, kJunk);
                if (pc != kMcSetMode)
                    for (Z80_REG_T reg : {regBC, regDE, regHL}) z80ex_set_reg(z80, reg, kJunk);
            }
        }
        z80ex_step(z80);
    }
    run.keptAfter = keptRegisters(z80);
    run.writes = machine->writes;
    return run;
}

TEST(ScreenLoaderOnAZ80, CallsTheFirmwareForTheModeInksBorderAndKeyThenReturns) {
    const struct {
        int mode;
        PenInkTable inks;
        std::uint8_t border;
    } kCases[] = {
        {0, {26, 14, 0, 13, 17, 2, 3, 4, 17, 10, 14, 16, 18, 22, 1, 5}, 4},
        {1, {1, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22, 3, 4}, 1},
        {2, {0, 26, 26, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 25}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        ScreenBytes screen{};
        for (int i = 0; i < kScreenByteCount; ++i) screen[i] = static_cast<std::uint8_t>(i % 251);
        const LoaderRun run = runLoader(withLoader(screen, c.mode, c.inks, c.border));

        std::vector<Call> expected;
        expected.push_back({kMcSetMode, static_cast<std::uint8_t>(c.mode), 0, 0});
        for (int pen = 0; pen < kPenCount; ++pen)
            expected.push_back(
                {kScrSetInk, static_cast<std::uint8_t>(pen), c.inks[pen], c.inks[pen]});
        expected.push_back({kScrSetBorder, 0, c.border, c.border});
        expected.push_back({kKmWaitChar, 0, 0, 0});
        ASSERT_EQ(run.calls.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(run.calls[i].target, expected[i].target);
            // Only the registers each routine reads.
            if (expected[i].target == kMcSetMode || expected[i].target == kScrSetInk) {
                EXPECT_EQ(run.calls[i].a, expected[i].a);
            }
            if (expected[i].target == kScrSetInk || expected[i].target == kScrSetBorder) {
                EXPECT_EQ(run.calls[i].b, expected[i].b);
                EXPECT_EQ(run.calls[i].c, expected[i].c);
            }
        }
        EXPECT_TRUE(run.returned) << "no RET back to the caller";
        // The stack is balanced and the registers the firmware needs are kept.
        EXPECT_EQ(run.keptAfter, run.keptBefore);
        // Nothing is written but the stack just below where it started: no screen byte.
        for (std::uint16_t address : run.writes) {
            EXPECT_LT(address, kStackTop) << std::hex << address;
            EXPECT_GE(address, kStackTop - 16) << std::hex << address;
        }
    }
}

}  // namespace
}  // namespace tessel::z80

#else

TEST(ScreenLoaderOnAZ80, CallsTheFirmwareForTheModeInksBorderAndKeyThenReturns) {
    GTEST_SKIP() << "libz80ex is not installed";
}

#endif
