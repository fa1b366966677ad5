/*
 * Runs Z80 code step by step on the z80ex emulator until it returns, strays, halts or uses up its
 * time. Memory, execution marks, traps, entry registers and limits belong to the machine and stay
 * from one run to the next, while each run makes its own CPU and its own record. The emulator
 * reaches memory and record through callbacks that are handed a Bus as user data. Between steps,
 * run() looks at PC to answer trapped calls itself and to decide whether to go on.
 */
#include "tests/z80/z80_machine.h"

#include <algorithm>
#include <memory>
#include <utility>

#if TESSEL_HAVE_Z80EX
#include <z80ex/z80ex.h>
#endif

namespace tessel::test {

namespace {

// One more than the highest 16-bit address, so that an index taken modulo it wraps from 0xFFFF to
// 0x0000 as the Z80's own addresses do.
constexpr std::size_t kMemorySize = 0x10000;

#if TESSEL_HAVE_Z80EX

// What the emulator's callbacks reach: the memory and the recordings of one run.
struct Bus {
    // References into the machine and the record being filled, so a Bus must not outlive the run()
    // that made it.
    std::vector<std::uint8_t>& memory;
    const Z80Machine::PortInput& portInput;
    RunRecord& run;
};

// Opcode fetches and data reads both come through here unchecked; the execution marks are looked
// at in run() instead.
Z80EX_BYTE readMemory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* user) {
    return static_cast<Bus*>(user)->memory[address];
}
// PUSH and CALL store through here too, so their stack bytes are recorded, unlike those that
// write() and run() put into memory directly.
void writeMemory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* user) {
    auto* bus = static_cast<Bus*>(user);
    bus->memory[address] = value;
    bus->run.memoryWrites.push_back({address, value});
}
Z80EX_BYTE readPort(Z80EX_CONTEXT*, Z80EX_WORD port, void* user) {
    const auto& input = static_cast<Bus*>(user)->portInput;
    return input ? input(port) : 0xFF;
}
void writePort(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* user) {
    static_cast<Bus*>(user)->run.portWrites.push_back({port, value});
}
// Asked for only when an interrupt is accepted, and run() raises none.
Z80EX_BYTE readInterruptVector(Z80EX_CONTEXT*, void*) { return 0xFF; }

// One table serves reading and setting, so the two cannot disagree. PC has no field in Registers,
// so run() moves it separately.
constexpr std::pair<Z80_REG_T, std::uint16_t Registers::*> kRegisterFields[] = {
    {regAF, &Registers::af},   {regBC, &Registers::bc},   {regDE, &Registers::de},
    {regHL, &Registers::hl},   {regIX, &Registers::ix},   {regIY, &Registers::iy},
    {regSP, &Registers::sp},   {regAF_, &Registers::af2}, {regBC_, &Registers::bc2},
    {regDE_, &Registers::de2}, {regHL_, &Registers::hl2},
};

Registers registersOf(Z80EX_CONTEXT* cpu) {
    Registers registers;
    for (const auto& [reg, field] : kRegisterFields) registers.*field = z80ex_get_reg(cpu, reg);
    return registers;
}

void setRegistersOf(Z80EX_CONTEXT* cpu, const Registers& registers) {
    for (const auto& [reg, field] : kRegisterFields) z80ex_set_reg(cpu, reg, registers.*field);
}

// Low byte first. The cast wraps the second address, so a word at 0xFFFF takes its high byte from
// 0x0000.
std::uint16_t wordAt(std::span<const std::uint8_t> memory, std::uint16_t address) {
    return static_cast<std::uint16_t>(memory[address] |
                                      memory[static_cast<std::uint16_t>(address + 1)] << 8);
}

#endif

}  // namespace

bool Z80Machine::available() { return TESSEL_HAVE_Z80EX != 0; }

Z80Machine::Z80Machine() : memory_(kMemorySize, 0), executable_(kMemorySize, false) {}

void Z80Machine::write(std::uint16_t address, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) memory_[(address + i) % kMemorySize] = bytes[i];
}

void Z80Machine::load(const z80::Routine& routine) {
    write(routine.address, routine.bytes());
    allowExecution(routine);
}

void Z80Machine::allowExecution(std::uint16_t from, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) executable_[(from + i) % kMemorySize] = true;
}

void Z80Machine::allowExecution(const z80::Routine& routine) {
    allowExecution(routine.address, routine.size());
}

void Z80Machine::trap(std::uint16_t address, Answer answer) { traps_[address] = std::move(answer); }

void Z80Machine::answerPortReads(PortInput input) { portInput_ = std::move(input); }

void Z80Machine::setRegisters(const Registers& registers) { registers_ = registers; }

void Z80Machine::setStackTop(std::uint16_t top) { stackTop_ = top; }

void Z80Machine::setTimeLimit(std::uint64_t tStates) { timeLimit_ = tStates; }

RunRecord Z80Machine::run(std::uint16_t entry) {
    RunRecord run;
    run.registers = registers_;
#if TESSEL_HAVE_Z80EX
    Bus bus{memory_, portInput_, run};
    std::unique_ptr<Z80EX_CONTEXT, void (*)(Z80EX_CONTEXT*)> cpu(
        z80ex_create(readMemory, &bus, writeMemory, &bus, readPort, &bus, writePort, &bus,
                     readInterruptVector, nullptr),
        z80ex_destroy);
    Z80EX_CONTEXT* z80 = cpu.get();
    // As CALL leaves it: the return address on the stack, written as the caller's own bytes.
    const auto sp = static_cast<std::uint16_t>(stackTop_ - 2);
    // Stored directly, so neither byte shows up in memoryWrites. With the default top of 0xC000
    // they go to 0xBFFE and 0xBFFF.
    memory_[sp] = kReturnAddress & 0xFF;
    memory_[static_cast<std::uint16_t>(sp + 1)] = kReturnAddress >> 8;
    Registers start = registers_;
    start.sp = sp;
    setRegistersOf(z80, start);
    z80ex_set_reg(z80, regPC, entry);

    const auto end = [&](Ending ending) {
        run.ending = ending;
        run.pc = z80ex_get_reg(z80, regPC);
        run.registers = registersOf(z80);
        return run;
    };
    while (true) {
        // Between whole instructions only: a prefix leaves the CPU inside one.
        if (z80ex_last_op_type(z80) == 0) {
            const std::uint16_t pc = z80ex_get_reg(z80, regPC);
            // A RET from the starting SP pops two bytes and lands exactly on the stack top.
            // Address 0 with another SP falls through to the checks below.
            if (pc == kReturnAddress && z80ex_get_reg(z80, regSP) == stackTop_)
                return end(Ending::Returned);
            // Looked up before the execution marks, so a trapped entry needs neither code nor a
            // mark.
            if (const auto trap = traps_.find(pc); trap != traps_.end()) {
                Registers registers = registersOf(z80);
                // Recorded before the answer runs, because the answer may change the registers.
                run.calls.push_back({pc, registers, wordAt(memory_, registers.sp)});
                if (trap->second) trap->second(registers);
                // Back as the firmware's RET goes back, past the CALL.
                const std::uint16_t back = wordAt(memory_, registers.sp);
                registers.sp = static_cast<std::uint16_t>(registers.sp + 2);
                setRegistersOf(z80, registers);
                z80ex_set_reg(z80, regPC, back);
                // The address gone back to passes the same checks, so a routine that ends with a
                // jump to a trapped entry still counts as returned.
                continue;
            }
            if (!executable_[pc]) return end(Ending::Strayed);
            // Checked after the return test, so a routine whose last instruction crosses the limit
            // still ends as Returned.
            if (run.tStates >= timeLimit_) return end(Ending::OutOfTime);
        }
        run.tStates += static_cast<std::uint64_t>(z80ex_step(z80));
        if (z80ex_doing_halt(z80)) return end(Ending::Halted);
    }
#else
    (void)entry;
    return run;
#endif
}

}  // namespace tessel::test
