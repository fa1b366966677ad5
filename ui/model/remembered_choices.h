// The choices kept between runs in the platform's store: the last folder listed, the zoom, "As the
// CPC shows it" and every choice of the Fit options menu, each under its own key. Words from the
// tables beside the enums rather than numbers, so that the store stays readable and takes the
// words the command line takes; the Fit mode as its number, on and off as true and false. What the
// store does not hold, or holds in a form not understood, is not restored, so the designed start
// stays.
#pragma once

#include <QString>
#include <optional>

#include "fit/dither.h"
#include "fit/picture_scaling.h"
#include "ui/model/fit_choices.h"
#include "ui/model/zoom.h"

namespace tessel::platform {
class Platform;
}

namespace tessel::ui {

class RememberedChoices {
public:
    explicit RememberedChoices(platform::Platform& store) : store_(store) {}

    // What the store holds of each choice, when it is understood.
    struct Restored {
        std::optional<Zoom> zoom;
        std::optional<bool> hardwareView;
        std::optional<fit::Dither> dither;
        std::optional<fit::Scaling> scaling;
        std::optional<FitInks> inks;
        // Any number: the menu takes the modes it offers.
        std::optional<int> mode;
        std::optional<bool> selfDisplaying;
    };
    Restored restored() const;
    // The folder listed last; empty when none is remembered.
    QString folder() const;

    void rememberFolder(const QString& folder);
    void rememberZoom(Zoom zoom);
    void rememberHardwareView(bool on);
    void rememberFit(const FitChoices& choices);

private:
    platform::Platform& store_;
};

}  // namespace tessel::ui
