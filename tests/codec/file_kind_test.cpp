/*
 * Checks, from tables of names, how a file's extension decides what it is taken for. The two
 * functions differ in their fallback: kindOfName treats any unlisted ending as a screen, while
 * sourceKindOfName gives None and accepts screens only by .bin or .scr.
 */
#include "codec/file_kind.h"

#include <gtest/gtest.h>

namespace tessel::codec {
namespace {

// The dot is one of the four characters, so "photo.jpeg" ends in "jpeg" and is no picture, and
// "sna" is too short to match. ".bmp" matches with nothing before it.
TEST(FileKind, OnlyTheLastFourCharactersOfTheLowerCasedNameCount) {
    struct Case {
        const char* name;
        FileKind kind;
    } const cases[] = {
        {"PIC.BIN", FileKind::Screen},
        {"PIC.SCR", FileKind::Screen},
        {"notes.TXT", FileKind::Screen},
        {"photo.JPEG", FileKind::Screen},
        {"photo.jpeg", FileKind::Screen},
        {"noextension", FileKind::Screen},
        {"", FileKind::Screen},
        {"sna", FileKind::Screen},
        {"PHOTO.BMP", FileKind::Picture},
        {"photo.bmp", FileKind::Picture},
        {"photo.jpg", FileKind::Picture},
        {"PHOTO.JpG", FileKind::Picture},
        {"anim.gif", FileKind::Picture},
        {"ANIM.GIF", FileKind::Picture},
        {".bmp", FileKind::Picture},
        {"GAME.SNA", FileKind::Snapshot},
        {"game.sna", FileKind::Snapshot},
        {"game.Sna", FileKind::Snapshot},
        {"game.sna.bin", FileKind::Screen},
        {"x.bmp.txt", FileKind::Screen},
        {"photo.png", FileKind::Screen},
        {"photo.bmpx", FileKind::Screen},
        {"dir.sna/x.bin", FileKind::Screen},
    };
    for (const Case& c : cases) EXPECT_EQ(kindOfName(c.name), c.kind) << '"' << c.name << '"';
}

// Names such as "notes.txt" and "pic.png", which count as screens in the test above, give None
// here.
TEST(FileKind, SourcesOfAScreenChange) {
    struct Case {
        const char* name;
        SourceKind kind;
    } const cases[] = {
        {"PIC.BMP", SourceKind::Picture},
        {"pic.gif", SourceKind::Picture},
        {"PIC.JPG", SourceKind::Picture},
        {"pic.jpg", SourceKind::Picture},
        {"pic.jpeg", SourceKind::None},
        {"PIC.BIN", SourceKind::AmsdosScreen},
        {"pic.scr", SourceKind::AmsdosScreen},
        {"pic.Scr", SourceKind::AmsdosScreen},
        {"game.SNA", SourceKind::Snapshot},
        {"game.sna", SourceKind::Snapshot},
        {"notes.txt", SourceKind::None},
        {"pic.png", SourceKind::None},
        {"", SourceKind::None},
        {"bin", SourceKind::None},
    };
    // The quotes keep the empty name visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(sourceKindOfName(c.name), c.kind) << '"' << c.name << '"';
}

}  // namespace
}  // namespace tessel::codec
