#include "tracking/views/metersview.h"

#include "tracking/game.h"
#include "tracking/views/meter.h"

namespace vq {

MetersView::MetersView(Game& game, const std::array<Meter*, MeterCount>& meters, QObject* parent)
    : QObject(parent), m_game(game), m_meters(meters) {
    m_game.addObserver(this);
    showAll();
}

MetersView::~MetersView() { m_game.removeObserver(this); }

void MetersView::setShown(bool shown) {
    for (Meter* m : m_meters)
        m->setVisible(shown);
}

// Every meter moves on (not for 0); then each family sets the meter of the
// category it hit back to 0.
void MetersView::spinStep(SpinStep step, int detail) {
    if (step == SpinStep::Meters) {
        showAll();
    } else if (step == SpinStep::Family) {
        const auto f = Family(detail);
        if (const int category = categoryOf(f, m_game.lastNumber()); category >= 0)
            show(meterOf(f, category));
    }
}

void MetersView::showAll() {
    for (int i = 0; i < MeterCount; ++i)
        show(MeterId(i));
}

void MetersView::show(MeterId m) {
    m_meters[static_cast<std::size_t>(m)]->setValue(m_game.meter(m));
}

} // namespace vq
