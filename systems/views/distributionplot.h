#pragma once
// The distribution of the final bankroll, drawn: bars of the chance of
// ending with each range of bankrolls, each split by how the sessions
// ended, with the starting bankroll and the expected final bankroll marked.
// For screen readers it is a picture named by what it shows, its
// description giving the range, the likeliest bar, the chance of ending
// below the start and the expected final bankroll.

#include "systems/figures.h"

#include <QWidget>

#include <vector>

namespace vq {

class DistributionPlot final : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxBars = 60;

    explicit DistributionPlot(QWidget* parent = nullptr);

    // The final bankrolls: `bankroll` + result × `unit`, in money.
    void showFigures(const Figures& figures, double bankroll, double unit);
    void clear();

    struct Bar {
        std::int64_t first = 0, last = 0;     // results it covers (1/resultScale units)
        std::int64_t lowest = 0, highest = 0; // those of them with a chance
        std::array<double, EndingCount> chance{};
        double total() const { return chance[0] + chance[1] + chance[2] + chance[3]; }
    };
    const std::vector<Bar>& bars() const { return m_bars; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Bar> m_bars;
    double m_bankroll = 0, m_unit = 1, m_mean = 0;
    bool m_simulated = false;
};

} // namespace vq
