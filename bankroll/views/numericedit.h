#pragma once
// A numeric field: a line edit whose value is read from its text and never
// fails to read, shown in a display format with the locale's separators.
// The rules themselves live in bankroll/numericvalue.h; this class applies
// them with the current default locale.
//
// - The text is rewritten in the display format whenever the field gains or
//   loses the focus, and when a different value is set.
// - A range (minimum and maximum differ) is enforced only when the field loses
//   the focus; until then the value is what was typed.
// - Typed characters are filtered (a refused one beeps); pasted text is not.
// - Enter is never taken: it beeps after the window's key handler has run,
//   also when that handler has just disabled the field.
// - Gaining the focus other than by a mouse click selects the whole text.
// - The undo and redo keys are the window's (a spin taken back or put back),
//   never the field's own undo of its text.

#include "bankroll/numericvalue.h"

#include <QLineEdit>
#include <QStringList>

namespace vq {

class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Decimal, Whole };

    explicit NumericEdit(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    void setRange(double minimum, double maximum);

    double value();            // an empty text reads as 0 and is replaced by 0
    qint64 integerValue();     // the value rounded half to even
    void setValue(double v);   // rewrites the text only when the value changes
    // Like setValue, with as many decimals as the value needs to read back
    // exactly (a balance typed with more than two, given back by undo).
    void restoreValue(double v);
    NumericReading reading() const; // the text as read, leaving an empty text alone

    QString formatted(double v) const;

    // Texts the field keeps as they stand (blanks around dropped) where it
    // would write its value in the display format: the number field's "00"
    // at a double-zero table. None unless set.
    void setKeptTexts(const QStringList& texts) { m_keptTexts = texts; }
    const QStringList& keptTexts() const { return m_keptTexts; }

Q_SIGNALS:
    // A typed character was refused (the beep has sounded).
    void keyRefused();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void refuse();
    void rewrite(bool clampToRange);

    Kind m_kind;
    double m_min = 0;
    double m_max = 0;
    QStringList m_keptTexts;
};

} // namespace vq
