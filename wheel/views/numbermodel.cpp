/*
 * Presents each pocket of the stats' wheel as a row, with every cell read live from WheelStats on
 * each data() call. Only the row count, the hits last announced and a bitmask of sleepers are
 * cached, and refresh() alone uses them to choose which dataChanged() signals to send. SortRole
 * returns raw integers, so sorting is numeric while the display shows formatted text. FontRole
 * returns a default font until setViewFont() is called.
 */
#include "wheel/views/numbermodel.h"

#include "text/figuretext.h"
#include "text/wordtext.h"
#include "wheel/wheelstats.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

// m_hits starts at zero, so the first refresh() announces every row whose hits are already
// nonzero.
NumberModel::NumberModel(const WheelStats& stats, QObject* parent)
    : QAbstractTableModel(parent), m_stats(stats), m_rows(stats.wheel().pocketCount()) {
}

int NumberModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rows;
}

int NumberModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NumberModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int n = index.row();
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const QLocale locale;
        switch (column) {
        case Number:
            return m_stats.wheel().name(n);
        case Hits:
            return countText(m_stats.hits(n), locale);
        case Share:
            return shareText(m_stats.hits(n), m_stats.spins(), locale);
        case SpinsSince:
            // A number that never came shows NoFigure, while its SortRole still returns
            // spinsSince(n).
            return m_stats.hasCome(n) ? countText(m_stats.spinsSince(n), locale) : NoFigure;
        case ColumnCount:
            break;
        }
        return {};
    }
    case SortRole:
        switch (column) {
        case Number:
            return n;
        case Hits:
        case Share: // the same order as the hits
            return qlonglong(m_stats.hits(n));
        case SpinsSince:
            return qlonglong(m_stats.spinsSince(n));
        case ColumnCount:
            break;
        }
        return {};
    case Qt::AccessibleTextRole:
        // The bold of the numbers away longest, in words.
        if (column == SpinsSince && m_stats.isSleeper(n)) {
            const QLocale locale;
            // A sleeper that never came is described by the total number of spins instead.
            return m_stats.hasCome(n) ? notComeForText(m_stats.spinsSince(n), locale)
                                      : notComeInText(m_stats.spins(), locale);
        }
        return {};
    case Qt::TextAlignmentRole:
        return column == Number ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // The number in its pocket's colour.
        if (column == Number)
            switch (m_stats.wheel().colour(n)) {
            case PocketColour::Red:
                return QBrush(QColor(0xC0, 0x00, 0x00));
            case PocketColour::Black:
                return QBrush(QColor(0x11, 0x11, 0x11));
            case PocketColour::Green:
                return QBrush(QColor(0x1E, 0x7A, 0x34));
            }
        return {};
    case Qt::FontRole:
        if (m_stats.isSleeper(n))
            return m_bold;
        return {};
    case Qt::BackgroundRole:
        if (m_stats.isSleeper(n))
            return QBrush(QColor(0xDD, 0xE8, 0xF6));
        return {};
    default:
        return {};
    }
}

QVariant NumberModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (Column(section)) {
    case Number:
        return u"Number"_s;
    case Hits:
        return u"Hits"_s;
    case Share:
        return u"Share"_s;
    case SpinsSince:
        return u"Spins since"_s;
    case ColumnCount:
        break;
    }
    return {};
}

void NumberModel::setViewFont(const QFont& font) {
    m_bold = font;
    m_bold.setBold(true);
}

void NumberModel::refresh() {
    // Bit n is set for each sleeper n: sleepers 5 and 17 give a mask with bits 5 and 17 set.
    std::uint64_t sleepers = 0;
    for (int n : m_stats.sleepers())
        sleepers |= std::uint64_t{1} << n;
    // A different pocket count changes the set of rows, so the views are reset and the cache is
    // refilled instead of sending per-row signals.
    if (m_stats.wheel().pocketCount() != m_rows) {
        beginResetModel();
        m_rows = m_stats.wheel().pocketCount();
        for (int n = 0; n < m_rows; ++n)
            m_hits[std::size_t(n)] = m_stats.hits(n);
        m_sleepers = sleepers;
        endResetModel();
        return;
    }
    for (int n = 0; n < rowCount(); ++n) {
        const std::int64_t hits = m_stats.hits(n);
        // A row is announced when its hits differ from the cache or its sleeper bit flipped. For
        // example, an old mask of 0b100 and a new mask of 0b010 XOR to 0b110, which selects rows 1
        // and 2.
        if (hits != m_hits[std::size_t(n)] || ((sleepers ^ m_sleepers) >> n & 1u)) {
            m_hits[std::size_t(n)] = hits;
            // This covers the row's Number and Hits cells. Its other cells, which carry the same
            // sleeper font and background, are covered by the signal after the loop.
            Q_EMIT dataChanged(index(n, Number), index(n, Hits));
        }
    }
    m_sleepers = sleepers;
    // Shares and spins-since change on every spin, so these columns are announced for all rows
    // each time.
    Q_EMIT dataChanged(index(0, Share), index(rowCount() - 1, SpinsSince));
}

} // namespace vq
