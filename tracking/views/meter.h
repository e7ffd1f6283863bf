#pragma once
// A segmented moves meter: ten LED segments in a black strip, the first v lit,
// 1-3 green, 4-6 yellow, 7-10 red. The value is kept within 0..10.

#include <QWidget>

namespace vq {

class Meter : public QWidget {
    Q_OBJECT
public:
    static constexpr int Maximum = 10;
    static constexpr int Segments = 10;

    explicit Meter(QWidget* parent = nullptr);

    int value() const { return m_value; }
    // Pulls n into 0..10; repaints only when the value changes.
    void setValue(int n);

    // Left edge and width of segment i (0-based) in a strip of the given width.
    static QRect segmentRect(int i, int stripWidth, int stripHeight);
    static QColor segmentColour(int i);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_value = 0;
};

} // namespace vq
