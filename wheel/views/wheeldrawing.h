#pragma once
// The game's wheel as it turns, 0 at the top and the pockets clockwise:
// an outer ring of red, black and green pockets with their numbers, an inner
// ring shading each pocket by its hits against the count a fair wheel gives
// (the spins over the pockets): pale as expected, blue for fewer, orange for more, the
// full colour at none and at twice as many. So counts all within a few per
// cent of a fair share look alike, however they rank. The last number stands
// in the hub with a ball in its pocket, and a gold band marks it and its two
// neighbours on each side. A legend under the wheel gives the expected count
// and the scale.
//
// Screen readers meet it as a picture: its accessible name gives the last
// number and its neighbours, its description the same in a sentence and the
// legend.
//
// A spin changes a few parts of the picture: the hub, the band and the ball,
// the shade of the pocket that came (and of any other pocket whose shade the
// expected count moves a step) and the legend. The rest is kept in two pictures, the
// face (rim, pockets, numbers, hub) that no spin changes and the layer (the
// face with the shading and the legend) in which a spin paints over only the
// pockets whose shade changed; a spin repaints only the parts it changed. A
// game on another wheel lays the whole picture out again.

#include "roulette/wheel.h"

#include <QPainterPath>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>

#include <array>
#include <cstdint>

namespace vq {

class WheelStats;

class WheelDrawing final : public QWidget {
    Q_OBJECT
public:
    explicit WheelDrawing(const WheelStats& stats, QWidget* parent = nullptr);

    // Reads the figures again and repaints what they changed.
    void refresh();
    // The shade of `number`'s part of the inner ring, as painted.
    QRgb shade(int number) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Rings {
        QPointF centre;
        double rim = 0;     // outer edge of the wooden rim
        double track = 0;   // outer edge of the pockets, inside the ball track
        double pockets = 0; // inner edge of the numbered pockets
        double heat = 0;    // inner edge of the shaded ring
        double hub = 0;     // edge of the hub
        double disc = 0;    // the last number's disc in the hub
        double ball = 0;    // the ball's radius
    };
    // The pockets' shapes for the widget's size and the game's wheel; the
    // pictures are made again when next painted.
    void layOut();
    Rings rings() const;
    double step() const; // degrees per pocket
    QRect legendRect() const;
    // The part of the ring between two radii under pockets first..last (wheel
    // positions, clockwise, may wrap).
    QPainterPath band(double outer, double inner, int first, int last) const;
    QRectF ballRect(int position) const;
    // What a spin changes around the last number: the band, its outline, the ball.
    QRect marksRect(int position);
    const QPainterPath& markOutline(int position);
    const QPainterPath& lastOutline(int position);

    void paintFace();
    void paintLayer();
    // Paints the layer again inside `area`, from the face up.
    void paintLayerArea(const QRect& area, bool legend);
    void paintCells(QPainter& p, const QRect& area);
    void paintLegend(QPainter& p);

    const WheelStats& m_stats;
    Wheel m_wheel; // the wheel laid out
    QPixmap m_face;
    QPixmap m_layer; // null until painted, or when the size changed
    std::array<QPainterPath, Wheel::MaxPockets> m_cells; // the shaded ring, by wheel position
    std::array<QRect, Wheel::MaxPockets> m_cellRects;
    std::array<QPainterPath, Wheel::MaxPockets> m_markOutlines; // made when first needed
    std::array<QPainterPath, Wheel::MaxPockets> m_lastOutlines;
    std::array<QStaticText, Wheel::MaxPockets> m_hubNumbers; // the last number's text, by pocket
    std::array<QRgb, Wheel::MaxPockets> m_shades{};          // as the layer shows them, by position
    int m_last = -1;
    std::int64_t m_fewest = 0;
    std::int64_t m_most = 0;
    QString m_expected; // the expected count as the legend shows it
};

} // namespace vq
