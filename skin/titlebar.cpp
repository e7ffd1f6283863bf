/*
 * Draws the program's own title bar for frameless windows. TitleBar makes its window frameless,
 * creates a TitleButton for each requested flag and re-emits the buttons' clicks as its own
 * signals; an event filter on the window keeps the bar as wide as the window and repaints it when
 * the title, icon or activation changes. A press on the bar moves the window, through the window
 * system where it can, else by following the mouse. TitleButton paints a gradient face, a hover or
 * pressed glow and one glyph per kind; programIcon() returns a wheel painted by a vector icon
 * engine at any size.
 */
#include "skin/titlebar.h"

#include <QEvent>
#include <QIconEngine>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// What a button says (accessible name and tooltip) and the name tests find it by.
struct ButtonNames {
    const char16_t* said;
    const char16_t* object;
};

// Spoken and object names per kind; the trailing empty pair is reached only by a value outside the
// listed kinds.
ButtonNames namesOf(TitleButton::Kind kind) {
    switch (kind) {
    case TitleButton::Kind::Close: return {u"Close", u"titleClose"};
    case TitleButton::Kind::Minimise: return {u"Minimise", u"titleMinimise"};
    case TitleButton::Kind::RollUp: return {u"Roll up", u"titleRollUp"};
    case TitleButton::Kind::Maximise: return {u"Maximise", u"titleMaximise"};
    case TitleButton::Kind::MinimiseToTray: return {u"Minimise to tray", u"titleMinimiseToTray"};
    }
    return {u"", u""};
}

const QColor BarTop(0xE8, 0xEC, 0xF2);
const QColor BarBottom(0xB4, 0xBE, 0xCC);

} // namespace

namespace {

// The wheel of the program's icon, painted at any size: twelve pockets round
// a teal hub, with the ball in the top-right pocket. It is the same picture as
// the installed velquard.svg, drawn here so that starting the program needs
// no image plugin.
class WheelIconEngine final : public QIconEngine {
public:
    // Translate and scale map a 64-unit square onto rect, so every coordinate below is in that
    // 64-unit space; save and restore leave the caller's painter as it was.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 64.0, rect.height() / 64.0);
        const QColor gold(0xD4, 0xAF, 0x37);
        const QPointF centre(32, 32);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x5A, 0x3A, 0x1A));
        painter->drawEllipse(centre, 31.5, 31.5);
        // From the top, clockwise: the green zero, then red and black in turn.
        const QRectF rim(2, 2, 60, 60);
        painter->setPen(QPen(gold, 0.8));
        for (int i = 0; i < 12; ++i) {
            QPainterPath pocket(centre);
            // Qt angles run counter-clockwise from three o'clock, so starting at 90 minus 30 times
            // i with a negative 30-degree sweep walks clockwise from the top: pocket 1 spans 60
            // down to 30 degrees.
            pocket.arcTo(rim, 90 - 30 * i, -30);
            pocket.closeSubpath();
            // Pocket 0 is green, odd pockets red and the other even ones black, which gives six
            // red and five black.
            painter->setBrush(i == 0       ? QColor(0x1E, 0x8A, 0x3C)
                              : i % 2 == 1 ? QColor(0xC0, 0x00, 0x00)
                                           : QColor(0x11, 0x11, 0x11));
            painter->drawPath(pocket);
        }
        painter->setPen(QPen(gold, 1.5));
        painter->setBrush(QColor(0x00, 0x80, 0x80));
        painter->drawEllipse(centre, 14, 14);
        painter->setPen(Qt::NoPen);
        painter->setBrush(gold);
        painter->drawEllipse(centre, 4, 4);
        painter->setPen(QPen(QColor(0x99, 0x99, 0x99), 0.5));
        painter->setBrush(QColor(0xF4, 0xF4, 0xF4));
        // The ball sits about 23 units from the centre, between the hub (radius 14) and the rim
        // (radius 30).
        painter->drawEllipse(QPointF(42, 11), 3.2, 3.2);
        painter->restore();
    }
    // The engine holds no state, so a clone is simply a new engine.
    QIconEngine* clone() const override { return new WheelIconEngine; }
    QString key() const override { return u"velquard-wheel"_s; }
    // The sizes a window manager is offered.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    }
};

} // namespace

// QIcon takes ownership of the engine passed to it.
QIcon programIcon() { return QIcon(new WheelIconEngine); }

TitleButton::TitleButton(Kind kind, QWidget* parent) : QAbstractButton(parent), m_kind(kind) {
    const ButtonNames names = namesOf(kind);
    setObjectName(QString::fromUtf16(names.object));
    setAccessibleName(QString::fromUtf16(names.said));
    setToolTip(accessibleName());
    // Without focus, clicking a title button leaves the keyboard with the window's contents.
    setFocusPolicy(Qt::NoFocus);
    // Fixed at its size hint, so placeButtons can step left by each button's width.
    setFixedSize(sizeHint());
}

void TitleButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TitleButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TitleButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres so antialiasing keeps it
    // sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient face(0, 0, 0, height());
    face.setColorAt(0, QColor(0xFA, 0xFB, 0xFD));
    face.setColorAt(1, QColor(0xC8, 0xD0, 0xDC));
    p.setPen(QColor(0x6A, 0x76, 0x88));
    p.setBrush(face);
    p.drawRoundedRect(r, 3, 3);
    // The glow fades from full colour at the centre to transparent at 0.7 of the width; pressed it
    // is stronger (alpha 230) than hovered (170).
    if (m_hover || isDown()) {
        // The glow: a soft light from the middle of the button.
        QRadialGradient glow(r.center(), r.width() * 0.7);
        const QColor c = m_kind == Kind::Close ? QColor(0xFF, 0x60, 0x40) : QColor(0x60, 0xB0, 0xFF);
        glow.setColorAt(0, QColor(c.red(), c.green(), c.blue(), isDown() ? 230 : 170));
        glow.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(r, 3, 3);
    }
    QPen pen(QColor(0x20, 0x28, 0x38), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    switch (m_kind) {
    case Kind::Close:
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
        break;
    case Kind::Minimise:
        p.drawLine(c + QPointF(-4, 3.5), c + QPointF(4, 3.5));
        break;
    case Kind::RollUp: {
        QPainterPath path;
        path.moveTo(c + QPointF(-4, 2.5));
        path.lineTo(c + QPointF(0, -2.5));
        path.lineTo(c + QPointF(4, 2.5));
        p.drawPath(path);
        break;
    }
    case Kind::Maximise:
        // An 8 by 7 box with a second line one unit below its top, drawn as a thick window title
        // edge.
        p.drawRect(QRectF(c.x() - 4, c.y() - 3.5, 8, 7));
        p.drawLine(c + QPointF(-4, -2.5), c + QPointF(4, -2.5));
        break;
    case Kind::MinimiseToTray:
        p.drawLine(c + QPointF(-4, 3.5), c + QPointF(4, 3.5));
        // A vertical stroke and two diagonals make an arrow pointing down onto the base line.
        p.drawLine(c + QPointF(0, -3.5), c + QPointF(0, 1.5));
        p.drawLine(c + QPointF(-2.5, -0.5), c + QPointF(0, 1.5));
        p.drawLine(c + QPointF(2.5, -0.5), c + QPointF(0, 1.5));
        break;
    }
}

TitleBar::TitleBar(QWidget* window, Buttons buttons) : QWidget(window), m_window(window) {
    setObjectName(u"titleBar"_s);
    setAccessibleName(u"Title bar"_s);
    // Replacing the flags makes the window frameless, so this bar is its only title; as with any
    // setWindowFlags call, a visible window is hidden until shown again.
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The filter is how the bar follows the window's resizes and repaints on its title, icon and
    // activation changes.
    window->installEventFilter(this);
    struct Entry {
        Button flag;
        TitleButton::Kind kind;
        void (TitleBar::*signal)();
    };
    // Right to left: close at the right edge.
    const Entry entries[] = {
        {Close, TitleButton::Kind::Close, &TitleBar::closeClicked},
        {Maximise, TitleButton::Kind::Maximise, &TitleBar::maximiseClicked},
        {RollUp, TitleButton::Kind::RollUp, &TitleBar::rollUpClicked},
        {Minimise, TitleButton::Kind::Minimise, &TitleBar::minimiseClicked},
        {MinimiseToTray, TitleButton::Kind::MinimiseToTray, &TitleBar::minimiseToTrayClicked},
    };
    // m_buttons keeps the table's right-to-left order, which placeButtons and paintEvent both rely
    // on: the first entry sits at the right edge, the last is leftmost.
    for (const Entry& s : entries) {
        if (!(buttons & s.flag))
            continue;
        auto* b = new TitleButton(s.kind, this);
        connect(b, &QAbstractButton::clicked, this, s.signal);
        m_buttons << b;
    }
    // The bar spans the top of the window now; later resizes reach it through the event filter.
    setGeometry(0, 0, window->width(), Height);
}

// A linear scan; nullptr when that kind was not among the requested buttons.
TitleButton* TitleBar::button(TitleButton::Kind kind) const {
    for (TitleButton* b : m_buttons)
        if (b->kind() == kind)
            return b;
    return nullptr;
}

void TitleBar::placeButtons() {
    // Buttons go right to left from 4 pixels inside the right edge, 2 apart, centred vertically:
    // with width 300 and 20-pixel buttons the first lands at x 276 and the next at 254.
    int x = width() - 4;
    for (TitleButton* b : m_buttons) {
        x -= b->width();
        b->move(x, (Height - b->height()) / 2);
        x -= 2;
    }
}

void TitleBar::resizeEvent(QResizeEvent*) { placeButtons(); }

// Always returns false, so the window still receives and handles every event itself.
bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        if (event->type() == QEvent::Resize)
            setGeometry(0, 0, m_window->width(), Height);
        else if (event->type() == QEvent::ActivationChange ||
                 event->type() == QEvent::WindowTitleChange ||
                 event->type() == QEvent::WindowIconChange)
            update();
    }
    return false;
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, BarTop);
    g.setColorAt(1, BarBottom);
    p.fillRect(rect(), g);
    p.setPen(QColor(0x6A, 0x76, 0x88));
    p.drawLine(0, height() - 1, width(), height() - 1);

    const QIcon icon = m_window->windowIcon();
    int x = 4;
    // The 16-pixel icon sits at x 4 and pushes the title to x 24; with no icon the title starts at
    // 4.
    if (!icon.isNull()) {
        icon.paint(&p, QRect(x, (height() - 16) / 2, 16, 16));
        x += 20;
    }
    QFont f(u"Arial"_s);
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    const bool active = m_window->isActiveWindow();
    p.setPen(palette().color(active ? QPalette::ButtonText : QPalette::Dark));
    // The title stops 4 pixels short of the leftmost button, which is the last in m_buttons.
    const int right = m_buttons.isEmpty() ? width() : m_buttons.last()->x() - 4;
    p.drawText(QRect(x, 0, right - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
               m_window->windowTitle());
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // startSystemMove hands the drag to the window system; when there is no native window or it
    // refuses, the manual drag below takes over.
    if (QWindow* w = m_window->windowHandle(); w && w->startSystemMove())
        return;
    // Platforms without a system move: follow the mouse ourselves.
    m_dragging = true;
    // The offset from the cursor to the frame's top-left keeps the grab point under the cursor
    // during mouseMoveEvent, since move positions a top-level window by its frame.
    m_dragOffset = event->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        m_window->move(event->globalPosition().toPoint() - m_dragOffset);
}

// Releasing any button ends a manual drag; a system move never set m_dragging.
void TitleBar::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

} // namespace vq
