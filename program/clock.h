#pragma once
// The clock of the game timer and of a game's beginning. The program only
// reads time through vq::GameClock, so tests move the clock without a wait.

#include <QDateTime>
#include <QElapsedTimer>

namespace vq {

class GameClock {
public:
    virtual ~GameClock() = default;
    virtual QDateTime now() const = 0;    // local date and time
    virtual qint64 elapsedMs() const = 0; // monotonic, since the clock was made
};

class SystemClock final : public GameClock {
public:
    SystemClock() { m_timer.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

} // namespace vq
