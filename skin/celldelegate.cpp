/*
 * Paints item-view cells itself: the highlight or the model's background, then the display text,
 * laid out once as a QStaticText and reused on later paints. Layouts are kept per text in two
 * hashes, bold and plain, because boldness changes the size. Colour, boldness and alignment come
 * from the model's roles, and selection overrides the foreground colour.
 */
#include "skin/celldelegate.h"

#include <QPainter>

namespace vq {

const QStaticText& CellDelegate::laidOut(const QString& text, const QFont& font) const {
    QHash<QString, QStaticText>& texts = font.bold() ? m_bold : m_plain;
    if (const auto it = texts.constFind(text); it != texts.cend())
        return *it;
    // At MaxRemembered entries the whole hash is emptied rather than trimmed, which bounds memory;
    // the texts are laid out again as they are painted.
    if (texts.size() >= MaxRemembered)
        texts.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font); // its size is the font's
    return *texts.insert(text, laid);
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    // A selected cell ignores the model's background.
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (const QVariant background = index.data(Qt::BackgroundRole); background.isValid())
        painter->fillRect(option.rect, background.value<QBrush>());

    const QString text = index.data(Qt::DisplayRole).toString();
    // With empty text only the background is painted.
    if (text.isEmpty())
        return;
    const QVariant fontData = index.data(Qt::FontRole);
    const bool bold = fontData.isValid() && fontData.value<QFont>().bold();
    QColor colour =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    if (const QVariant fg = index.data(Qt::ForegroundRole); fg.isValid() && !selected)
        colour = fg.value<QBrush>().color();
    // With no alignment role the value is 0, which leaves the text left-aligned.
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());

    painter->save();
    QFont font = option.font;
    font.setBold(bold);
    painter->setFont(font);
    painter->setPen(colour);
    const QStaticText& laid = laidOut(text, font);
    // The text keeps 4 px from each side. For a 100 px cell at left L and a 30 px wide
    // right-aligned text: area.right() is L+95, so x is L+96-30 = L+66.
    const QRect area = option.rect.adjusted(4, 0, -4, 0);
    const QSizeF size = laid.size();
    double x = area.left();
    if (alignment & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    const double y = area.top() + (area.height() - size.height()) / 2;
    // Clipping to the cell keeps long text out of neighbouring cells.
    painter->setClipRect(option.rect);
    painter->drawStaticText(QPointF(x, y), laid);
    painter->restore();
}

} // namespace vq
