// An emulated Z80 with 64 KB of memory for running the project's routines in tests, as a CPC
// runs them: a routine is loaded at its address and called as BASIC's CALL calls it, with a
// return address on the stack. Firmware entries are trapped: each call is recorded with the
// registers it was handed and answered as a test says (KM WAIT CHAR returning a key, say), then
// the routine goes on after its CALL. Every port and memory write is recorded in order and the
// T-states are counted. A routine that strays (runs anywhere but its own bytes and the traps),
// halts or does not return within a limit is stopped and the run says so.
//
// Without libz80ex the machine is still made, loaded and asked, but `available()` is false and
// a run ends at once as NoEmulator: tests skip then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "z80/routine.h"

namespace tessel::test {

struct Registers {
    std::uint16_t af = 0, bc = 0, de = 0, hl = 0, ix = 0, iy = 0, sp = 0;
    std::uint16_t af2 = 0, bc2 = 0, de2 = 0, hl2 = 0;  // the second set: AF', BC', DE', HL'

    std::uint8_t a() const { return static_cast<std::uint8_t>(af >> 8); }
    std::uint8_t b() const { return static_cast<std::uint8_t>(bc >> 8); }
    std::uint8_t c() const { return static_cast<std::uint8_t>(bc); }
    std::uint8_t d() const { return static_cast<std::uint8_t>(de >> 8); }
    std::uint8_t e() const { return static_cast<std::uint8_t>(de); }
    std::uint8_t h() const { return static_cast<std::uint8_t>(hl >> 8); }
    std::uint8_t l() const { return static_cast<std::uint8_t>(hl); }

    friend bool operator==(const Registers&, const Registers&) = default;
};

struct FirmwareCall {
    std::uint16_t address = 0;        // the entry called
    Registers registers;              // as the routine handed them over
    std::uint16_t returnAddress = 0;  // where the call goes back to: just after its CALL
};

struct PortWrite {
    std::uint16_t port = 0;  // all 16 bits, B as the high byte for OUT (C)
    std::uint8_t value = 0;

    friend bool operator==(const PortWrite&, const PortWrite&) = default;
};

struct MemoryWrite {
    std::uint16_t address = 0;
    std::uint8_t value = 0;

    friend bool operator==(const MemoryWrite&, const MemoryWrite&) = default;
};

enum class Ending {
    Returned,    // back to the caller with the stack where it started
    Strayed,     // reached an address that is neither its own code nor a trap
    Halted,      // a HALT, which nothing here would wake
    OutOfTime,   // still running at the time limit
    NoEmulator,  // built without libz80ex: nothing ran
};

struct RunRecord {
    Ending ending = Ending::NoEmulator;
    std::uint16_t pc = 0;       // where it ended: the caller, the address strayed to, the HALT
    std::uint64_t tStates = 0;  // of the routine's own instructions; a trapped call costs its CALL
    Registers registers;        // at the end
    std::vector<FirmwareCall> calls;
    std::vector<PortWrite> portWrites;
    std::vector<MemoryWrite> memoryWrites;
};

class Z80Machine {
public:
    // Changes the registers at a trapped call before the routine goes on: what the firmware
    // gives back, or the registers it may spoil.
    using Answer = std::function<void(Registers&)>;
    using PortInput = std::function<std::uint8_t(std::uint16_t port)>;

    // The address BASIC's CALL returns to here; reaching it with anything left on the stack is
    // straying, not returning.
    static constexpr std::uint16_t kReturnAddress = 0x0000;
    static constexpr std::uint16_t kDefaultStackTop = 0xC000;       // the firmware's machine stack
    static constexpr std::uint64_t kDefaultTimeLimit = 20'000'000;  // 5 s of a CPC's 4 MHz

    static bool available();

    Z80Machine();  // all memory 0, nothing may run

    // Bytes into memory from `address` (not recorded as writes, and not allowed to run).
    void write(std::uint16_t address, std::span<const std::uint8_t> bytes);
    // The routine's bytes at its address, where it may run.
    void load(const z80::Routine& routine);
    // Code already in memory (a routine inside a screen, say) that may run.
    void allowExecution(std::uint16_t from, std::size_t size);
    void allowExecution(const z80::Routine& routine);
    // A firmware entry: a call to it is recorded, answered, and returns at once.
    void trap(std::uint16_t address, Answer answer = {});
    // What IN reads; 0xFF (nothing driving the bus) unless a test says otherwise.
    void answerPortReads(PortInput input);
    // The registers at entry; SP is set by the call.
    void setRegisters(const Registers& registers);
    void setStackTop(std::uint16_t top);
    void setTimeLimit(std::uint64_t tStates);

    // Calls `entry` with SP two below the stack top, where the return address goes (written as
    // the caller's own, not recorded), and runs until the routine returns, strays, halts or runs
    // out of time.
    RunRecord run(std::uint16_t entry);

    std::span<const std::uint8_t> memory() const { return memory_; }
    std::uint16_t stackTop() const { return stackTop_; }

private:
    std::vector<std::uint8_t> memory_;
    std::vector<bool> executable_;
    std::map<std::uint16_t, Answer> traps_;
    PortInput portInput_;
    Registers registers_;
    std::uint16_t stackTop_ = kDefaultStackTop;
    std::uint64_t timeLimit_ = kDefaultTimeLimit;
};

}  // namespace tessel::test
