#pragma once
// The title bar we draw ourselves on both frameless windows: the program icon,
// the caption (Arial 14 px bold; button-text colour while the window is active,
// shadow colour while not) and the window's own buttons, which glow under the
// mouse. Dragging the bar moves the window through the platform's system move,
// so it works on X11 and Wayland alike.

#include <QAbstractButton>
#include <QFlags>
#include <QIcon>
#include <QWidget>

namespace vq {

// The program's icon: a roulette wheel painted at whatever size is asked.
QIcon programIcon();

class TitleButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Close, Minimise, RollUp, Maximise, MinimiseToTray };
    TitleButton(Kind kind, QWidget* parent);
    Kind kind() const { return m_kind; }
    QSize sizeHint() const override { return QSize(21, 18); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Kind m_kind;
    bool m_hover = false;
};

class TitleBar : public QWidget {
    Q_OBJECT
public:
    enum Button {
        Close = 0x1,
        Minimise = 0x2,
        RollUp = 0x4,
        Maximise = 0x8,
        MinimiseToTray = 0x10,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    static constexpr int Height = 24;

    // Makes `window` frameless and puts the bar across its top edge.
    TitleBar(QWidget* window, Buttons buttons);

    TitleButton* button(TitleButton::Kind kind) const;

Q_SIGNALS:
    void closeClicked();
    void minimiseClicked();
    void rollUpClicked();
    void maximiseClicked();
    void minimiseToTrayClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeButtons();

    QWidget* m_window;
    QList<TitleButton*> m_buttons; // right to left
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace vq

Q_DECLARE_OPERATORS_FOR_FLAGS(vq::TitleBar::Buttons)
