// Why a selected snapshot or screen file looks different as the machine shows it than in the
// designed view, told from the facts of its hardware view: the CRTC's screen, where the colours
// come from, a screen without an AMSDOS header, a hardware colour the designed rule shows as
// black, a palette file passed over. The window shows the note in both views.
#pragma once

#include <string>
#include <vector>

#include "selection/selection.h"

namespace tessel::selection {

// One short text per reason, most telling first; none for a picture, for a selection made in the
// designed view, or for a file that looks the same in both views.
std::vector<std::string> viewDifferences(const Selection& selected);

// The reasons on one line, joined by "; "; empty when there are none.
std::string viewDifferenceNote(const Selection& selected);

}  // namespace tessel::selection
