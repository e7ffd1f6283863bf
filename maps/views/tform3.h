#pragma once
// The maps window: the history of the spins as six colour maps, newest on top.
// Every spin adds a row 1 to the five category grids, and a decided spin one
// to the win/loss grid, whether the window is shown or not; a spin taken back
// takes its rows away. The grids read their cells from the game, so a grid
// shown again, or made late, shows the whole game. The window is only ever
// hidden, never destroyed, until the end.

#include "tracking/classification.h"
#include "tracking/gameobserver.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QFrame;

namespace vq {
class Game;
class HistoryGrid;
class FamilyHistory;
class WinLossHistory;
} // namespace vq

class TForm3 : public QWidget, public vq::GameObserver {
    Q_OBJECT
public:
    explicit TForm3(vq::Game& game, QWidget* parent = nullptr);
    ~TForm3() override;

    vq::HistoryGrid* grid(vq::Family family) const;

    // A spin adds a new row 1 to each family's grid, a decided spin one to the
    // win/loss grid; the cells follow from the spin.
    void spinStep(vq::SpinStep step, int detail) override;
    void spinTakenBack(const vq::TakenBack& spin) override;
    void gameReplaced() override;

    QFrame* RzPanel1 = nullptr;  // the top panel with the check boxes
    QFrame* MapsPanel = nullptr; // black, holds the grids side by side
    vq::HistoryGrid* ColGrid = nullptr;
    vq::HistoryGrid* DGrid = nullptr;
    vq::HistoryGrid* BRGrid = nullptr;
    vq::HistoryGrid* EOGrid = nullptr;
    vq::HistoryGrid* BSGrid = nullptr;
    vq::HistoryGrid* WLGrid = nullptr;
    QCheckBox* RzCheckBox1 = nullptr; // "Columns"
    QCheckBox* RzCheckBox2 = nullptr; // "Dozens"
    QCheckBox* RzCheckBox3 = nullptr; // "Colors"
    QCheckBox* RzCheckBox4 = nullptr; // "Even/Odd"
    QCheckBox* RzCheckBox5 = nullptr; // "><"
    QCheckBox* RzCheckBox6 = nullptr; // "Wins"

    // Each shows its grid exactly when its check box is checked.
    void RzCheckBox1Click();
    void RzCheckBox2Click();
    void RzCheckBox3Click();
    void RzCheckBox4Click();
    void RzCheckBox5Click();
    void RzCheckBox6Click();

private:
    void buildGrids();
    void buildCheckBoxes();
    // Visible grids stand side by side from the left; hidden ones leave no gap.
    void layoutGrids();
    void showGrid(vq::HistoryGrid* grid, QCheckBox* box);

    vq::Game& m_game;
    std::array<std::unique_ptr<vq::FamilyHistory>, vq::FamilyCount> m_families;
    std::unique_ptr<vq::WinLossHistory> m_winLoss;
    std::array<vq::HistoryGrid*, 6> m_order{}; // left to right
};
