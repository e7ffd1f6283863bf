#pragma once
// The game at the table beside the system: the game's money history (the
// balance recorded at each spin), the balance the system would have had
// (from the game's first balance: that balance plus the system's result),
// and the band the house edge expects for what the system staked: minus the
// edge times it, give or take two standard deviations. It draws from the replay's
// summary, at most one column per bucket, so a repaint costs the same at any
// length of the game. The game's line is grey, the system's blue, the
// house edge's dashed in its band (the window's legend says so). For screen
// readers its description says where the lines end.

#include <QWidget>

namespace vq {

class Game;
class SystemReplay;

class GamePlot final : public QWidget {
    Q_OBJECT
public:
    GamePlot(const Game& game, const SystemReplay& replay, QWidget* parent = nullptr);

    void setUnit(double unit);
    // The replay changed: describe and repaint.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Game& m_game;
    const SystemReplay& m_replay;
    double m_unit = 1;
};

} // namespace vq
