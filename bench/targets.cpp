#include "bench/targets.h"

#include "bench/real_files.h"

namespace tessel::bench {

const std::vector<Target>& targets() {
    static const std::vector<Target> all = [] {
        std::vector<Target> made{
            {"decode-mode0", "DecodeScreen/mode:0", "FillCanvas/mode:0", 1.5},
            {"decode-mode1", "DecodeScreen/mode:1", "FillCanvas/mode:1", 2.0},
            {"decode-mode2", "DecodeScreen/mode:2", "FillCanvas/mode:2", 2.0},
            {"decode-crtc-standard", "DecodeCrtcScreen/overscan:0", "FillCrtcCanvas/overscan:0",
             2.0},
            {"decode-crtc-overscan", "DecodeCrtcScreen/overscan:1", "FillCrtcCanvas/overscan:1",
             2.0},
            {"encode-mode1", "EncodeMode1", "ReadCanvas", 3.0},
            // The sixteen inks of mode 0 beside the exhaustive search of four on the same bins
            // (about a third of it): a whole mode-0 fit has 300 ms, of which the search should
            // take a small part.
            {"ink-search-mode0", "BestInksOf/inks:16", "BestInksOf/inks:4", 1.5},
            // In milliseconds: a click must feel instant, and a held arrow key (about 30 presses
            // a second) must never build a backlog.
            {"file1-click-snapshot", "File1Click/snapshot", "", 2.0},
            {"file1-click-screen", "File1Click/screen", "", 2.0},
            {"arrow-key-redraw-mode2", "ArrowKeyRedraw/mode:2", "", 1.0},
            // In milliseconds: a disk opened like a folder lists at once, and a file in it shows
            // as fast as a click. An AMSDOS directory holds at most 64 entries: a full one.
            {"disk-list-64-entries", "DiskList/entries:64", "", 2.0, "ReadDiskImageBytes"},
            {"disk-open-screen", "DiskOpenFile/screen", "", 2.0, "SelectScreenBesideDisk"},
        };
        // In milliseconds: a busy 320x200 picture fitted end to end on one core, beside the
        // scaling of the same picture alone. Mode 0 searches 16 of the 27 inks, hence its
        // larger limit.
        for (int mode = 0; mode <= 2; ++mode)
            for (const fit::Dither benched : kBenchedDithers) {
                const std::string dither(fit::wordOf(benched));
                const std::string inMode = "mode:" + std::to_string(mode);
                made.push_back({"fit-mode" + std::to_string(mode) + "-" + dither,
                                "FitPicture/" + inMode + "/dither:" + dither, "",
                                mode == 0 ? 300.0 : 100.0, "ScaleToMode/" + inMode});
            }
        // In milliseconds too: selecting a file in the machine's view, its reading included, must
        // feel as instant as a click.
        for (const std::string& file : realFileNames())
            made.push_back({"select-hardware/" + file, "SelectHardware/" + file, "", 2.0,
                            "SelectDesigned/" + file});
        return made;
    }();
    return all;
}

}  // namespace tessel::bench
