#pragma once
// The moves indicator: the twelve meters on the table's captions follow the
// game's moves counts, and "Show moves indicator" shows or hides them all;
// hidden, they keep counting.

#include "tracking/classification.h"
#include "tracking/gameobserver.h"

#include <QObject>

#include <array>

namespace vq {

class Game;
class Meter;

class MetersView : public QObject, public GameObserver {
    Q_OBJECT
public:
    // `meters` is indexed by MeterId.
    MetersView(Game& game, const std::array<Meter*, MeterCount>& meters, QObject* parent);
    ~MetersView() override;

    void setShown(bool shown);

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack&) override { showAll(); }
    void gameReplaced() override { showAll(); }

private:
    void showAll();
    void show(MeterId m);

    Game& m_game;
    std::array<Meter*, MeterCount> m_meters;
};

} // namespace vq
