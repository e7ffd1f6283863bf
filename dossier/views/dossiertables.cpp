/*
 * Builds and fills the Qt item models behind the dossier window's tables. The four model makers
 * return empty models with headers that sort by SortRole. The show functions clear a model's rows
 * and refill them from a game list or a Battery. Each cell comes from cell() or figure(), so its
 * displayed text and its sort key are set together. A null battery leaves the figure tables
 * without rows; nothing here keeps state between calls, so the window can call them again whenever
 * its listing or pool changes.
 */
#include "dossier/views/dossiertables.h"

#include "dossier/battery.h"
#include "dossier/wheelgroups.h"
#include "storage/gamelibrary.h"
#include "text/figuretext.h"
#include "text/wordtext.h"

#include <QFont>
#include <QLocale>
#include <QStandardItemModel>

#include <map>

using namespace Qt::StringLiterals;

namespace vq::dossiertables {

namespace {

QStandardItemModel* model(QObject* parent, const QStringList& headers) {
    auto* m = new QStandardItemModel(0, int(headers.size()), parent);
    m->setHorizontalHeaderLabels(headers);
    // The model sorts on SortRole rather than the display text, so a table view that sorts through
    // its model orders columns by the figure under each text.
    m->setSortRole(SortRole);
    return m;
}

// A read-only cell whose text is what is read, NoFigure described in words;
// `sort` orders its column.
QStandardItem* cell(const QString& text, const QVariant& sort = {},
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    // With no sort key given, the case-folded text is the key, so names sort without regard to
    // case.
    item->setData(sort.isValid() ? sort : QVariant(text.toCaseFolded()), SortRole);
    item->setTextAlignment(align);
    // Only a cell whose text is exactly NoFigure gets the spoken description.
    if (text == NoFigure)
        item->setData(NoFigureSaid, Qt::AccessibleDescriptionRole);
    return item;
}

QStandardItem* figure(const QString& text, const QVariant& sort) {
    return cell(text, sort, Qt::AlignRight | Qt::AlignVCenter);
}


QString statisticText(const TestResult& t, const QLocale& l) {
    if (!t.ran)
        return NoFigure;
    switch (t.test) {
    // These two statistics are counts, shown whole: the cast truncates, so 41.0 reads "41".
    case DossierTest::LargestCount:
    case DossierTest::BestArc:
        return countText(std::int64_t(t.statistic), l);
    case DossierTest::Serial:
        return u"X² "_s + decimalText(t.statistic, 1, l);
    case DossierTest::ChiSquare:
        return u"X² "_s + decimalText(t.statistic, 2, l);
    default:
        // Every test not named above is labelled as a z score.
        return u"z "_s + decimalText(t.statistic, 2, l);
    }
}

QString pText(double p, bool bound, const QLocale& l) {
    // `bound` means p is a bound, not an exact value, and is worded as such.
    return bound ? pBoundText(p, l) : pValueText(p, l);
}

} // namespace

QStandardItemModel* gamesModel(QObject* parent) {
    return model(parent, {u"Game"_s, u"Wheel"_s, u"Casino"_s, u"Table"_s, u"Spins"_s, u"First"_s,
                          u"Last"_s, u"Note"_s});
}

QStandardItemModel* numbersModel(QObject* parent) {
    return model(parent, {u"Number"_s, u"Hits"_s, u"Share"_s, u"Spins since"_s});
}

QStandardItemModel* sectorsModel(QObject* parent) {
    return model(parent, {u"Sector"_s, u"Pockets"_s, u"Hits"_s, u"Share"_s, u"Fair share"_s});
}

QStandardItemModel* testsModel(QObject* parent) {
    return model(parent, {u"Test"_s, u"Statistic"_s, u"p"_s, u"Holm p"_s, u"What it says"_s});
}

void showGames(QStandardItemModel& m, const std::vector<LibraryGame>& games,
               const std::vector<DossierWheel>& groups, const QLocale& l) {
    std::map<std::size_t, QString> groupOf;
    // A game index listed under more than one group takes the name of the last group listed.
    for (const DossierWheel& g : groups)
        for (std::size_t i : g.games)
            groupOf[i] = g.name;
    // Rows are cleared first, so calling again replaces rows rather than adding to them.
    m.setRowCount(0);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const LibraryGame& g = games[i];
        const auto grouped = groupOf.find(i);
        QString note;
        // One note per game, first match wins: a problem's reason, then the game on screen, then a
        // format below 2 (format 1 reads "game format 1").
        if (g.problem)
            note = g.problem.reason;
        else if (g.inMemory)
            note = u"on screen now"_s;
        else if (g.format < 2)
            note = u"game format %1"_s.arg(g.format);
        // A file not read as a game says nothing of one.
        const bool read = g.inMemory || g.format > 0;
        // A file that is in use still has its spins counted and shown; any other problem hides
        // them.
        const bool counted = read && (!g.problem || g.problem.kind == FileProblem::Kind::InUse);
        const QDateTime last = read ? g.lastWritten : QDateTime();
        QList<QStandardItem*> row{
            cell(g.name),
            cell(grouped != groupOf.end() ? grouped->second
                 : read                   ? dossierWheelName(g.details.wheel, g.wheel.kind())
                                          : NoFigure),
            cell(g.details.casino),
            cell(g.details.table),
            figure(counted ? countText(g.spins, l) : NoFigure, counted ? g.spins : qint64(-1)),
            cell(dateTimeText(g.began, l), g.began.isValid() ? g.began.toMSecsSinceEpoch() : 0),
            cell(dateTimeText(last, l), last.isValid() ? last.toMSecsSinceEpoch() : 0),
            cell(note)};
        if (!g.details.notes.isEmpty())
            row[GameName]->setToolTip(g.details.notes);
        m.appendRow(row);
    }
}

void showNumbers(QStandardItemModel& m, const Battery* b, const QLocale& l) {
    m.setRowCount(0);
    if (!b)
        return;
    for (int n = 0; n < b->wheel.pocketCount(); ++n) {
        const auto i = std::size_t(n);
        const bool sleeper =
            std::find(b->sleepers.begin(), b->sleepers.end(), n) != b->sleepers.end();
        // A spins-since count of at least the pool's spins means the number never came; its text
        // is NoFigure, but it still sorts by the stored count.
        const bool never = b->spinsSince[i] >= b->spins;
        QStandardItem* since =
            figure(never ? NoFigure : countText(b->spinsSince[i], l), qint64(b->spinsSince[i]));
        // The numbers away longest in bold, and in words for screen readers.
        if (sleeper) {
            QFont f = since->font();
            f.setBold(true);
            since->setFont(f);
            since->setData(never ? notComeInText(b->spins, l) : notComeForText(b->spinsSince[i], l),
                           Qt::AccessibleDescriptionRole);
        }
        m.appendRow({figure(pocketText(b->wheel, n, l), n),
                     figure(countText(b->hits[i], l), qint64(b->hits[i])),
                     figure(shareText(b->hits[i], b->spins, l), qint64(b->hits[i])), since});
    }
}

void showSectors(QStandardItemModel& m, const Battery* b, const QLocale& l) {
    m.setRowCount(0);
    if (!b)
        return;
    for (int k = 0; k < b->wheel.sectorCount(); ++k) {
        const Sector s = b->wheel.sectorAt(k);
        const auto i = std::size_t(s);
        const int pockets = b->wheel.sectorPockets(s).size();
        m.appendRow({cell(Wheel::sectorName(s)), figure(countText(pockets, l), pockets),
                     figure(countText(b->sectorHits[i], l), qint64(b->sectorHits[i])),
                     figure(shareText(b->sectorHits[i], b->spins, l), qint64(b->sectorHits[i])),
                     figure(shareText(pockets, b->wheel.pocketCount(), l), pockets)});
    }
}

void showTests(QStandardItemModel& m, const Battery* b, const QLocale& l) {
    m.setRowCount(0);
    if (!b)
        return;
    for (const TestResult& t : b->tests) {
        QList<QStandardItem*> row{
            cell(t.name, int(t.test)), figure(statisticText(t, l), t.statistic),
            figure(t.ran ? pText(t.pValue, t.pIsBound, l) : NoFigure, t.ran ? t.pValue : 2.0),
            figure(t.ran ? pText(t.adjusted, t.pIsBound, l) +
                               (t.flagged ? u", below "_s + percentText(FairnessLevel, 0, l)
                                          : QString())
                         : u"left out"_s,
                   t.ran ? t.adjusted : 2.0),
            cell(t.sentence)};
        row[TestSays]->setToolTip(t.sentence);
        // A flagged test is bold in every cell of its row.
        if (t.flagged) {
            for (QStandardItem* c : row) {
                QFont f = c->font();
                f.setBold(true);
                c->setFont(f);
            }
        }
        m.appendRow(row);
    }
}

QString sleepersText(const Battery& b, const QLocale& l) {
    // Without spins or sleepers the line still has its caption, with NoFigure after it.
    if (b.spins == 0 || b.sleepers.empty())
        return u"Away longest: "_s + NoFigure;
    QStringList numbers;
    for (int n : b.sleepers)
        numbers << pocketText(b.wheel, n, l);
    // The first sleeper's count is the one the line gives for all of them.
    const std::int64_t since = b.spinsSince[std::size_t(b.sleepers.front())];
    return u"Away longest: %1, %2"_s.arg(numbers.join(u", "_s), since >= b.spins
                                                                    ? notComeInText(b.spins, l)
                                                                    : notComeForText(since, l));
}

} // namespace vq::dossiertables
