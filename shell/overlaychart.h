#pragma once
// Chart1: the chart of the overlay over the diagram panel. It holds the money
// history line and the per-number "Bet" bars; only one of them is active.

#include <QChartView>

namespace vq {

class OverlayChart : public QChartView {
    Q_OBJECT
public:
    explicit OverlayChart(QWidget* parent = nullptr);
};

} // namespace vq
