// The one-line note below the preview on why the selected file looks different in the other view
// ("CRTC: screen at &C6E0, 40x25 characters"): the whole note, of which the line shows what fits
// its width and the tool tip the whole when that is less.
#pragma once

#include <QString>

namespace tessel::selection {
struct Selection;
}

namespace tessel::ui {

class ViewNote {
public:
    // The note on `selected`, selected with its machine's view; empty when the views agree.
    void noteOn(const selection::Selection& selected);
    void clear() { text_.clear(); }
    const QString& text() const { return text_; }

    struct Line {
        QString text;
        QString toolTip;  // empty when the line holds the whole note
        bool shown = false;
    };
    // The line for the note cut to fit as `fitting`.
    Line lineOf(const QString& fitting) const;

private:
    QString text_;
};

}  // namespace tessel::ui
