#pragma once
// A label as wide as its text, like QLabel::adjustSize(), for labels whose
// text changes at every spin: the size of a text it has shown before is
// remembered, so showing it again lays out no text. The difference labels
// move over a small range of numbers, so after a while every spin is a look-up.

#include <QHash>
#include <QLabel>

namespace vq {

class FitLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Sets the text and sizes the label to it.
    void setFittedText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    static constexpr qsizetype MaxRemembered = 4096;
    QHash<QString, QSize> m_sizes;
};

} // namespace vq
