#pragma once
// A short note over a window that says what just happened ("511 spins
// imported"): it takes no focus and no click (clicks reach what lies under
// it), and goes by itself after a few seconds, or when the next note comes.
// Screen readers meet it as an alert whose name is its text, so they read it
// as it shows.

#include <QLabel>

class QTimer;

namespace vq {

class Note final : public QLabel {
    Q_OBJECT
public:
    static constexpr int ShownMs = 4000;

    // A note over `host`, hidden until it says something.
    explicit Note(QWidget* host);

    // Shows `text` centred above the bottom edge of `area` (in the host's
    // coordinates), at most as wide as `area`; a text too long for it is
    // shortened in the middle on screen, never for screen readers.
    void say(const QString& text, const QRect& area);
    // What the note says now; empty once it has gone.
    QString said() const { return isHidden() ? QString() : accessibleName(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer = nullptr;
};

} // namespace vq
