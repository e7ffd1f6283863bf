/*
 * A label that shows a passing notice: the constructor makes it hidden, focusless and
 * click-through, with a one-shot timer that hides it; say() sets the text, sizes and places it,
 * restarts the timer and raises an accessibility alert. A factory installed once gives screen
 * readers an alert interface for it.
 */
#include "skin/note.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

constexpr int Margin = 6;   // from the bottom of the area
constexpr int Padding = 12; // around the text, left and right
const QColor Background(32, 40, 52, 230);

// Asked for each object's accessible interface; it answers only for Note widgets, and returning
// nullptr leaves every other object to the default factories.
QAccessibleInterface* accessibleNote(const QString& className, QObject* object) {
    if (className == u"vq::Note"_s && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

Note::Note(QWidget* host) : QLabel(host) {
    // The static initialiser installs the factory once per process, when the first Note is made.
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(accessibleNote);
        return true;
    }();
    setObjectName(u"note"_s);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setContentsMargins(Padding, 4, Padding, 4);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    hide();
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(ShownMs);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void Note::say(const QString& text, const QRect& area) {
    setAccessibleName(text);
    // For example, an area 300 wide gives room 288 and padding 32, so the shown text is elided to
    // 256 pixels; a narrow area clamps at zero.
    const int room = std::max(0, area.width() - 2 * Margin);
    const int padding = 2 * Padding + 8; // and a little air
    setText(fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(0, room - padding)));
    adjustSize();
    resize(std::min(width(), room), height());
    move(area.center().x() - width() / 2, area.bottom() - Margin - height());
    raise();
    show();
    m_timer->start();
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

// A dark rounded plate under the text (painted, not a style sheet, which
// would cost the window's start).
void Note::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Background);
    p.drawRoundedRect(QRectF(rect()), 5, 5);
    // This painter must be ended before QLabel::paintEvent opens its own on the same widget.
    p.end();
    QLabel::paintEvent(event);
}

} // namespace vq
