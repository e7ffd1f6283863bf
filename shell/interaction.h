#pragma once
// What a spin may have to ask the player, and the clock of the game timer.
// The windows only ever go through these, so tests answer the questions and
// move the clock without opening a dialog or waiting.

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>

#include <optional>

class QWidget;

namespace vq {

class SpinQuestions {
public:
    virtual ~SpinQuestions() = default;
    // "Enter Your Current Balance": the edited text after OK, nullopt after Cancel
    // or when the box was closed.
    virtual std::optional<QString> askBalance(QWidget* parent, const QString& initial) = 0;
    // "Balance is not valid. Try again"
    virtual void balanceNotValid(QWidget* parent) = 0;
    // "Press YES if you are WON": true only when the player answers Yes.
    virtual bool askWon(QWidget* parent) = 0;
};

// The real dialogs.
class DialogQuestions final : public SpinQuestions {
public:
    std::optional<QString> askBalance(QWidget* parent, const QString& initial) override;
    void balanceNotValid(QWidget* parent) override;
    bool askWon(QWidget* parent) override;
};

class GameClock {
public:
    virtual ~GameClock() = default;
    virtual QDateTime now() const = 0;          // local date and time
    virtual qint64 elapsedMs() const = 0;       // monotonic, since the clock was made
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
