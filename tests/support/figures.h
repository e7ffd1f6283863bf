#pragma once
// Every figure the two windows show of a game, as "what: value" lines, so
// that two programs can be compared figure by figure: the turn, the number
// display and field, the pressed button, every tally bar with its mark and
// legend, the differences with their extremes and colours, the meters, the
// table captions, the "Bet" bars, the win/loss counters, the balance fields
// and the bankroll controls, the maps grids' rows (the newest in full) and the money line
// with its marks; and the decision waiting for the next spin.

#include "support/fakes.h"

#include "maps/views/historygrid.h"
#include "tracking/views/meter.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace vq::test {

inline QStringList figures(TForm2& f, TForm3& maps) {
    using namespace Qt::StringLiterals;
    QStringList out;
    auto add = [&out](const QString& what, const auto& value) {
        if constexpr (std::is_convertible_v<decltype(value), QString>)
            out << what + u": "_s + value;
        else
            out << what + u": "_s + QString::number(value);
    };
    const Game& g = f.game();
    add(u"turn label"_s, f.CurrTurnLabel->text());
    add(u"number display"_s, f.RzLabel14->text());
    add(u"number field"_s, f.RzNumericEdit3->text());
    const int pockets = g.wheel().pocketCount();
    int pressed = -1;
    for (int n = 0; n < pockets; ++n)
        if (f.numberButton(n)->isChecked())
            pressed = n;
    add(u"pressed"_s, pressed);
    add(u"pending"_s, int(g.pendingResult()));
    for (QWidget* w : f.charts()) {
        TallyChart* c = tally(w);
        for (int b = 0; b < c->barCount(); ++b)
            add(c->title() + u" bar "_s + QString::number(b),
                QString::number(c->barValue(b)) + u" | "_s + c->markText(b) + u" | "_s +
                    c->legendText(b));
    }
    for (std::size_t i = 0; i < 3; ++i) {
        add(u"difference %1"_s.arg(i), f.differenceLabels[i]->text());
        for (FitLabel* l : {f.minLabels[i], f.maxLabels[i]})
            add(l->objectName(),
                l->text() + u" "_s + l->palette().color(QPalette::WindowText).name());
    }
    for (Meter* m : f.meters)
        add(m->objectName(), m->value());
    for (int n = 0; n < pockets; ++n) {
        add(u"caption %1"_s.arg(n), f.numberButton(n)->text());
        add(u"bet bar %1"_s.arg(n), bets(f)->barHeight(n));
    }
    add(u"start balance"_s, f.RzNumericEdit1->reading().value);
    add(u"current balance"_s, f.RzNumericEdit2->reading().value);
    add(u"wins"_s, f.Label4->text());
    add(u"losses"_s, f.Label5->text());
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.StartBalCheckBox, f.RzNumericEdit1, f.CurrBalCheckBox, f.RzNumericEdit2,
             f.WLCheckbox, f.RzButton1, f.RzButton2}) {
        const auto* box = qobject_cast<QCheckBox*>(w);
        add(w->objectName(), QString::number(w->isEnabled()) +
                                 (box ? u" checked "_s + QString::number(box->isChecked())
                                      : QString()));
    }
    for (HistoryGrid* grid :
         {maps.ColGrid, maps.DGrid, maps.BRGrid, maps.EOGrid, maps.BSGrid, maps.WLGrid}) {
        add(grid->objectName() + u" rows"_s, qulonglong(grid->rowCount()));
        for (std::size_t row = 1; row <= std::min<std::size_t>(grid->rowCount(), 3); ++row)
            for (int c = 0; c < grid->columnCount(); ++c) {
                const HistoryCell cell = grid->cellAt(row, c);
                add(grid->objectName() + u" %1/%2"_s.arg(row).arg(c),
                    (cell.colour.isValid() ? cell.colour.name() : u"-"_s) + u" "_s + cell.text);
            }
    }
    MoneySeries* line = money(f);
    add(u"money points"_s, line->count());
    for (qsizetype i = 0; i < line->count(); ++i)
        add(u"money %1"_s.arg(i), u"%1 %2"_s.arg(line->at(i).x()).arg(line->at(i).y(), 0, 'g', 17));
    add(u"money marks"_s, line->markCount());
    for (int i = 0; i < line->markCount(); ++i)
        add(u"money mark %1"_s.arg(i), line->markText(i));
    return out;
}

} // namespace vq::test
