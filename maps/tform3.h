#pragma once
// The maps window: the history of the spins as six colour maps, newest on top.

#include "tracking/classification.h"

#include <QWidget>

namespace vq {
class Game;
}

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(vq::Game& game, QWidget* parent = nullptr);

    // A spin adds a new row 1 to the family's grid; its cells follow from the spin.
    void insertTopRow(vq::Family family);
    // A decided spin adds a new row 1 to the win/loss grid.
    void insertWinLossRow();

private:
    vq::Game& m_game;
};
