// The colour picker's state: which preview a click on a pen box copies, which pen the pick sets,
// and that a press ends the pick.

#include "ui/model/colour_picker.h"

#include <gtest/gtest.h>

#include <optional>

namespace tessel::ui {
namespace {

// Each case drives a ColourPicker through start() and finish() and checks both what they return
// and what they leave in the ModMain it was built on. The picker writes the Picking flag and the
// selected pen into that state, and keeps the copied preview itself until the pick ends. Every
// case and test builds a fresh state and picker, so no pick carries over.
TEST(ColourPicker, APenBoxCopiesTheMachinesViewTheFitsPreviewOrTheModeOnePreview) {
    const struct {
        const char* label;
        std::optional<PickedPreview> before;  // a pick already under way from there
        // This outranks a pick under way: the last case starts from Mode1 and still expects
        // Hardware.
        bool hardwareShown;
        std::optional<int> fitMode;
        PickedPreview expected;
    } cases[] = {
        {"designed view", std::nullopt, false, std::nullopt, PickedPreview::Mode1},
        {"after a mode-0 fit", std::nullopt, false, 0, PickedPreview::Mode0},
        {"after a mode-1 fit", std::nullopt, false, 1, PickedPreview::Mode1},
        {"after a mode-2 fit", std::nullopt, false, 2, PickedPreview::Mode2},
        {"machine's view", std::nullopt, true, std::nullopt, PickedPreview::Hardware},
        {"second click keeps the copy", PickedPreview::Mode2, false, std::nullopt,
         PickedPreview::Mode2},
        {"second click over the machine's view", PickedPreview::Mode1, true, std::nullopt,
         PickedPreview::Hardware},
    };
    for (const auto& c : cases) {
        ModMain state;
        ColourPicker picker(state);
        // Pen 0 here differs from the pen 3 picked next, so SelectedPen shows that the second
        // click took effect. The arguments can reproduce Hardware, Mode2 and Mode1; a Mode0 in
        // before would come out as Mode1.
        if (c.before)
            picker.start(0, *c.before == PickedPreview::Hardware,
                         *c.before == PickedPreview::Mode2 ? std::optional(2) : std::nullopt);
        EXPECT_EQ(picker.start(3, c.hardwareShown, c.fitMode), c.expected) << c.label;
        EXPECT_EQ(picker.pickedFrom(), c.expected) << c.label;
        EXPECT_TRUE(state.Picking) << c.label;
        EXPECT_EQ(state.SelectedPen, 3) << c.label;
    }
}

TEST(ColourPicker, APressEndsThePickAndGivesBackThePreviewItStoodFor) {
    ModMain state;
    ColourPicker picker(state);
    EXPECT_EQ(picker.finish(), std::nullopt) << "no pick under way";
    EXPECT_FALSE(state.Picking);

    picker.start(2, false, 0);
    EXPECT_EQ(picker.finish(), PickedPreview::Mode0);
    EXPECT_FALSE(state.Picking);
    EXPECT_EQ(picker.pickedFrom(), std::nullopt);
    EXPECT_EQ(picker.pen(), 2) << "the pen stays the one the pick set";
}

TEST(ColourPicker, ABoxThatIsNoPensChangesNothing) {
    ModMain state;
    ColourPicker picker(state);
    picker.start(1, false, std::nullopt);
    // -1 and 4 lie just outside the pens 0 to 3. If one were accepted, the true passed for the
    // machine's view would turn the copied Mode1 into Hardware.
    for (int pen : {-1, 4, 100}) {
        EXPECT_EQ(picker.start(pen, true, 0), std::nullopt) << pen;
        EXPECT_EQ(state.SelectedPen, 1) << pen;
        EXPECT_EQ(picker.pickedFrom(), PickedPreview::Mode1) << pen;
    }
}

}  // namespace
}  // namespace tessel::ui
