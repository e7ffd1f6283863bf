#pragma once
// A button that keeps a pressed state and belongs to a numbered group of its
// parent, like the number buttons of the table and the toggles under it.
// A click first sets the new pressed state, then emits clicked(): an up button
// goes down; a down button stays down unless the group allows all up. A button
// going down releases the other down buttons of its group; they emit toggled()
// but never clicked().

#include "roulette/wheel.h"

#include <QAbstractButton>
#include <QColor>

#include <array>

namespace vq {

class SpeedButton;

// The table's number buttons, SpeedButton0 .. SpeedButton36: one for each
// pocket of the single-zero wheel; the table adds 00 at a double-zero game.
inline constexpr int NumberButtonCount = Wheel(WheelKind::SingleZero).pocketCount();
// A button for each pocket of any wheel, by pocket id.
using NumberButtons = PerPocket<SpeedButton*>;

class SpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    // A number's cell of the table, in pixels: a number button's size.
    static constexpr int CellWidth = 37, CellHeight = 34;

    explicit SpeedButton(QWidget* parent = nullptr);

    void setGroupIndex(int group) { m_group = group; }
    int groupIndex() const { return m_group; }
    void setAllowAllUp(bool allow) { m_allowAllUp = allow; }
    void setFlat(bool flat) { m_flat = flat; }
    bool isFlat() const { return m_flat; }
    void setTextColour(const QColor& c) { m_textColour = c; update(); }

    QSize sizeHint() const override;

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void releaseOthers();

    int m_group = 0;
    bool m_allowAllUp = false;
    bool m_flat = false;
    bool m_hover = false;
    QColor m_textColour;
};

} // namespace vq
