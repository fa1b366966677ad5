#include "formats/data_listing.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tessel::formats {

namespace {

constexpr std::size_t kBytesPerLine = 16;

// Words that cannot name data: pasmo reserves every Z80 mnemonic, register, condition, directive
// and operator word (in any letter case); z80asm its directives; C its keywords up to C23.
constexpr std::string_view kReservedWords[] = {
    // Z80 mnemonics
    "adc", "add", "and", "bit", "call", "ccf", "cp", "cpd", "cpdr", "cpi", "cpir", "cpl", "daa",
    "dec", "di", "djnz", "ei", "ex", "exx", "halt", "im", "in", "inc", "ind", "indr", "ini", "inir",
    "jp", "jr", "ld", "ldd", "lddr", "ldi", "ldir", "neg", "nop", "or", "otdr", "otir", "out",
    "outd", "outi", "pop", "push", "res", "ret", "reti", "retn", "rl", "rla", "rlc", "rlca", "rld",
    "rr", "rra", "rrc", "rrca", "rrd", "rst", "sbc", "scf", "set", "sla", "sli", "sll", "sra",
    "srl", "sub", "xor",
    // registers and conditions
    "a", "b", "c", "d", "e", "h", "l", "i", "r", "af", "bc", "de", "hl", "ix", "iy", "sp", "ixh",
    "ixl", "iyh", "iyl", "xh", "xl", "yh", "yl", "nz", "z", "nc", "po", "pe", "p", "m",
    // directives and operator words of either assembler
    "db", "defb", "defl", "defm", "defs", "defw", "dm", "ds", "dw", "else", "end", "endif", "endm",
    "endp", "equ", "exitm", "if", "include", "incbin", "irp", "local", "macro", "org", "proc",
    "public", "rept", "seek", "defined", "eq", "ge", "gt", "high", "le", "low", "lt", "mod", "ne",
    "not", "nul", "shl", "shr",
    // C keywords
    "alignas", "alignof", "auto", "bool", "break", "case", "char", "const", "constexpr", "continue",
    "default", "do", "double", "enum", "extern", "false", "float", "for", "goto", "inline", "int",
    "long", "nullptr", "register", "restrict", "return", "short", "signed", "sizeof", "static",
    "static_assert", "struct", "switch", "thread_local", "true", "typedef", "typeof",
    "typeof_unqual", "union", "unsigned", "void", "volatile", "while",
    // and the name of a C program's entry point, which an array of that name would stand in for
    "main"};

constexpr bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

struct LineForm {
    std::string_view start;      // "        db "
    std::string_view prefix;     // before each byte's two hex digits: "$"
    std::string_view separator;  // between two bytes of a line: ","
    std::string_view between;    // after a line that another follows
};

// The 16384 listed bytes as lines of 16, each ending in LF.
void appendLines(std::string& text, const codec::ScreenBytes& screen, const LineForm& form) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t index = 0; index < kListedByteCount; ++index) {
        const std::size_t column = index % kBytesPerLine;
        text += column == 0 ? form.start : form.separator;
        // &FFFF lies past the 16383 screen bytes: a gap byte, 0 as the others.
        const std::uint8_t byte = index < screen.size() ? screen[index] : 0;
        text += form.prefix;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
        if (column + 1 == kBytesPerLine) {
            if (index + 1 < kListedByteCount) text += form.between;
            text += '\n';
        }
    }
}

}  // namespace

std::string listingNameOf(std::string_view fileName) {
    std::string name;
    name.reserve(fileName.size());
    for (const char c : fileName) {
        if (isAsciiLetter(c))
            name += static_cast<char>(c | 0x20);
        else if (isAsciiDigit(c))
            name += c;
        else if (name.empty() || name.back() != '_')
            name += '_';
    }
    if (name.empty()) return "screen";
    const bool reserved = std::ranges::find(kReservedWords, name) != std::end(kReservedWords);
    if (!isAsciiLetter(name.front()) || reserved) name.insert(0, "screen_");
    return name;
}

std::string dbListingText(std::string_view label, const codec::ScreenBytes& screen) {
    std::string text = "; Screen memory from $C000 to $FFFF, 16384 bytes\n        org $C000\n";
    text += label;
    text += ":\n";
    text.reserve(text.size() + kListedByteCount * 4 + (kListedByteCount / kBytesPerLine) * 12);
    appendLines(text, screen, {"        db ", "$", ",", ""});
    return text;
}

std::string cArrayText(std::string_view name, const codec::ScreenBytes& screen) {
    std::string text =
        "/* Screen memory from 0xC000 to 0xFFFF, 16384 bytes */\nconst unsigned char ";
    text += name;
    text += "[16384] = {\n";
    text.reserve(text.size() + kListedByteCount * 6 + (kListedByteCount / kBytesPerLine) * 5);
    appendLines(text, screen, {"    ", "0x", ", ", ","});
    text += "};\n";
    return text;
}

}  // namespace tessel::formats
