// The choices kept between runs, without a window: every combination of the Fit options read back
// as written, also as the strings a settings file gives back, and values not understood left out.

#include "ui/model/remembered_choices.h"

#include <gtest/gtest.h>

#include "tests/support/fake_platform.h"

namespace tessel::ui {
namespace {

// What a settings file of an earlier run gives back: every value as a string.
void asReadFromAFile(test_support::FakePlatform& store) {
    for (auto& [key, value] : store.settings) value = value.toString();
}

TEST(RememberedChoices, EveryChoiceIsReadBackAsWrittenAlsoFromASettingsFile) {
    for (const fit::Dither dither :
         {fit::Dither::None, fit::Dither::Bayer4, fit::Dither::Bayer8, fit::Dither::FloydSteinberg})
        for (const fit::Scaling scaling : {fit::Scaling::Fit, fit::Scaling::Crop})
            for (const FitInks inks : {FitInks::Best, FitInks::Pens})
                for (const int mode : {0, 1, 2})
                    for (const bool self : {false, true}) {
                        const FitChoices written{dither, scaling, inks, mode, self};
                        test_support::FakePlatform store;
                        RememberedChoices choices(store);
                        choices.rememberFit(written);
                        choices.rememberZoom(self ? Zoom::Fit : Zoom::Three);
                        choices.rememberHardwareView(self);
                        asReadFromAFile(store);
                        const RememberedChoices::Restored read = choices.restored();
                        const FitChoices readBack{*read.dither, *read.scaling, *read.inks,
                                                  *read.mode, *read.selfDisplaying};
                        EXPECT_EQ(readBack, written)
                            << static_cast<int>(dither) << static_cast<int>(scaling)
                            << static_cast<int>(inks) << mode << self;
                        EXPECT_EQ(read.zoom, self ? Zoom::Fit : Zoom::Three);
                        EXPECT_EQ(read.hardwareView, self);
                    }
}

TEST(RememberedChoices, AnEmptyStoreRestoresNothing) {
    test_support::FakePlatform store;
    const RememberedChoices choices(store);
    const RememberedChoices::Restored read = choices.restored();
    EXPECT_FALSE(read.zoom || read.hardwareView || read.dither || read.scaling || read.inks ||
                 read.mode || read.selfDisplaying);
    EXPECT_TRUE(choices.folder().isEmpty());
}

TEST(RememberedChoices, ValuesNotUnderstoodAreLeftOut) {
    test_support::FakePlatform store;
    const auto set = [&store](const char* key, const QVariant& value) {
        store.settings[QString::fromLatin1(key)] = value;
    };
    set("zoom", QStringLiteral("4"));
    set("hardwareView", QStringLiteral("yes"));
    set("fit/dither", QStringLiteral("FS"));  // the words are lower case
    set("fit/scaling", 1);
    set("fit/inks", QStringLiteral("pen"));
    set("fit/mode", QStringLiteral("two"));
    set("fit/selfDisplay", 1);
    const RememberedChoices::Restored read = RememberedChoices(store).restored();
    EXPECT_FALSE(read.zoom || read.hardwareView || read.dither || read.scaling || read.inks ||
                 read.mode || read.selfDisplaying);

    // A mode the menu does not offer is the menu's to refuse; a zoom's word may differ in case.
    set("fit/mode", 9);
    set("zoom", QStringLiteral(" FIT "));
    EXPECT_EQ(RememberedChoices(store).restored().mode, 9);
    EXPECT_EQ(RememberedChoices(store).restored().zoom, Zoom::Fit);
}

}  // namespace
}  // namespace tessel::ui
