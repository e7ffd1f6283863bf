#pragma once
// A numeric field: a line edit whose value is read from its text and never
// fails to read, shown in a display format with the locale's separators.

#include <QLineEdit>

namespace vq {

class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Decimal, Whole };

    explicit NumericEdit(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    // A range applies when minimum and maximum differ; it is enforced when the
    // field loses the focus.
    void setRange(double minimum, double maximum);

    double value();            // an empty text reads as 0 and is replaced by 0
    qint64 integerValue();     // the value rounded half to even
    void setValue(double v);   // rewrites the text only when the value changes

    QString formatted(double v) const;

private:
    Kind m_kind;
    double m_min = 0;
    double m_max = 0;
};

} // namespace vq
