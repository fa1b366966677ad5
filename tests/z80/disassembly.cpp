/*
 * Brings a routine's written mnemonics and z80dasm's listing of its bytes to lists of strings that
 * can be compared directly. tableMnemonics and disassembled both pass their lines through
 * normalisedMnemonic, so a change to the spelling there reaches both sides alike. disassembled
 * writes the bytes to a temporary file, runs the tool on it and filters its output.
 */
#include "tests/z80/disassembly.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::test {

std::string normalisedMnemonic(std::string text) {
    // The pattern below knows only lower-case letters, so this comes first. The cast is needed
    // because std::tolower is undefined for negative values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string out;
    static const std::regex kNumber(R"(&([0-9a-f]+)|\bl([0-9a-f]{4})h\b|\b([0-9][0-9a-f]*)h\b)");
    auto it = text.cbegin();
    for (std::sregex_iterator m(text.begin(), text.end(), kNumber), end; m != end; ++m) {
        out.append(it, (*m)[0].first);
        // Exactly one group has matched: "&c7d0", "lc7d0h" and "0c7d0h" all become "#51152". Plain
        // decimals such as the 7 in "bit 7,a" match none and stay as they are.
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

std::vector<std::string> tableMnemonics(const z80::Routine& routine) {
    std::vector<std::string> mnemonics;
    for (const auto& instruction : routine.instructions)
        mnemonics.push_back(normalisedMnemonic(std::string(instruction.mnemonic)));
    return mnemonics;
}

std::optional<std::vector<std::string>> disassembled(const z80::Routine& routine) {
    const std::string z80dasm = TESSEL_Z80DASM;
    if (z80dasm.empty()) return std::nullopt;
    // Declared before the pipe and so destroyed after it, when pclose has waited for z80dasm to
    // finish.
    TempDir dir;
    writeFile(dir / "routine.bin", routine.bytes());
    // -l: labels for the jumps inside the routine, so that they read as addresses.
    const std::string command = z80dasm + " -l -g " + std::to_string(routine.address) + " '" +
                                (dir / "routine.bin").string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::vector<std::string> listed;
    char line[256];
    while (std::fgets(line, sizeof line, pipe.get())) {
        // Instructions are the lines indented with a tab; "org" is the listing's own.
        const std::string text = line;
        if (text.empty() || text[0] != '\t') continue;
        const std::string instruction = normalisedMnemonic(text);
        // Tested after normalising, when the gap behind "org" is a single space.
        if (instruction.rfind("org ", 0) == 0) continue;
        listed.push_back(instruction);
    }
    return listed;
}

}  // namespace tessel::test
