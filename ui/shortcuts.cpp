// A key for each command of the window, shown in its control's tool tip ("BIN to BMP (Ctrl+B)"):
// the five tools, Fit, the folder and the delete icons. A key acts as a click on its control, and
// only while the control could be clicked: enabled and shown. The keys are Ctrl with a letter, so
// that the arrow keys' browsing and the zoom's Ctrl++, Ctrl+- and Ctrl+0 keep theirs.

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <functional>

#include "ui/frm_main.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/image_box.h"

namespace tessel::ui {

namespace {

// "Ctrl+B" in the tool tip, whatever the desktop's language.
QString keyText(const QKeySequence& key) { return key.toString(QKeySequence::PortableText); }

}  // namespace

void FrmMain::createShortcuts() {
    const auto add = [this](QWidget* control, QKeyCombination key, const QString& tip,
                            std::function<void()> click) {
        const QKeySequence sequence(key);
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setObjectName(control->objectName() + QStringLiteral("Shortcut"));
        shortcut->setAutoRepeat(false);  // a key held down runs its command once
        connect(shortcut, &QShortcut::activated, this, [control, click = std::move(click)] {
            if (control->isEnabled() && control->isVisible()) click();
        });
        // Fit's tip, which tells the last fit too, names its key itself (picture_fitting.cpp).
        if (!tip.isEmpty())
            control->setToolTip(tip + QStringLiteral(" (") + keyText(sequence) + u')');
    };
    const auto clickOf = [](QPushButton* button) { return [button] { button->click(); }; };
    add(BinButton[0], Qt::CTRL | Qt::Key_B, BinButton[0]->text(), clickOf(BinButton[0]));
    add(BinButton[1], Qt::CTRL | Qt::Key_T, BinButton[1]->text(), clickOf(BinButton[1]));
    add(BinButton[2], Qt::CTRL | Qt::Key_S, BinButton[2]->text(), clickOf(BinButton[2]));
    add(Command1, Qt::CTRL | Qt::Key_P, Command1->text(), clickOf(Command1));
    add(SNAButton, Qt::CTRL | Qt::Key_M, SNAButton->text(), clickOf(SNAButton));
    add(fitButton, Qt::CTRL | Qt::Key_F, QString(), clickOf(fitButton));
    add(Image2, Qt::CTRL | Qt::Key_O, QStringLiteral("Change folder"), [this] { Image2_Click(); });
    add(Image3, Qt::CTRL | Qt::Key_D, QStringLiteral("Delete the selected file"),
        [this] { Image3_Click(); });
}

}  // namespace tessel::ui
