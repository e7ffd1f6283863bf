#include "skin/placement.h"

#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>

namespace vq {

namespace {

// The place showToolWindow() last gave a window: still there, the player
// has not moved it.
constexpr char PlacedAt[] = "vq_placedAt";

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Inside [low, high] where there is room for it, else at low.
int within(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

} // namespace

QPoint placeBeside(const QSize& size, const QRect& main, const QRect& room) {
    const int w = size.width(), h = size.height();
    const int maxX = room.right() + 1 - w, maxY = room.bottom() + 1 - h;
    const int below = main.bottom() + 1 + PlacementGap, above = main.top() - PlacementGap - h;
    const int right = main.right() + 1 + PlacementGap, left = main.left() - PlacementGap - w;
    const int alignedX = within(main.left(), room.left(), maxX);
    const int alignedY = within(main.top(), room.top(), maxY);
    const bool wide = w <= room.width(), high = h <= room.height();
    if (wide && below >= room.top() && below <= maxY)
        return {alignedX, below};
    if (high && right >= room.left() && right <= maxX)
        return {right, alignedY};
    if (high && left >= room.left() && left <= maxX)
        return {left, alignedY};
    if (wide && above >= room.top() && above <= maxY)
        return {alignedX, above};

    // The cover of `main` changes piecewise linearly with the place, so it
    // is least at one of these edges, each kept inside the room.
    const std::array xs{room.left(), maxX, left, right, main.left(), main.right() + 1 - w};
    const std::array ys{room.top(), maxY, above, below, main.top(), main.bottom() + 1 - h};
    QPoint best;
    qint64 bestCover = -1, bestDistance = 0;
    for (int x : xs)
        for (int y : ys) {
            const QPoint at(within(x, room.left(), maxX), within(y, room.top(), maxY));
            const QRect r(at, size);
            const qint64 cover = overlap(r, main);
            const QPoint d = r.center() - main.center();
            const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
            if (bestCover < 0 || cover < bestCover ||
                (cover == bestCover && distance < bestDistance)) {
                best = at;
                bestCover = cover;
                bestDistance = distance;
            }
        }
    return best;
}

QPoint placeAmong(const QSize& size, const QRect& main, const QList<QRect>& taken,
                  const QRect& room) {
    if (taken.isEmpty())
        return placeBeside(size, main, room);
    const int w = size.width(), h = size.height();
    const int maxX = std::max(room.left(), room.right() + 1 - w);
    const int maxY = std::max(room.top(), room.bottom() + 1 - h);

    // Beside each window (below, right, left, above: edges in line), then
    // every edge of the windows and the room, each kept inside the room.
    QList<QPoint> places;
    QList<QRect> all{main};
    all += taken;
    for (const QRect& r : all) {
        places.append({r.left(), r.bottom() + 1 + PlacementGap});
        places.append({r.right() + 1 + PlacementGap, r.top()});
        places.append({r.left() - PlacementGap - w, r.top()});
        places.append({r.left(), r.top() - PlacementGap - h});
    }
    const qsizetype besides = places.size();
    QList<int> xs{room.left(), maxX}, ys{room.top(), maxY};
    for (const QRect& r : all) {
        // The cover changes piecewise linearly with the place, so it is
        // least where an edge meets an edge.
        xs += {r.left(),
               r.right() + 1,
               r.left() - w,
               r.right() + 1 - w,
               r.right() + 1 + PlacementGap,
               r.left() - PlacementGap - w};
        ys += {r.top(),
               r.bottom() + 1,
               r.top() - h,
               r.bottom() + 1 - h,
               r.bottom() + 1 + PlacementGap,
               r.top() - PlacementGap - h};
    }
    for (int x : xs)
        for (int y : ys)
            places.append({x, y});

    struct Score {
        qint64 main, taken, rank;
        auto operator<=>(const Score&) const = default;
    };
    QPoint best;
    std::optional<Score> bestScore;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const QPoint at(within(places[i].x(), room.left(), maxX),
                        within(places[i].y(), room.top(), maxY));
        const QRect r(at, size);
        qint64 others = 0;
        for (const QRect& t : taken)
            others += overlap(r, t);
        const QPoint d = r.center() - main.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        const Score score{overlap(r, main), others, i < besides ? i : besides + distance};
        if (!bestScore || score < *bestScore) {
            best = at;
            bestScore = score;
        }
    }
    return best;
}

void placeBeside(QWidget* window, const QWidget* mainWindow) {
    const QScreen* screen = mainWindow->screen();
    if (!screen)
        return;
    // Our windows draw their own frame; one the platform adds counts too.
    const QRect frame = window->frameGeometry();
    const QSize size = frame.size().expandedTo(window->size());
    window->move(placeBeside(size, mainWindow->frameGeometry(), screen->availableGeometry()));
}

void showToolWindow(QWidget* window, const QWidget* mainWindow,
                    const QList<const QWidget*>& beside) {
    const QVariant placed = window->property(PlacedAt);
    const QScreen* screen = mainWindow->screen();
    const bool own = placed.isValid() && placed.toPoint() != window->pos();
    if (screen && !own) {
        QList<QRect> taken;
        for (const QWidget* other : beside)
            if (other && other != window && other->isVisible())
                taken.append(other->frameGeometry());
        const QSize size = window->frameGeometry().size().expandedTo(window->size());
        window->move(
            placeAmong(size, mainWindow->frameGeometry(), taken, screen->availableGeometry()));
        window->setProperty(PlacedAt, window->pos());
    }
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    window->raise();
}

void keepPlayersPlace(QWidget* window) {
    // Any place other than the present one: the window counts as moved.
    window->setProperty(PlacedAt, window->pos() + QPoint(1, 1));
}

} // namespace vq
