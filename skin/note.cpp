#include "skin/note.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

constexpr int Margin = 6;

QAccessibleInterface* accessibleNote(const QString& className, QObject* object) {
    if (className == u"vq::Note"_s && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

Note::Note(QWidget* host) : QLabel(host) {
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(accessibleNote);
        return true;
    }();
    setObjectName(u"note"_s);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setStyleSheet(u"vq--Note { background: rgba(32, 40, 52, 230); color: white;"
                  " border-radius: 5px; padding: 4px 12px; }"_s);
    hide();
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(ShownMs);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void Note::say(const QString& text, const QRect& area) {
    setAccessibleName(text);
    const int room = std::max(0, area.width() - 2 * Margin);
    const int padding = 2 * 12 + 8; // the style's padding and a little air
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

} // namespace vq
