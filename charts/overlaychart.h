#pragma once
// Chart1: the chart of the overlay over the diagram panel. It holds the money
// history line and the per-number "Bet" bars; only one of them is active.

#include "tracking/views/chartplugin.h"

#include <QChartView>

namespace vq {

class OverlayChart : public QChartView, public OverlayChartView {
    Q_OBJECT
public:
    explicit OverlayChart(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
};

} // namespace vq
