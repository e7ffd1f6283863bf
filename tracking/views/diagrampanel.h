#pragma once
// The diagram panel (DiagPanel): six tally charts, one per family and one for
// the win/loss record; on the three even-money charts the difference of their
// two tallies with its lowest and highest value; and over it all the overlay
// RzPanel1, whose chart Chart1 shows the "Bet" bars or the money line.
//
// The charts come from the chart plugin and are built once, when first
// needed; built at any point of a game they show all of it. The panel follows
// the game: a spin raises one bar per chart and rewrites the labels, a spin
// taken back shows the same bars and labels as the game now holds them.

#include "tracking/gameobserver.h"
#include "tracking/views/chartplugin.h"

#include <QFrame>

#include <array>

namespace vq {

class FitLabel;
class Game;

class DiagramPanel : public QFrame, public GameObserver {
    Q_OBJECT
public:
    DiagramPanel(Game& game, QWidget* parent);
    ~DiagramPanel() override;

    // The charts, or without a plugin sunken panels where they would stand,
    // with `whyNoCharts` shown; the labels; the overlay. Once only.
    void build(ChartPlugin* plugin, const QString& whyNoCharts);
    bool isBuilt() const { return m_built; }
    ChartPlugin* plugin() const { return m_plugin; }

    // Every figure of the panel as the game holds it.
    void showGame();

    // "Turns info" makes the "Bet" bars the overlay's series, "Money history
    // balance" the money line (bankroll's, on the same chart).
    void setBetActive(bool active);

    // Built by build(); null before, the charts also without a plugin.
    std::array<QWidget*, ChartCount> charts{}; // indexed by ChartId
    std::array<FitLabel*, DifferenceCount> differenceLabels{}; // BRLabel, EOLabel, BSlabel
    std::array<FitLabel*, DifferenceCount> minLabels{};        // BRMin, EOMin, BSMin
    std::array<FitLabel*, DifferenceCount> maxLabels{};        // BRMax, EOMax, BSMax
    QFrame* RzPanel1 = nullptr;                                // the overlay
    OverlayChartView* Chart1 = nullptr;
    BetBarsView* Series3 = nullptr;                            // the "Bet" bars

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override { showGame(); }

private:
    void buildOverlay();
    void showTally(ChartId chart, int bar);
    void showDifferenceLabels();
    void showExtremes();

    Game& m_game;
    ChartPlugin* m_plugin = nullptr;
    std::array<TallyChartView*, ChartCount> m_tallies{};
    bool m_built = false;
};

} // namespace vq
