#pragma once
// A filled rectangle or rounded rectangle drawn on a panel (the table's teal
// backdrop and the coloured shape behind each number). It takes no input.

#include <QColor>
#include <QWidget>

namespace vq {

class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, RoundRect };
    Shape(Kind kind, const QColor& fill, QWidget* parent = nullptr);
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QColor m_fill;
};

} // namespace vq
