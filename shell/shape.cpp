#include "shell/shape.h"

#include <QPainter>

namespace vq {

Shape::Shape(Kind kind, const QColor& fill, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_fill(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_kind == Kind::Rectangle) {
        p.fillRect(rect(), m_fill);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    // The rounding of a shape that is a quarter of its smaller side.
    const qreal r = qMin(width(), height()) / 4.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

} // namespace vq
