#include "formats/data_listing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

// The 16384 listed bytes as lines of 16, each ending in LF. Each byte's text with the separator
// before it comes from a table of 8-character entries (the separator, prefix and two digits of
// either form fit), copied whole into text sized for it once: the next copy overwrites what lies
// past an entry's own length, and 8 characters of slack at the end take the last.
void appendLines(std::string& text, const codec::ScreenBytes& screen, const LineForm& form) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    constexpr std::size_t kLines = kListedByteCount / kBytesPerLine;
    constexpr std::size_t kEntry = 8;
    const std::size_t skip = form.separator.size();  // of an entry, at the start of a line
    const std::size_t width = skip + form.prefix.size() + 2;
    std::array<std::array<char, kEntry>, 256> entries{};
    for (std::size_t b = 0; b < 256; ++b) {
        char* entry = entries[b].data();
        entry = std::copy(form.separator.begin(), form.separator.end(), entry);
        entry = std::copy(form.prefix.begin(), form.prefix.end(), entry);
        entry[0] = kDigits[b >> 4];
        entry[1] = kDigits[b & 0xF];
    }

    const std::size_t lineLength =
        form.start.size() + kBytesPerLine * width - skip + form.between.size() + 1;
    const std::size_t at = text.size();
    const std::size_t end = at + kLines * lineLength - form.between.size();
    text.resize(end + kEntry);
    char* out = text.data() + at;
    for (std::size_t line = 0; line < kLines; ++line) {
        out = std::copy(form.start.begin(), form.start.end(), out);
        for (std::size_t k = 0; k < kBytesPerLine; ++k) {
            const std::size_t index = line * kBytesPerLine + k;
            // &FFFF lies past the 16383 screen bytes: a gap byte, 0 as the others.
            const std::uint8_t byte = index < screen.size() ? screen[index] : 0;
            const std::size_t from = k == 0 ? skip : 0;
            std::memcpy(out, entries[byte].data() + from, kEntry - from);
            out += width - from;
        }
        if (line + 1 < kLines) out = std::copy(form.between.begin(), form.between.end(), out);
        *out++ = '\n';
    }
    text.resize(end);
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
    appendLines(text, screen, {"        db ", "$", ",", ""});
    return text;
}

std::string cArrayText(std::string_view name, const codec::ScreenBytes& screen) {
    std::string text =
        "/* Screen memory from 0xC000 to 0xFFFF, 16384 bytes */\nconst unsigned char ";
    text += name;
    text += "[16384] = {\n";
    appendLines(text, screen, {"    ", "0x", ", ", ","});
    text += "};\n";
    return text;
}

}  // namespace tessel::formats
