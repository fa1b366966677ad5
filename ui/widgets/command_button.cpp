/*
 * Paints the button in two passes: the style draws it without text, then the caption is drawn
 * word-wrapped and centred in the style's contents area.
 */
#include "ui/widgets/command_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tessel::ui {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Left in, the text would be drawn by CE_PushButton too, beneath the wrapped caption.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
}

}  // namespace tessel::ui
