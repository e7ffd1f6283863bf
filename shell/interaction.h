#pragma once
// The questions a spin may ask, as dialogs, and the clock of the game timer.
// The windows only ever go through vq::SpinQuestions and vq::GameClock, so
// tests answer the questions and move the clock without a dialog or a wait.

#include "tracking/spinquestions.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace vq {

// The real dialogs, modal over the main window.
class DialogQuestions final : public SpinQuestions {
public:
    void setParent(QWidget* parent) { m_parent = parent; }
    std::optional<QString> askBalance(const QString& initial) override;
    void balanceNotValid() override;
    bool askWon() override;

private:
    QPointer<QWidget> m_parent;
};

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
