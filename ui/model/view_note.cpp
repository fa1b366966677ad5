/*
 * Holds the whole note and derives the line and tool tip from the text that fits.
 */
#include "ui/model/view_note.h"

#include "selection/selection.h"
#include "selection/view_difference.h"

namespace tessel::ui {

void ViewNote::noteOn(const selection::Selection& selected) {
    text_ = QString::fromStdString(selection::viewDifferenceNote(selected));
}

ViewNote::Line ViewNote::lineOf(const QString& fitting) const {
    // An empty note hides the line, whatever `fitting` is.
    return {fitting, fitting == text_ ? QString() : text_, !text_.isEmpty()};
}

}  // namespace tessel::ui
