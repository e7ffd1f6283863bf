/*
 * Records the focused widget when made and, in giveBack or on destruction, reactivates its window
 * and refocuses it unless gone, hidden or behind a modal.
 */
#include "skin/keyboardback.h"

#include <QApplication>

namespace vq {

KeyboardBack::KeyboardBack() : m_had(QApplication::focusWidget()) {}

KeyboardBack::~KeyboardBack() {
    giveBack();
}

void KeyboardBack::giveBack() {
    if (!m_had || !m_had->isVisible() || QApplication::activeModalWidget())
        return;
    QWidget* window = m_had->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    m_had->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace vq
