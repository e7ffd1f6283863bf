/*
 * Sizes the label to its text from a cache of sizes already measured, filled by adjustSize() on a
 * miss and emptied when the font or style changes.
 */
#include "tracking/views/fitlabel.h"

#include <QEvent>

namespace vq {

void FitLabel::setFittedText(const QString& text) {
    if (text == this->text())
        return;
    setText(text);
    if (const auto it = m_sizes.constFind(text); it != m_sizes.cend()) {
        resize(*it);
        return;
    }
    adjustSize();
    // The cache is emptied whole rather than trimmed, so it never holds more than MaxRemembered
    // sizes.
    if (m_sizes.size() >= MaxRemembered)
        m_sizes.clear();
    m_sizes.insert(text, size());
}

void FitLabel::changeEvent(QEvent* event) {
    // Another font or style measures every text anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_sizes.clear();
    QLabel::changeEvent(event);
}

} // namespace vq
