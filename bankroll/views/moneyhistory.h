#pragma once
// The money history: one point per spin, at its turn, the balance sampled for
// it; the line itself comes from the chart plugin and lies on the overlay's
// chart. A spin taken back takes its point off; a game replaced is drawn anew.

#include "tracking/gameobserver.h"

#include <QObject>

namespace vq {

class Game;
class MoneyLineView;

class MoneyHistory : public QObject, public GameObserver {
    Q_OBJECT
public:
    // Shows the game's history so far.
    MoneyHistory(Game& game, MoneyLineView* line, QObject* parent);
    ~MoneyHistory() override;

    MoneyLineView* line() const { return m_line; }

    void spinStep(SpinStep step, int number) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override;

private:
    Game& m_game;
    MoneyLineView* m_line;
};

} // namespace vq
