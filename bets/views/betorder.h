#pragma once
// A family's table as the window shows it: sorted by any column (on the
// figures as numbers, not as texts) and, while the switch is on, only the
// bets of which a fair wheel shows something less than 1 time in 100.

#include <QSortFilterProxyModel>

namespace vq {

class BetOrder final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit BetOrder(QObject* parent = nullptr);

    bool rareOnly() const { return m_rareOnly; }
    void setRareOnly(bool on);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_rareOnly = false;
};

} // namespace vq
