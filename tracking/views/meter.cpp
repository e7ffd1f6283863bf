#include "tracking/views/meter.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// What assistive tools read of a meter: a value from 0 to 10, asked for when
// they want it, so that a spin tells them only when one is listening.
class MeterAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit MeterAccessible(Meter* meter) : QAccessibleWidget(meter, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description || t == QAccessible::Value)
            return QString::number(meter()->value());
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return meter()->value(); }
    void setCurrentValue(const QVariant&) override {} // read only
    QVariant maximumValue() const override { return Meter::Maximum; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    Meter* meter() const { return static_cast<Meter*>(widget()); }
};

QAccessibleInterface* meterAccessible(const QString& className, QObject* object) {
    if (className == u"vq::Meter" && object && object->isWidgetType())
        return new MeterAccessible(static_cast<Meter*>(object));
    return nullptr;
}

} // namespace

Meter::Meter(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(meterAccessible), true);
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Meter::setValue(int n) {
    n = std::clamp(n, 0, Maximum);
    if (n == m_value)
        return;
    m_value = n;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, n);
        QAccessible::updateAccessibility(&event);
    }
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
