#include "charts/overlaychart.h"

#include "charts/chartitems.h"

#include <QChart>

using namespace Qt::StringLiterals;

namespace vq {

OverlayChart::OverlayChart(QWidget* parent) : QChartView(parent) {
    addAccessibleItems(this, nullptr); // the "Bet" bars and the money marks join later
    auto* c = new QChart;
    c->setTitle(u"Money history balance"_s);
    c->legend()->hide();
    setChart(c);
    setRenderHint(QPainter::Antialiasing);
    setAccessibleName(c->title());
    setFocusPolicy(Qt::NoFocus); // a click on it leaves the focus where the player types
    viewport()->setFocusPolicy(Qt::NoFocus);
}

} // namespace vq
