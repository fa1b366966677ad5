#include "ui/widgets/fit_options_button.h"

#include <QActionGroup>
#include <QMenu>
#include <algorithm>

namespace tessel::ui {

namespace {

struct Choice {
    const char* menuText;
    const char* caption;  // the short word the button shows
};
constexpr std::array<Choice, 4> kDithers{{
    {"No dithering", "none"},
    {"Ordered, Bayer 4x4", "bayer4"},
    {"Ordered, Bayer 8x8", "bayer8"},
    {"Error diffusion, Floyd-Steinberg", "fs"},
}};
constexpr std::array<Choice, 3> kModes{{
    {"Mode 0: 160x200, 16 inks", "m0"},
    {"Mode 1: 320x200, 4 inks", "m1"},
    {"Mode 2: 640x200, 2 inks", "m2"},
}};
constexpr int kDefaultMode = 1;
constexpr std::array<Choice, 2> kScalings{{
    {"Scale to fit, centred on black", "fit"},
    {"Own size from the top-left", "crop"},
}};

// One exclusive group of checkable entries under a section heading; the first is checked.
template <std::size_t N>
std::array<QAction*, N> addGroup(QMenu* menu, const char* heading,
                                 const std::array<Choice, N>& choices) {
    menu->addSection(QString::fromLatin1(heading));
    auto* group = new QActionGroup(menu);
    std::array<QAction*, N> actions{};
    for (std::size_t i = 0; i < N; ++i) {
        actions[i] = menu->addAction(QString::fromLatin1(choices[i].menuText));
        actions[i]->setCheckable(true);
        actions[i]->setData(QString::fromLatin1(choices[i].caption));
        group->addAction(actions[i]);
    }
    actions[0]->setChecked(true);
    return actions;
}

template <std::size_t N>
std::size_t checkedIndex(const std::array<QAction*, N>& actions) {
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [](const QAction* a) { return a->isChecked(); });
    return found == actions.end() ? 0 : static_cast<std::size_t>(found - actions.begin());
}

const QString kToolTip =
    QStringLiteral("How Fit draws the picture: dithering, scaling, inks and mode");

}  // namespace

FitOptionsButton::FitOptionsButton(QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(this);
    ditherActions_ = addGroup(menu, "Dithering", kDithers);
    scalingActions_ = addGroup(menu, "Scaling", kScalings);
    const auto palette = addGroup(
        menu, "Inks",
        std::array<Choice, 2>{{{"Best inks for the mode", "best"}, {"The pens' inks", "pens"}}});
    bestInks_ = palette[0];
    penInks_ = palette[1];
    modeActions_ = addGroup(menu, "Mode", kModes);
    modeActions_[kDefaultMode]->setChecked(true);
    menu->addSection(QStringLiteral("BMP to BIN"));
    selfDisplay_ = menu->addAction(
        QStringLiteral("Self-displaying: the screen shows itself on a CPC, with NAME.BAS"));
    selfDisplay_->setCheckable(true);
    setMenu(menu);
    connect(menu, &QMenu::triggered, this, &FitOptionsButton::updateCaption);
    updateCaption();
}

fit::Dither FitOptionsButton::dither() const {
    return static_cast<fit::Dither>(checkedIndex(ditherActions_));
}

fit::Scaling FitOptionsButton::scaling() const {
    return static_cast<fit::Scaling>(checkedIndex(scalingActions_));
}

bool FitOptionsButton::keepsPenInks() const { return penInks_->isChecked(); }

int FitOptionsButton::mode() const { return static_cast<int>(checkedIndex(modeActions_)); }

bool FitOptionsButton::selfDisplaying() const { return selfDisplay_->isChecked(); }

void FitOptionsButton::setDither(fit::Dither dither) {
    ditherActions_[static_cast<std::size_t>(dither)]->setChecked(true);
    updateCaption();
}

void FitOptionsButton::setScaling(fit::Scaling scaling) {
    scalingActions_[static_cast<std::size_t>(scaling)]->setChecked(true);
    updateCaption();
}

void FitOptionsButton::setKeepsPenInks(bool keep) {
    (keep ? penInks_ : bestInks_)->setChecked(true);
    updateCaption();
}

void FitOptionsButton::setMode(int mode) {
    if (mode < 0 || mode >= static_cast<int>(modeActions_.size())) return;
    modeActions_[static_cast<std::size_t>(mode)]->setChecked(true);
    updateCaption();
}

void FitOptionsButton::setSelfDisplaying(bool on) {
    selfDisplay_->setChecked(on);
    updateCaption();
}

void FitOptionsButton::updateCaption() {
    const auto word = [](const QAction* action) { return action->data().toString(); };
    QString caption = word(ditherActions_[checkedIndex(ditherActions_)]) + QStringLiteral(", ") +
                      word(scalingActions_[checkedIndex(scalingActions_)]) + QStringLiteral(", ") +
                      word(keepsPenInks() ? penInks_ : bestInks_);
    if (mode() != kDefaultMode)
        caption += QStringLiteral(", ") + word(modeActions_[checkedIndex(modeActions_)]);
    if (selfDisplaying()) caption += QStringLiteral(", self");
    // A caption longer than the button is cut at its edges; the tip holds it whole.
    setText(caption);
    setToolTip(kToolTip + QStringLiteral("\nNow: ") + caption);
    emit choiceChanged();
}

}  // namespace tessel::ui
