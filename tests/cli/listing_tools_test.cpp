// `tessel txt --format db|c` through the tools it is written for: Debian's pasmo and z80asm
// assemble the db listing, and cc compiles the C array, into exactly the 16 KB of screen memory
// at &C000. Each test skips, saying so, when its tool is not installed (install-deps.sh installs
// them all).
#include <QDir>
#include <QProcess>
#include <iostream>
#include <set>

#include "cli_fixtures.h"
#include "codec/screen_layout.h"
#include "formats/data_listing.h"

namespace tessel::cli::testing {
namespace {

struct ToolRun {
    bool ran = false;
    int status = -1;
    std::string output;  // standard output and error
};

ToolRun runTool(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted() || !process.waitForFinished(60000)) return run;
    run.ran = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.output = process.readAll().toStdString();
    return run;
}

// "equal", or where the bytes first differ from the expected ones.
std::string comparedWith(const QByteArray& bytes, const QByteArray& expected) {
    if (bytes == expected) return "equal";
    qsizetype i = 0;
    while (i < bytes.size() && i < expected.size() && bytes[i] == expected[i]) ++i;
    return "first difference at &" + QString::number(0xC000 + i, 16).toUpper().toStdString() +
           " of " + std::to_string(bytes.size()) + " bytes";
}

// A screen file whose shown bytes take every value and whose gap bytes are not zero, so that the
// listing shows it holds the screen as encoded again (gaps 0), not the file's bytes.
class ListingTools : public CliTest {
protected:
    void SetUp() override {
        source_ = randomScreen(91);
        int nonZeroGaps = 0;
        for (int i = 0; i < codec::kScreenByteCount; ++i)
            if (!codec::isShownIndex(i) && source_[i] != 0) ++nonZeroGaps;
        ASSERT_GT(nonZeroGaps, 300);
        writeFile(QStringLiteral("BUSY.SCR"), amsdosScreenBytes(source_));
        const codec::ScreenBytes shown = shownBytesOf(source_);
        ASSERT_EQ(std::set<std::uint8_t>(shown.begin(), shown.end()).size(), 256u);
        expected_ = QByteArray(reinterpret_cast<const char*>(shown.data()), shown.size());
        expected_.append('\0');  // &FFFF, a gap byte
    }

    // `tessel txt BUSY.SCR --format FORMAT ARGUMENTS...`, giving the listing's file name.
    QString listing(const char* format, const QStringList& more = {}) const {
        const CommandRun run =
            runTessel(QStringList{QStringLiteral("txt"), pathOf(QStringLiteral("BUSY.SCR")),
                                  QStringLiteral("--format"), QString::fromLatin1(format)} +
                      more);
        EXPECT_EQ(run.status, 0) << run.err;
        return QString::fromStdString(run.out).trimmed();
    }

    QString folder() const { return pathOf(QString()); }

    codec::ScreenBytes source_{};
    QByteArray expected_;
};

struct Assembler {
    const char* name;
    const char* program;  // empty when not installed
    // Arguments for SOURCE, the raw binary OUT and the symbol file SYMBOLS.
    QStringList (*arguments)(const QString& source, const QString& out, const QString& symbols);
    const char* labelLine;  // how the symbol file gives the label's value
};

const Assembler kAssemblers[] = {
    {"pasmo", TESSEL_PASMO,
     [](const QString& source, const QString& out, const QString& symbols) {
         return QStringList{source, out, symbols};
     },
     "busy_scr\tEQU 0C000H"},
    {"z80asm", TESSEL_Z80ASM,
     [](const QString& source, const QString& out, const QString& symbols) {
         return QStringList{QStringLiteral("-o"), out, QStringLiteral("--label=") + symbols,
                            source};
     },
     "busy_scr:\tequ $c000"},
};

TEST_F(ListingTools, DbListingAssemblesIntoTheScreenBytesAtC000) {
    const QString source = listing("db");
    ASSERT_EQ(source, pathOf(QStringLiteral("BUSY.SCR.asm")));
    for (const Assembler& assembler : kAssemblers) {
        SCOPED_TRACE(assembler.name);
        if (std::string_view(assembler.program).empty()) {
            std::cout << "[  SKIPPED ] " << assembler.name << " is not installed\n";
            continue;
        }
        const QString out = QString::fromLatin1(assembler.name) + QStringLiteral(".bin");
        const QString symbols = QString::fromLatin1(assembler.name) + QStringLiteral(".sym");
        const ToolRun run = runTool(QString::fromLatin1(assembler.program),
                                    assembler.arguments(source, out, symbols), folder());
        ASSERT_TRUE(run.ran);
        ASSERT_EQ(run.status, 0) << run.output;
        // Both write the bytes from the lowest address assembled on: a raw image of &C000-&FFFF.
        const QByteArray bytes = readFile(out);
        ASSERT_EQ(bytes.size(), formats::kListedByteCount);
        EXPECT_EQ(comparedWith(bytes, expected_), "equal");
        EXPECT_NE(readFile(symbols).toStdString().find(assembler.labelLine), std::string::npos)
            << readFile(symbols).toStdString();
    }
    if (std::string_view(TESSEL_PASMO).empty() && std::string_view(TESSEL_Z80ASM).empty())
        GTEST_SKIP() << "neither pasmo nor z80asm is installed";
}

// The array compiled on its own, then linked with a program that writes it to a file.
constexpr char kDumpProgram[] = R"(#include <stdio.h>
extern const unsigned char busy_scr[16384];
int main(int argc, char** argv) {
    FILE* out = argc > 1 ? fopen(argv[1], "wb") : NULL;
    if (!out || fwrite(busy_scr, 1, sizeof busy_scr, out) != sizeof busy_scr) return 1;
    return fclose(out) != 0;
}
)";

TEST_F(ListingTools, CArrayCompilesCleanIntoTheScreenBytes) {
    const QString compiler = QString::fromLatin1(TESSEL_CC);
    if (compiler.isEmpty()) GTEST_SKIP() << "no C compiler (cc) is installed";
    const QString source = listing("c");
    ASSERT_EQ(source, pathOf(QStringLiteral("BUSY.SCR.c")));
    const QStringList strict{QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
                             QStringLiteral("-pedantic"), QStringLiteral("-Werror")};
    for (const char* standard : {"-std=c99", "-std=c89", "-std=c11"}) {
        SCOPED_TRACE(standard);
        const ToolRun compiled =
            runTool(compiler,
                    strict + QStringList{QString::fromLatin1(standard), QStringLiteral("-c"),
                                         source, QStringLiteral("-o"), QStringLiteral("listing.o")},
                    folder());
        ASSERT_TRUE(compiled.ran);
        ASSERT_EQ(compiled.status, 0) << compiled.output;
    }
    writeFile(QStringLiteral("dump.c"), QByteArray(kDumpProgram));
    const ToolRun linked = runTool(compiler,
                                   {QStringLiteral("dump.c"), QStringLiteral("listing.o"),
                                    QStringLiteral("-o"), QStringLiteral("dump")},
                                   folder());
    ASSERT_EQ(linked.status, 0) << linked.output;
    const ToolRun dumped =
        runTool(pathOf(QStringLiteral("dump")), {QStringLiteral("out.bin")}, folder());
    ASSERT_EQ(dumped.status, 0) << dumped.output;
    EXPECT_EQ(comparedWith(readFile(QStringLiteral("out.bin")), expected_), "equal");
}

// Names made from file names that are, or hold, words the tools keep for themselves: every Z80
// mnemonic, register, condition and directive, C's keywords, all one- and two-letter names. Each
// goes into one small source per tool, which must be taken without an error or a warning.
std::vector<std::string> trickyNames() {
    std::vector<std::string> words = {
        "adc",      "add",     "and",     "bit",      "call",     "ccf",       "cpd",      "cpdr",
        "cpi",      "cpir",    "cpl",     "daa",      "dec",      "djnz",      "exx",      "halt",
        "inc",      "ind",     "indr",    "ini",      "inir",     "ldd",       "lddr",     "ldi",
        "ldir",     "neg",     "nop",     "otdr",     "otir",     "out",       "outd",     "outi",
        "pop",      "push",    "res",     "ret",      "reti",     "retn",      "rla",      "rlc",
        "rlca",     "rld",     "rra",     "rrc",      "rrca",     "rrd",       "rst",      "sbc",
        "scf",      "set",     "sla",     "sli",      "sll",      "sra",       "srl",      "sub",
        "xor",      "ixh",     "ixl",     "iyh",      "iyl",      "defb",      "defl",     "defm",
        "defs",     "defw",    "else",    "end",      "endif",    "endm",      "endp",     "equ",
        "exitm",    "include", "incbin",  "irp",      "local",    "macro",     "org",      "proc",
        "public",   "rept",    "seek",    "defined",  "high",     "low",       "mod",      "not",
        "nul",      "shl",     "shr",     "auto",     "break",    "case",      "char",     "const",
        "continue", "default", "double",  "enum",     "extern",   "float",     "for",      "goto",
        "inline",   "int",     "long",    "register", "restrict", "return",    "short",    "signed",
        "sizeof",   "static",  "struct",  "switch",   "typedef",  "union",     "unsigned", "void",
        "volatile", "while",   "bool",    "true",     "false",    "main",      "AF'",      "1st",
        "_Bool",    "$c000",   "#define", "0c000h",   "%1",       "title.scr", "TITLE.SCR"};
    for (char a = 'a'; a <= 'z'; ++a) {
        words.emplace_back(1, a);
        for (char b = 'a'; b <= 'z'; ++b) words.push_back({a, b});
    }
    std::set<std::string> names;
    for (const std::string& word : words) names.insert(formats::listingNameOf(word));
    return {names.begin(), names.end()};
}

TEST_F(ListingTools, EveryNameMadeFromAFileNameIsTakenByTheAssemblersAndC) {
    const auto names = trickyNames();
    ASSERT_GT(names.size(), 700u);
    QByteArray assembly = "        org $C000\n";
    QByteArray c;
    for (const std::string& name : names) {
        assembly += QByteArray::fromStdString(name + ":\n        db $01\n");
        c += QByteArray::fromStdString("const unsigned char " + name + "[1] = {\n    0x01\n};\n");
    }
    writeFile(QStringLiteral("names.asm"), assembly);
    writeFile(QStringLiteral("names.c"), c);
    bool anyTool = false;
    for (const Assembler& assembler : kAssemblers) {
        SCOPED_TRACE(assembler.name);
        if (std::string_view(assembler.program).empty()) continue;
        anyTool = true;
        const ToolRun run =
            runTool(QString::fromLatin1(assembler.program),
                    assembler.arguments(QStringLiteral("names.asm"), QStringLiteral("names.bin"),
                                        QStringLiteral("names.sym")),
                    folder());
        ASSERT_TRUE(run.ran);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(readFile(QStringLiteral("names.bin")),
                  QByteArray(static_cast<qsizetype>(names.size()), '\x01'));
    }
    if (const QString compiler = QString::fromLatin1(TESSEL_CC); !compiler.isEmpty()) {
        anyTool = true;
        for (const char* standard : {"-std=c99", "-std=c2x"}) {
            SCOPED_TRACE(standard);
            const ToolRun run = runTool(
                compiler,
                {QStringLiteral("-Wall"), QStringLiteral("-Wextra"), QStringLiteral("-pedantic"),
                 QString::fromLatin1(standard), QStringLiteral("-c"), QStringLiteral("names.c"),
                 QStringLiteral("-o"), QStringLiteral("names.o")},
                folder());
            ASSERT_TRUE(run.ran);
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(run.output, "");
        }
    }
    if (!anyTool) GTEST_SKIP() << "none of pasmo, z80asm and cc is installed";
}

}  // namespace
}  // namespace tessel::cli::testing
