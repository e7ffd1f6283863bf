#pragma once
// The wheel window ("Wheel info"): the game seen on the wheel. The wheel
// drawn with each pocket shaded by its hits and the last number marked with
// its neighbours; the sectors (on a double-zero wheel, four arcs); the
// wheel's numbers in a table sortable by any column, with the numbers away
// longest marked; the five numbers that came most and least often in the last
// spins (one per pocket); and the chi-square test of the counts against a fair
// wheel. One plain line says that the figures describe the past: on a fair
// wheel every spin is independent, so it predicts nothing and advises nothing.
//
// The figures come from a WheelStats it owns, which hears the game before the
// window does, so a spin, an undo or a replaced game is counted before the
// window shows it. A hidden window only notes that it is behind and catches up
// when shown. Closing it only hides it; the main window makes it once and
// shows it beside itself (skin/placement.h) and hides it.

#include "tracking/gameobserver.h"

#include "skin/toolwindow.h"

#include <memory>

class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace vq {

class Game;
class Program;
class NumberModel;
class RecentModel;
class SectorModel;
class WheelDrawing;
class WheelStats;

class WheelWindow final : public ToolWindow, public GameObserver {
    Q_OBJECT
public:
    explicit WheelWindow(Program& program, QWidget* parent = nullptr);
    ~WheelWindow() override;

    const WheelStats& stats() const { return *m_stats; }

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override;

private:
    void build();
    void showFigures() override;

    Game& m_game;
    std::unique_ptr<WheelStats> m_stats;
    QWidget* m_content = nullptr; // everything under the title bar
    NumberModel* m_numbers = nullptr;
    SectorModel* m_sectors = nullptr;
    RecentModel* m_recent = nullptr;
    WheelDrawing* m_drawing = nullptr;
    QLabel* m_sectorCaption = nullptr; // "Sectors", or "Arcs" on a wheel without sectors
    QTableView* m_sectorTable = nullptr;
    QTableView* m_numberTable = nullptr; // shows numberOrder
    QSortFilterProxyModel* m_numberOrder = nullptr;
    QTableView* m_recentTable = nullptr;
    QLabel* m_awayLabel = nullptr;      // the numbers away longest
    QLabel* m_pastLabel = nullptr;      // the figures describe the past
    QLabel* m_recentLabel = nullptr;    // caption of the recent spins' table
    QLabel* m_statisticLabel = nullptr; // "Chi-square: 41.23"
    QLabel* m_degreesLabel = nullptr;   // "Degrees of freedom: " and the pockets less one
    QLabel* m_pValueLabel = nullptr;    // "p-value: 0.231"
    QLabel* m_verdictLabel = nullptr;   // the sentence
};

} // namespace vq
