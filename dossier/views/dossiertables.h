#pragma once
// What the dossier window's tables show, as models of plain texts: the games
// of the folder, the pool's hits per number and per sector, and the tests.
// Every cell holds the text a player reads, which is also what a screen
// reader reads as its name; a column that can be sorted sorts by the figure
// under the text (SortRole), not by the text.

#include <QString>
#include <QtGlobal>

#include <vector>

class QLocale;
class QObject;
class QStandardItemModel;

namespace vq {

struct Battery;
struct DossierWheel;
struct LibraryGame;

namespace dossiertables {

inline constexpr int SortRole = Qt::UserRole + 1;

enum GameColumn {
    GameName,
    GameWheel,
    GameCasino,
    GameTable,
    GameSpins,
    GameFirst,
    GameLast,
    GameNote,
    GameColumns
};
enum NumberColumn { NumberValue, NumberHits, NumberShare, NumberSince, NumberColumns };
enum SectorColumn {
    SectorName,
    SectorPockets,
    SectorHits,
    SectorShare,
    SectorFairShare,
    SectorColumns
};
enum TestColumn { TestName, TestStatistic, TestP, TestAdjusted, TestSays, TestColumns };

// Models with their headers and no rows.
QStandardItemModel* gamesModel(QObject* parent);
QStandardItemModel* numbersModel(QObject* parent);
QStandardItemModel* sectorsModel(QObject* parent);
QStandardItemModel* testsModel(QObject* parent);

// A row per game; the wheel column names the group a game is pooled with
// (with its kind of wheel when not single zero), the note why a game cannot
// be pooled.
void showGames(QStandardItemModel& model, const std::vector<LibraryGame>& games,
               const std::vector<DossierWheel>& groups, const QLocale& locale);
// The pool's figures; no rows without a pool (and no sectors on a wheel
// that has none: double zero).
void showNumbers(QStandardItemModel& model, const Battery* battery, const QLocale& locale);
void showSectors(QStandardItemModel& model, const Battery* battery, const QLocale& locale);
void showTests(QStandardItemModel& model, const Battery* battery, const QLocale& locale);

// The numbers away longest, as one line: "Away longest: 17, not come for 412
// spins", "Away longest: 3, 5, not come in 1,200 spins".
QString sleepersText(const Battery& battery, const QLocale& locale);

} // namespace dossiertables
} // namespace vq
