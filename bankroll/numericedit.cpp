/*
 * Reads the field's number from its text in the default locale, unreadable text counting as 0, and
 * writes values back as text with two decimals or none, by kind.
 */
#include "bankroll/numericedit.h"

#include <QLocale>

#include <cmath>

namespace vq {

NumericEdit::NumericEdit(Kind kind, QWidget* parent) : QLineEdit(parent), m_kind(kind) {
    setText(formatted(0));
}

void NumericEdit::setRange(double minimum, double maximum) {
    m_min = minimum;
    m_max = maximum;
}

double NumericEdit::value() {
    bool ok = false;
    const double v = QLocale().toDouble(text(), &ok);
    return ok ? v : 0.0;
}

qint64 NumericEdit::integerValue() { return static_cast<qint64>(std::nearbyint(value())); }

void NumericEdit::setValue(double v) {
    if (v != value())
        setText(formatted(v));
}

QString NumericEdit::formatted(double v) const {
    const QLocale locale;
    // Decimal shows two places and Whole none; a negative value shows its magnitude in
    // parentheses, so -3.5 becomes (3.50).
    const int decimals = m_kind == Kind::Decimal ? 2 : 0;
    const QString digits = locale.toString(std::fabs(v), 'f', decimals);
    return v < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

} // namespace vq
