/*
 * Builds the option menu from tables of values and words, and reads each choice back from
 * whichever menu action is checked, so no second copy of the choices has to be kept in step. An
 * action's position in its array equals its value's position in the table, and lookups in both
 * directions rely on that. A menu choice and a successful setter both end in updateCaption, which
 * rebuilds the caption and tool tip from the checked actions and then emits choiceChanged.
 */
#include "ui/widgets/fit_options_button.h"

#include <QActionGroup>
#include <QMenu>
#include <algorithm>

#include "fit/fitter.h"

namespace tessel::ui {

namespace {

constexpr int kDefaultMode = 1;

// The length is passed along because a string_view need not end in a null character.
QString textOf(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString menuText(fit::Dither dither) {
    switch (dither) {
        case fit::Dither::None:
            return QStringLiteral("No dithering");
        case fit::Dither::Bayer4:
            return QStringLiteral("Ordered, Bayer 4x4");
        case fit::Dither::Bayer8:
            return QStringLiteral("Ordered, Bayer 8x8");
        case fit::Dither::FloydSteinberg:
            return QStringLiteral("Error diffusion, Floyd-Steinberg");
    }
    // Reached only by a value that is none of the enumerators; the entry would then have an empty
    // text.
    return {};
}

QString menuText(fit::Scaling scaling) {
    switch (scaling) {
        case fit::Scaling::Fit:
            return QStringLiteral("Scale to fit, centred on black");
        case fit::Scaling::Crop:
            return QStringLiteral("Own size from the top-left");
    }
    return {};
}

QString menuText(FitInks inks) {
    return inks == FitInks::Pens ? QStringLiteral("The pens' inks")
                                 : QStringLiteral("Best inks for the mode");
}

QString menuText(int mode) {
    return QStringLiteral("Mode %1: %2x200, %3 inks")
        .arg(textOf(codec::modeWord(mode)))
        .arg(codec::canvasWidthOfMode(mode))
        .arg(fit::penCountOfMode(mode));
}

// One exclusive group of checkable entries under a section heading, one for each entry of the
// table in its order; each entry's data is the short word the caption shows (`prefix` and the
// table's word). The first is checked.
template <class Value, std::size_t N>
std::array<QAction*, N> addGroup(QMenu* menu, const char* heading,
                                 const std::array<codec::OptionWord<Value>, N>& table,
                                 QString (*text)(Value), const char* prefix = "") {
    menu->addSection(QString::fromLatin1(heading));
    // The menu owns the group and deletes it. A new QActionGroup is exclusive, so checking one
    // entry unchecks the one before it.
    auto* group = new QActionGroup(menu);
    std::array<QAction*, N> actions{};
    for (std::size_t i = 0; i < N; ++i) {
        actions[i] = menu->addAction(text(table[i].value));
        actions[i]->setCheckable(true);
        actions[i]->setData(QString::fromLatin1(prefix) + textOf(table[i].word));
        group->addAction(actions[i]);
    }
    actions[0]->setChecked(true);
    return actions;
}

// Gives 0 when nothing is checked, so the result is a valid position in a non-empty table; with
// the third entry checked it is 2.
template <std::size_t N>
std::size_t checkedIndex(const std::array<QAction*, N>& actions) {
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [](const QAction* a) { return a->isChecked(); });
    return found == actions.end() ? 0 : static_cast<std::size_t>(found - actions.begin());
}

// The value of the checked entry of a group made from `table`.
template <class Value, std::size_t N>
Value checkedValue(const std::array<codec::OptionWord<Value>, N>& table,
                   const std::array<QAction*, N>& actions) {
    return table[checkedIndex(actions)].value;
}

// Checks the entry of `value`; false when the table has none.
template <class Value, std::size_t N>
bool check(const std::array<codec::OptionWord<Value>, N>& table,
           const std::array<QAction*, N>& actions, Value value) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].value == value) {
            actions[i]->setChecked(true);
            return true;
        }
    // Nothing was touched, so the entry checked before stays checked.
    return false;
}

QString captionOf(const QAction* action) { return action->data().toString(); }

const QString kToolTip =
    QStringLiteral("How Fit draws the picture: dithering, scaling, inks and mode");

}  // namespace

FitOptionsButton::FitOptionsButton(QWidget* parent) : QToolButton(parent) {
    // A press opens the menu at once; the button has no click action of its own.
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(this);
    // menuText is overloaded; the value type of the table passed in picks the right one for each
    // group.
    ditherActions_ = addGroup(menu, "Dithering", fit::kDitherWords, menuText);
    scalingActions_ = addGroup(menu, "Scaling", fit::kScalingWords, menuText);
    inksActions_ = addGroup(menu, "Inks", kFitInksWords, menuText);
    modeActions_ = addGroup(menu, "Mode", codec::kModeWords, menuText, "m");
    // addGroup has checked the first mode; this moves the check to mode 1 before the first caption
    // is made.
    check(codec::kModeWords, modeActions_, kDefaultMode);
    menu->addSection(QStringLiteral("BMP to BIN"));
    selfDisplay_ = menu->addAction(
        QStringLiteral("Self-displaying: the screen shows itself on a CPC, with NAME.BAS"));
    // It belongs to no group, so it switches on and off without affecting the other entries.
    selfDisplay_->setCheckable(true);
    setMenu(menu);
    // triggered comes after the action's check has changed, so updateCaption already reads the new
    // choice. setChecked does not emit it, which is why the setters call updateCaption themselves.
    connect(menu, &QMenu::triggered, this, &FitOptionsButton::updateCaption);
    updateCaption();
}

fit::Dither FitOptionsButton::dither() const {
    return checkedValue(fit::kDitherWords, ditherActions_);
}

fit::Scaling FitOptionsButton::scaling() const {
    return checkedValue(fit::kScalingWords, scalingActions_);
}

FitInks FitOptionsButton::inks() const { return checkedValue(kFitInksWords, inksActions_); }

int FitOptionsButton::mode() const { return checkedValue(codec::kModeWords, modeActions_); }

bool FitOptionsButton::selfDisplaying() const { return selfDisplay_->isChecked(); }

FitChoices FitOptionsButton::choices() const {
    // The values are passed by position, so their order must match the one FitChoices takes.
    return {dither(), scaling(), inks(), mode(), selfDisplaying()};
}

void FitOptionsButton::setDither(fit::Dither dither) {
    check(fit::kDitherWords, ditherActions_, dither);
    updateCaption();
}

void FitOptionsButton::setScaling(fit::Scaling scaling) {
    check(fit::kScalingWords, scalingActions_, scaling);
    updateCaption();
}

void FitOptionsButton::setInks(FitInks inks) {
    check(kFitInksWords, inksActions_, inks);
    updateCaption();
}

void FitOptionsButton::setMode(int mode) {
    // A mode missing from the table leaves the choice and caption alone and emits nothing.
    if (!check(codec::kModeWords, modeActions_, mode)) return;
    updateCaption();
}

void FitOptionsButton::setSelfDisplaying(bool on) {
    selfDisplay_->setChecked(on);
    updateCaption();
}

void FitOptionsButton::updateCaption() {
    QString caption = captionOf(ditherActions_[checkedIndex(ditherActions_)]) +
                      QStringLiteral(", ") +
                      captionOf(scalingActions_[checkedIndex(scalingActions_)]) +
                      QStringLiteral(", ") + captionOf(inksActions_[checkedIndex(inksActions_)]);
    // Mode 1 adds nothing, so the shortest caption has three words: dithering, scaling and inks.
    // Mode 2 adds its word with "m" in front.
    if (mode() != kDefaultMode)
        caption += QStringLiteral(", ") + captionOf(modeActions_[checkedIndex(modeActions_)]);
    if (selfDisplaying()) caption += QStringLiteral(", self");
    // A caption longer than the button is cut at its edges; the tip holds it whole.
    setText(caption);
    setToolTip(kToolTip + QStringLiteral("\nNow: ") + caption);
    // Emitted last, so a handler sees the new caption. It is also sent when the same value is set
    // again, so a handler that always calls a setter here would recurse without end.
    emit choiceChanged();
}

}  // namespace tessel::ui
