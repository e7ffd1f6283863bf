#include "shell/overlaychart.h"

#include <QChart>

using namespace Qt::StringLiterals;

namespace vq {

OverlayChart::OverlayChart(QWidget* parent) : QChartView(parent) {
    auto* c = new QChart;
    c->setTitle(u"Money history balance"_s);
    c->legend()->hide();
    setChart(c);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::NoFocus); // a click on it leaves the focus where the player types
    viewport()->setFocusPolicy(Qt::NoFocus);
}

} // namespace vq
