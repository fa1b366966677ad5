// A Z80 routine as this project writes it: its instructions one after another, each as its bytes
// with its mnemonic beside them, and the address it is loaded at and entered from. The mnemonics
// are what a reader checks the bytes against; the tests disassemble every routine and compare.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace tessel::z80 {

struct Instruction {
    std::array<std::uint8_t, 4> bytes{};  // no Z80 instruction is longer
    std::size_t size = 0;
    std::string_view mnemonic;  // Zilog syntax, lower case, numbers in hex written &abcd

    // A list longer than four bytes does not compile in a constant table.
    constexpr Instruction(std::initializer_list<std::uint8_t> code, std::string_view text)
        : size(code.size()), mnemonic(text) {
        std::size_t i = 0;
        for (std::uint8_t byte : code) bytes[i++] = byte;
    }

    std::span<const std::uint8_t> code() const { return {bytes.data(), size}; }
};

struct Routine {
    std::uint16_t address = 0;  // where its first instruction goes, and its entry
    std::span<const Instruction> instructions;

    // The bytes in the order they are stored, from `address` on.
    std::vector<std::uint8_t> bytes() const;
    std::size_t size() const;
};

}  // namespace tessel::z80
