#pragma once
// Paints the cells of a tool window's tables: background, text in the
// cell's font, colour and alignment, the selected row highlighted. In those
// tables nearly every cell's number changes at every spin (a spin moves every
// share, absence and delay), so each text is laid out once and kept
// (QStaticText), and drawing a text shown before lays out nothing. The
// figures move over a small range of values, so after a while most cells
// are a look-up.

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace vq {

class CellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    static constexpr qsizetype MaxRemembered = 4096;
    // The text laid out in `font`; a table's cells share one font, bold or not.
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> m_plain;
    mutable QHash<QString, QStaticText> m_bold;
};

} // namespace vq
