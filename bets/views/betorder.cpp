/*
 * Sorts a BetModel's rows by their SortRole numbers and, while rare-only is on, passes only the
 * rows whose first cell gives RareRole true.
 */
#include "bets/views/betorder.h"

#include "bets/views/betmodel.h"

namespace vq {

BetOrder::BetOrder(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(BetModel::SortRole);
}

void BetOrder::setRareOnly(bool on) {
    if (on == m_rareOnly)
        return;
    m_rareOnly = on;
    // Runs the filter over every row again, so the views drop or bring back rows at once.
    invalidateRowsFilter();
}

bool BetOrder::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    return !m_rareOnly ||
           sourceModel()->index(sourceRow, 0, sourceParent).data(BetModel::RareRole).toBool();
}

} // namespace vq
