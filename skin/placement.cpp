#include "skin/placement.h"

#include "skin/toolwindow.h"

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

namespace {

// The parts of `room` clear of every rectangle of `blocked`: each bounded by
// edges of the room and of `blocked`; the largest of them among these.
QList<QRect> clearParts(const QList<QRect>& blocked, const QRect& room) {
    QList<int> xs{room.left(), room.right() + 1}, ys{room.top(), room.bottom() + 1};
    for (const QRect& b : blocked) {
        xs += {b.left(), b.right() + 1};
        ys += {b.top(), b.bottom() + 1};
    }
    auto inside = [](QList<int>& edges, int low, int high) {
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        edges.removeIf([&](int e) { return e < low || e > high; });
    };
    inside(xs, room.left(), room.right() + 1);
    inside(ys, room.top(), room.bottom() + 1);
    QList<QRect> parts;
    for (qsizetype x1 = 0; x1 < xs.size(); ++x1)
        for (qsizetype x2 = x1 + 1; x2 < xs.size(); ++x2)
            for (qsizetype y1 = 0; y1 < ys.size(); ++y1)
                for (qsizetype y2 = y1 + 1; y2 < ys.size(); ++y2) {
                    const QRect part(QPoint(xs[x1], ys[y1]), QPoint(xs[x2] - 1, ys[y2] - 1));
                    if (std::none_of(blocked.begin(), blocked.end(),
                                     [&](const QRect& b) { return part.intersects(b); }))
                        parts.append(part);
                }
    return parts;
}

QList<QRect> aroundAll(const QRect& main, const QList<QRect>& others) {
    QList<QRect> blocked{main.adjusted(-PlacementGap, -PlacementGap, PlacementGap, PlacementGap)};
    for (const QRect& t : others)
        blocked.append(t.adjusted(-PlacementGap, -PlacementGap, PlacementGap, PlacementGap));
    return blocked;
}

// The whole size at `at` inside the room, covering none of them.
bool coversNothing(const QRect& r, const QRect& main, const QList<QRect>& others,
                   const QRect& room) {
    return room.contains(r) && !r.intersects(main) &&
           std::none_of(others.begin(), others.end(),
                        [&](const QRect& t) { return r.intersects(t); });
}

} // namespace

QRect tileAmong(const QSize& natural, const QSize& minimum, const QRect& main,
                const QList<QRect>& taken, const QRect& room) {
    const QRect whole(placeAmong(natural, main, taken, room), natural);
    if (coversNothing(whole, main, taken, room))
        return whole;
    std::optional<QRect> best;
    qint64 bestArea = 0, bestDistance = 0;
    for (const QRect& part : clearParts(aroundAll(main, taken), room)) {
        const QSize size = part.size().boundedTo(natural);
        if (size.width() < minimum.width() || size.height() < minimum.height())
            continue;
        // In line with the main window where the part lets it.
        const QPoint at(within(main.left(), part.left(), part.right() + 1 - size.width()),
                        within(main.top(), part.top(), part.bottom() + 1 - size.height()));
        const QRect r(at, size);
        const qint64 area = qint64(size.width()) * size.height();
        const QPoint d = r.center() - main.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (!best || area > bestArea || (area == bestArea && distance < bestDistance)) {
            best = r;
            bestArea = area;
            bestDistance = distance;
        }
    }
    return best ? *best : whole;
}

QList<QRect> placeNext(const QList<QRect>& shown, const QList<QSize>& wholes, const QSize& least,
                       const QRect& main, const QList<QRect>& fixed, const QRect& room) {
    const QSize natural = wholes.last();
    const QRect whole(placeAmong(natural, main, shown + fixed, room), natural);
    if (coversNothing(whole, main, shown + fixed, room))
        return shown + QList<QRect>{whole};

    // How well places show the windows: the smallest share of a window's
    // whole size shown, then the area shown in all.
    struct Shown {
        double least = -1;
        qint64 area = 0;
    };
    auto shownBy = [&](const QList<QSize>& sizes) {
        Shown s{1.0, 0};
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const QSize size = sizes[i].boundedTo(wholes[i]);
            const qint64 area = qint64(size.width()) * size.height();
            s.least =
                std::min(s.least, double(area) / (double(wholes[i].width()) * wholes[i].height()));
            s.area += area;
        }
        return s;
    };

    // All share one clear part, as a grid of rows and columns of cells: the
    // grid that shows them best, then the one nearest the main window.
    const qsizetype count = wholes.size();
    struct Grid {
        Shown shown;
        qint64 distance = 0;
        QRect part;
        QSize cell;
        int columns = 1;
    } best;
    for (const QRect& part : clearParts(aroundAll(main, fixed), room)) {
        const QPoint d = part.center() - main.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        for (int rows = 1; rows <= count; ++rows) {
            const int columns = int((count + rows - 1) / rows);
            const QSize cell((part.width() - (columns - 1) * PlacementGap) / columns,
                             (part.height() - (rows - 1) * PlacementGap) / rows);
            if (cell.width() < least.width() || cell.height() < least.height())
                continue;
            const Shown shown = shownBy(QList<QSize>(count, cell));
            const bool better = shown.least != best.shown.least ? shown.least > best.shown.least
                                : shown.area != best.shown.area ? shown.area > best.shown.area
                                                                : distance < best.distance;
            if (better)
                best = {shown, distance, part, cell, columns};
        }
    }

    // The others kept where they are and the new one smaller beside them,
    // unless the grid shows them clearly better: windows that stay where
    // they were are easier on the player than ones that all move.
    const QRect alone = tileAmong(natural, least, main, shown + fixed, room);
    if (best.shown.least < 0 || coversNothing(alone, main, shown + fixed, room)) {
        QList<QSize> sizes;
        for (const QRect& r : shown)
            sizes.append(r.size());
        sizes.append(alone.size());
        if (best.shown.least < 0 || shownBy(sizes).least >= 0.9 * best.shown.least)
            return shown + QList<QRect>{alone};
    }
    QList<QRect> places;
    for (qsizetype i = 0; i < count; ++i) {
        const int row = int(i / best.columns), column = int(i % best.columns);
        places.append(QRect(QPoint(best.part.left() + column * (best.cell.width() + PlacementGap),
                                   best.part.top() + row * (best.cell.height() + PlacementGap)),
                            wholes[i].boundedTo(best.cell)));
    }
    return places;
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

void showToolWindow(QWidget* window, const QWidget* mainWindow, const QList<QWidget*>& beside) {
    const QScreen* screen = mainWindow->screen();
    auto placedHere = [](const QWidget* w) {
        const QVariant placed = w->property(PlacedAt);
        return !placed.isValid() || placed.toPoint() == w->pos();
    };
    if (screen && placedHere(window)) {
        // Our windows draw their own frame; one the platform adds counts too.
        auto frameOf = [](const QWidget* w) {
            return (w->frameGeometry().size() - w->size()).expandedTo(QSize(0, 0));
        };
        auto wholeOf = [&](const QWidget* w) {
            const auto* tool = qobject_cast<const ToolWindow*>(w);
            return (tool ? tool->wholeSize() : w->size()) + frameOf(w);
        };
        QList<QWidget*> moving;
        QList<QRect> shown, fixed;
        QList<QSize> wholes;
        for (QWidget* other : beside) {
            if (!other || other == window || !other->isVisible() || other->isMinimized())
                continue;
            if (placedHere(other) && qobject_cast<const ToolWindow*>(other)) {
                moving.append(other);
                shown.append(other->frameGeometry());
                wholes.append(wholeOf(other));
            } else {
                fixed.append(other->frameGeometry());
            }
        }
        moving.append(window);
        wholes.append(wholeOf(window));
        const QSize least = qobject_cast<const ToolWindow*>(window)
                                ? window->minimumSize() + frameOf(window)
                                : wholes.last();
        const QList<QRect> places = placeNext(shown, wholes, least, mainWindow->frameGeometry(),
                                              fixed, screen->availableGeometry());
        for (qsizetype i = 0; i < moving.size(); ++i) {
            QWidget* w = moving[i];
            if (qobject_cast<const ToolWindow*>(w))
                w->resize(places[i].size() - frameOf(w));
            w->move(places[i].topLeft());
            w->setProperty(PlacedAt, w->pos());
        }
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
