#pragma once
// The bets window ("Bets"): the game seen bet by bet. One tab per family
// (straight up, splits, streets, corners, six lines, columns, dozens, even
// chances, sectors), each with a table of its bets, sortable by any column:
// hits, expected hits, current delay, longest delay, current and longest run,
// and beside three of them how often a fair wheel shows at least as much;
// under it the family as a whole, with how often at most some bet of it shows
// as much. A switch keeps only the rows so rare that some bet of the whole
// table shows as much on a fair wheel less than 1 time in 100, and one line
// says what a fair wheel keeps. One plain line says that the figures
// describe the past: no bet is more or less likely next.
//
// It follows the game's wheel: a game on double zero has its own table of
// bets (38 numbers, the splits and trios with 00, the five-number bet among
// the corners) and no sectors, so the sectors' tab is hidden there.
//
// The figures come from a BetStats it owns, which hears the game before the
// window does. A spin refreshes only the tab on screen; the others, and a
// hidden window, only note that they are behind and catch up when shown.
//
// Showing it never takes the keyboard from the window the player is typing
// in: it asks not to be activated (Qt::WA_ShowWithoutActivating), and where a
// platform activates every window it shows regardless (the offscreen one
// does), it hands the activation back before show() returns. Closing it only
// hides it.

#include "bets/betlayout.h"
#include "tracking/gameobserver.h"

#include "skin/toolwindow.h"

#include <array>
#include <bitset>
#include <memory>

class QCheckBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace vq {

class BetModel;
class BetOrder;
class BetStats;
class FamilyModel;
class Game;
class Program;

class BetsWindow final : public ToolWindow, public GameObserver {
    Q_OBJECT
public:
    explicit BetsWindow(Program& program, QWidget* parent = nullptr);
    ~BetsWindow() override;

    const BetStats& stats() const { return *m_stats; }

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override;

    // The name of a family's tab, which names its widgets: NAMEPage,
    // NAMETable (its bets), NAMEOrder, NAMEShown, NAMEWhole (the family as a
    // whole), as "StraightupTable".
    static QString pageName(BetFamily family);

private:
    void build();
    QWidget* buildPage(BetFamily family);
    // Every tab is behind; the one shown catches up now, or when the window shows.
    void betsChanged();
    void showFigures() override;
    void showTab(int tab);
    void setRareOnly(bool on);
    void showCount(std::size_t tab);

    Game& m_game;
    std::unique_ptr<BetStats> m_stats;
    QWidget* m_content = nullptr; // everything under the title bar
    std::array<BetModel*, BetFamilyCount> m_bets{};
    std::array<FamilyModel*, BetFamilyCount> m_families{};
    std::bitset<BetFamilyCount> m_stale; // tabs behind the figures
    QLabel* m_pastLabel = nullptr;       // the figures describe the past
    QLabel* m_legendLabel = nullptr;     // what a chance and "at most" mean, for this many spins
    QCheckBox* m_rareOnlyBox = nullptr;
    QLabel* m_rareLabel = nullptr; // what the switch answers for, and what a fair wheel keeps
    QTabWidget* m_tabs = nullptr; // one tab per family, in the order of BetFamilies
    std::array<QTableView*, BetFamilyCount> m_betTables{}; // each shows its order
    std::array<BetOrder*, BetFamilyCount> m_betOrders{};
    std::array<QLabel*, BetFamilyCount> m_shownLabels{};      // "Shown: 2 of the N bets", switch on
    std::array<QLabel*, BetFamilyCount> m_captions{};         // "Splits as a whole (60 bets)"
    std::array<QTableView*, BetFamilyCount> m_familyTables{}; // the family as a whole
};

} // namespace vq
