// The hardware-view patch as both fronts ask for it: which snapshots can take a standard screen
// through their CRTC, and which screen a file gives them, with the reason for each refusal.
#include "selection/hardware_patch.h"

#include <gtest/gtest.h>

#include "tests/selection/selection_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::selection::test {
namespace {

using tessel::test::SnapshotBuilder;
using tessel::test::writeFile;
using Registers = tessel::test::DisplayRegisters;

// The snapshots in these tests dump this one memory, so what separates two of them is their
// registers and mode, not their contents.
const codec::BaseMemory kMemory = tessel::test::patternedMemory(9);

// The low two bits of multiConfig choose the mode: 0x8D & 3 is 1, so a snapshot is in mode 1
// unless a test passes another value.
Bytes snapshotFile(const Registers& registers, std::uint8_t multiConfig = 0x8D) {
    return snapshotWithInks().multiConfig(multiConfig).crtc(registers).dump(kMemory).bytes();
}

// select takes a path, so the bytes go to disk first. The case loop below reuses one name, and the
// write before each selection is what puts the current case's snapshot there.
Selection selectIn(View view, const tessel::test::TempDir& dir, const std::string& name,
                   const Bytes& bytes) {
    writeFile(dir / name, bytes);
    RecordingPictures pictures;
    return select(dir / name, pictures, std::nullopt, view);
}

TEST(HardwarePatchTarget, OnlyASnapshotThatDisplays40x25CharactersOf8LinesTakesAPatch) {
    const struct {
        const char* what;
        // The values are R1, R6, R9, R12 and R13 in that order. R9 holds the lines of a row less
        // one, so 7 means 8 lines and 15 means 16.
        Registers registers;
        std::uint8_t multiConfig;
        // Empty when the snapshot must be accepted as a target.
        std::optional<HardwarePatchReason> refused;
    } kCases[] = {
        {"standard", {}, 0x8D, {}},
        {"scrolled into another page", {40, 25, 7, 0x13, 0x40}, 0x8D, {}},
        {"the row count as the CRTC keeps it", {40, 25 | 128, 7, 0x30, 0}, 0x8D, {}},
        {"mode 0", {}, 0x8C, {}},
        {"mode 3, shown as mode 0", {}, 0x8F, {}},
        {"overscan", {48, 34, 7, 0x0C, 0}, 0x8D, HardwarePatchReason::NotStandardScreen},
        {"rows of 16 lines", {40, 25, 15, 0x30, 0}, 0x8D, HardwarePatchReason::NotStandardScreen},
        {"smaller", {32, 25, 7, 0x30, 0}, 0x8D, HardwarePatchReason::NotStandardScreen},
        {"nothing displayed", {0, 25, 7, 0x30, 0}, 0x8D, HardwarePatchReason::TargetNotShown},
    };
    tessel::test::TempDir dir;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto target = hardwarePatchTarget(
            selectIn(View::Hardware, dir, "t.sna", snapshotFile(c.registers, c.multiConfig)));
        // An accepted target has no refusal to read, so this branch ends the case before error()
        // is reached.
        if (!c.refused) {
            ASSERT_TRUE(target);
            // Mode bits 3 fall through to 0: 0x8F & 3 is neither 2 nor 1, so mode 0 is expected,
            // just as for 0x8C.
            EXPECT_EQ(target->mode, (c.multiConfig & 3) == 2   ? 2
                                    : (c.multiConfig & 3) == 1 ? 1
                                                               : 0);
            continue;
        }
        ASSERT_FALSE(target);
        const HardwarePatchRefusal& refused = target.error();
        EXPECT_EQ(refused.reason, *c.refused);
        // The reason decides which details of the refusal count: a screen of the wrong shape
        // brings the registers, and an empty one brings the codec's error. With R1 = 0 the width
        // is not 40 either, so that case also fixes which of the two reasons wins.
        if (refused.reason == HardwarePatchReason::NotStandardScreen) {
            EXPECT_EQ(refused.crtc[1], c.registers.r1);
            EXPECT_EQ(refused.crtc[6], c.registers.r6);
            EXPECT_EQ(refused.crtc[9], c.registers.r9);
        } else {
            EXPECT_EQ(refused.error, codec::Error::NothingDisplayed);
        }
    }
}

// Two different situations share one reason: a snapshot selected in the designed view, and a
// screen file, which is refused as a target even when selected in the hardware view.
TEST(HardwarePatchTarget, NeedsASnapshotSelectedInTheHardwareView) {
    tessel::test::TempDir dir;
    const auto designed =
        hardwarePatchTarget(selectIn(View::Designed, dir, "t.sna", snapshotFile({})));
    ASSERT_FALSE(designed);
    EXPECT_EQ(designed.error().reason, HardwarePatchReason::NoHardwareView);
    const auto screen = hardwarePatchTarget(
        selectIn(View::Hardware, dir, "t.scr",
                 tessel::test::AmsdosFileBuilder(tessel::test::randomScreen(7)).bytes()));
    ASSERT_FALSE(screen);
    EXPECT_EQ(screen.error().reason, HardwarePatchReason::NoHardwareView);
}

// The expected screen comes from hardwareExportedScreen on the same source, so this test ties the
// patch to the export, warning included, and does not check the export's own bytes.
TEST(HardwarePatchScreen, IsWhatTheMachineShowsOfTheSourceInTheTargetsMode) {
    tessel::test::TempDir dir;
    const auto modeOne =
        hardwarePatchTarget(selectIn(View::Hardware, dir, "t.sna", snapshotFile({})));
    const auto modeZero =
        hardwarePatchTarget(selectIn(View::Hardware, dir, "t0.sna", snapshotFile({}, 0x8C)));
    ASSERT_TRUE(modeOne && modeZero);

    // A screen file and a scrolled snapshot: their exports as the machine shows them.
    for (const auto& [name, bytes] :
         {std::pair{std::string("s.scr"),
                    tessel::test::AmsdosFileBuilder(tessel::test::randomScreen(8)).bytes()},
          std::pair{std::string("s.sna"), snapshotFile({40, 25, 7, 0x33, 0x70})},
          std::pair{std::string("wide.sna"), snapshotFile({48, 34, 7, 0x0C, 0x10})}}) {
        SCOPED_TRACE(name);
        // The 48 by 34 snapshot must pass here although the same shape is refused as a target: the
        // standard shape is asked of the target, not of the source.
        const Selection source = selectIn(View::Hardware, dir, name, bytes);
        const auto expected = hardwareExportedScreen(source);
        const auto patch = hardwarePatchScreen(source, modeOne.value());
        ASSERT_TRUE(expected && patch);
        EXPECT_TRUE(patch->screen == expected->screen);
        EXPECT_EQ(patch->warning, expected->warning);
    }

    // Shown in another mode than the target: refused with both modes.
    const Selection modeZeroSource =
        selectIn(View::Hardware, dir, "m0.sna", snapshotFile({}, 0x8C));
    // The same mode 0 source is tried on both targets, so the refusal here and the success below
    // can only come from the target's mode.
    const auto differs = hardwarePatchScreen(modeZeroSource, modeOne.value());
    ASSERT_FALSE(differs);
    EXPECT_EQ(differs.error().reason, HardwarePatchReason::ModeDiffers);
    EXPECT_EQ(differs.error().sourceMode, 0);
    EXPECT_EQ(differs.error().targetMode, 1);
    EXPECT_TRUE(hardwarePatchScreen(modeZeroSource, modeZero.value()));
}

TEST(HardwarePatchScreen, ASourceThatGivesNoScreenIsRefusedWithItsReason) {
    tessel::test::TempDir dir;
    const auto target =
        hardwarePatchTarget(selectIn(View::Hardware, dir, "t.sna", snapshotFile({})));
    ASSERT_TRUE(target);
    // The missing file is selected directly, because selectIn would create it.
    RecordingPictures pictures;
    const struct {
        const char* what;
        Selection source;
        formats::Error error;
    } kCases[] = {
        {"nothing displayed",
         selectIn(View::Hardware, dir, "none.sna", snapshotFile({0, 25, 7, 0x30, 0})),
         codec::Error::NothingDisplayed},
        {"a screen file that is not there",
         select(dir / "missing.scr", pictures, std::nullopt, View::Hardware),
         formats::FileError::CannotOpen},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The target is a good one in both cases, so the refusal must come from the source, and
        // the error that stopped its hardware view must arrive unchanged, be it a codec or a file
        // error.
        const auto patch = hardwarePatchScreen(c.source, target.value());
        ASSERT_FALSE(patch);
        EXPECT_EQ(patch.error().reason, HardwarePatchReason::SourceNotShown);
        EXPECT_EQ(patch.error().error, c.error);
    }
}

}  // namespace
}  // namespace tessel::selection::test
