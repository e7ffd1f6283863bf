/*
 * Gives a tally chart's view a titled chart with a fading background from white to the given
 * colour, square corners and no built-in legend, framed as a sunken panel.
 */
#include "tracking/tallychart.h"

#include <QChart>
#include <QLinearGradient>

namespace vq {

TallyChart::TallyChart(const QString& title, const QColor& backgroundEnd,
                       std::vector<BarSpec> bars, QWidget* parent)
    : QChartView(parent), m_title(title), m_bars(std::move(bars)) {
    auto* c = new QChart;
    c->setTitle(title);
    QLinearGradient g(0, 0, 0, 1);
    // Bounding-box mode makes 0 to 1 span the chart's own height, so the fade runs top to bottom
    // at any size.
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, backgroundEnd);
    c->setBackgroundBrush(g);
    c->setBackgroundRoundness(0);
    c->legend()->hide();
    setChart(c);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

} // namespace vq
