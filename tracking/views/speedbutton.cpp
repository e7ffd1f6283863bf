/*
 * Draws and drives a checkable button. nextCheckState() picks the pressed state that a click leads
 * to. The toggled connection made in the constructor then releases the other down buttons that
 * share the same parent and a nonzero group index. paintEvent() draws either a bare frame over
 * whatever lies behind the button or the style's push-button bevel, then the centred text. Enter
 * and leave events track the hover state, which only the flat frame uses.
 */
#include "tracking/views/speedbutton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vq {

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    // Any way down, whether a click or setChecked(), releases the others. A released button emits
    // toggled(false), which does nothing here, so the release never recurses.
    connect(this, &QAbstractButton::toggled, this, [this](bool down) {
        if (down)
            releaseOthers();
    });
}

QSize SpeedButton::sizeHint() const { return QSize(CellWidth, CellHeight); }

// Without allow-all-up, a click on a down button leaves it down: clicked() is still emitted, but
// toggled() is not.
void SpeedButton::nextCheckState() {
    if (!isChecked())
        setChecked(true);
    else if (m_allowAllUp)
        setChecked(false);
}

void SpeedButton::releaseOthers() {
    // Group 0 means no group, and without a parent there are no siblings to search.
    if (m_group == 0 || !parentWidget())
        return;
    // Only direct children of the same parent are searched, so a button with the same group number
    // under another parent is left alone.
    const auto siblings = parentWidget()->findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly);
    for (SpeedButton* other : siblings)
        if (other != this && other->m_group == m_group && other->isChecked())
            other->setChecked(false); // toggled(), never clicked()
}

void SpeedButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    const bool sunken = isDown() || isChecked();
    if (m_flat) {
        // No face: the shape behind shows through. Pressed: a sunken frame over a
        // light veil; under the mouse: a raised frame.
        if (sunken) {
            p.fillRect(rect(), QColor(255, 255, 255, 60));
            p.setPen(QColor(0, 0, 0, 200));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(QColor(255, 255, 255, 200));
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        } else if (m_hover) {
            p.setPen(QColor(255, 255, 255, 200));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(QColor(0, 0, 0, 200));
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        }
    } else {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        if (isChecked())
            opt.state |= QStyle::State_On;
        p.drawControl(QStyle::CE_PushButtonBevel, opt);
    }
    p.setFont(font());
    p.setPen(m_textColour.isValid() ? m_textColour : palette().color(QPalette::ButtonText));
    // While pressed, the text moves one pixel right and down.
    const QRect r = sunken ? rect().translated(1, 1) : rect();
    p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

} // namespace vq
