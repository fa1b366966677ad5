// A routine's bytes as Debian's z80dasm reads them, to check them against the mnemonics written
// beside them. Both sides are brought to one spelling first: numbers as "&hex" or z80dasm's
// "0abcdh", and its labels "labcdh", all as "#decimal"; the rest lower case with single spaces.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "z80/routine.h"

namespace tessel::test {

std::string normalisedMnemonic(std::string text);

// The routine's own mnemonics, normalised.
std::vector<std::string> tableMnemonics(const z80::Routine& routine);

// z80dasm's instructions for the routine's bytes at its address, normalised; none when z80dasm
// is not installed.
std::optional<std::vector<std::string>> disassembled(const z80::Routine& routine);

}  // namespace tessel::test
