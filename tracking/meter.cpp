#include "tracking/meter.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vq {

Meter::Meter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleDescription(u"0"_s);
}

void Meter::setValue(int n) {
    n = std::clamp(n, 0, Maximum);
    if (n == m_value)
        return;
    m_value = n;
    setAccessibleDescription(QString::number(n));
    update();
}

QRect Meter::segmentRect(int i, int stripWidth, int stripHeight) {
    // One black pixel at the left and between segments; the row ends one pixel
    // short of the right edge when (width - 11) divides by 10.
    const int w = std::max(0, (stripWidth - 11) / Segments);
    return QRect(1 + i * (w + 1), 1, w, std::max(0, stripHeight - 2));
}

QColor Meter::segmentColour(int i) {
    if (i < 3)
        return QColor(0x00, 0x80, 0x00);
    if (i < 6)
        return QColor(0xFF, 0xFF, 0x00);
    return QColor(0xFF, 0x00, 0x00);
}

void Meter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    for (int i = 0; i < m_value; ++i)
        p.fillRect(segmentRect(i, width(), height()), segmentColour(i));
}

} // namespace vq
