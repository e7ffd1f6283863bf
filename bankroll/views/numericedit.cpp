#include "bankroll/views/numericedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>

namespace vq {

namespace {

QChar decimalSeparator() { return vq::decimalSeparator(QLocale()); }
QChar groupSeparator() { return vq::groupSeparator(QLocale()); }

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

bool isUndoOrRedo(const QKeyEvent* e) {
    return e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)
           || e->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)
           || e->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
}

} // namespace

NumericEdit::NumericEdit(Kind kind, QWidget* parent) : QLineEdit(parent), m_kind(kind) {
    setText(formatted(0));
}

void NumericEdit::setRange(double minimum, double maximum) {
    m_min = minimum;
    m_max = maximum;
}

NumericReading NumericEdit::reading() const { return readNumeric(text(), decimalSeparator()); }

double NumericEdit::value() {
    const NumericReading r = reading();
    if (r.blank)
        setText(formatted(0));
    return r.value;
}

qint64 NumericEdit::integerValue() { return vq::integerValue(value()); }

void NumericEdit::setValue(double v) {
    if (v != value())
        setText(formatted(v));
}

void NumericEdit::restoreValue(double v) {
    if (v == value())
        return;
    const QChar decimal = decimalSeparator();
    QString text = formatted(v);
    for (int decimals = m_kind == Kind::Decimal ? 3 : 1;
         readNumeric(text, decimal).value != v && decimals <= 17; ++decimals)
        text = formatNumeric(v, decimals, decimal, groupSeparator());
    setText(text);
}

QString NumericEdit::formatted(double v) const {
    return formatNumeric(v, m_kind == Kind::Decimal ? 2 : 0, decimalSeparator(), groupSeparator());
}

void NumericEdit::refuse() {
    QApplication::beep();
    Q_EMIT keyRefused();
}

void NumericEdit::rewrite(bool clampToRange) {
    if (const QString kept = text().trimmed(); m_keptTexts.contains(kept)) {
        if (kept != text())
            setText(kept);
        return;
    }
    double v = reading().value;
    if (clampToRange && m_min != m_max)
        v = std::clamp(v, m_min, m_max);
    const QString t = formatted(v);
    if (t != text())
        setText(t);
}

// Enter is refused before QWidget::event would drop the key of a field that
// its Enter handler has just disabled, so every Enter beeps alike.
bool NumericEdit::event(QEvent* e) {
    // Undo and redo keys are the window's (a spin taken back or put back),
    // not the field's own undo of its text.
    if (e->type() == QEvent::ShortcutOverride && isUndoOrRedo(static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
        refuse();
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void NumericEdit::keyPressEvent(QKeyEvent* e) {
    // Reaches here only while the window has nothing to undo or redo.
    if (isUndoOrRedo(e)) {
        e->ignore();
        return;
    }
    QString typed = e->text();
    // Keys without text (arrows, Delete) and shortcuts (Ctrl+V pastes unfiltered)
    // are the line edit's.
    if (typed.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar decimal = decimalSeparator();
    const bool keypadDecimal = (e->modifiers() & Qt::KeypadModifier)
                               && (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma);
    if (keypadDecimal)
        typed = QString(decimal);

    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = hasSelectedText() ? selectionLength() : 0;
    const bool decimals = m_kind == Kind::Decimal;
    for (QChar c : std::as_const(typed)) {
        if (!acceptsKey(decimals, text(), start, length, c, decimal)) {
            refuse();
            e->accept();
            return;
        }
    }
    if (keypadDecimal) {
        QKeyEvent k(e->type(), e->key(), e->modifiers(), typed, e->isAutoRepeat(), 1);
        QLineEdit::keyPressEvent(&k);
        e->setAccepted(k.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void NumericEdit::focusInEvent(QFocusEvent* e) {
    rewrite(false);
    QLineEdit::focusInEvent(e);
    if (e->reason() != Qt::MouseFocusReason)
        selectAll();
}

// A context menu or a switch to another window leaves the field where it is:
// no rewrite, no clamp, so a number typed before the switch is still there.
void NumericEdit::focusOutEvent(QFocusEvent* e) {
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        rewrite(true);
    QLineEdit::focusOutEvent(e);
}

} // namespace vq
