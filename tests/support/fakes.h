#pragma once
// Test doubles for the windows: a clock the test moves, the charts linked in,
// a whole program as main() builds it, and a player's steps.

#include "bankroll/views/numericedit.h"
#include "charts/betchart.h"
#include "charts/chartfactory.h"
#include "charts/moneyseries.h"
#include "charts/overlaychart.h"
#include "charts/tallychart.h"
#include "maps/views/tform3.h"
#include "shell/chartloader.h"
#include "shell/interaction.h"
#include "shell/programwindows.h"
#include "shell/roomwindows.h"
#include "shell/rooms.h"
#include "shell/tform2.h"
#include "support/program.h"
#include "support/questions.h"
#include "tracking/game.h"
#include "tracking/views/diagrampanel.h"
#include "tracking/views/fitlabel.h"
#include "tracking/views/speedbutton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>

namespace vq::test {

// The charts linked into the test, or none with a reason (`why` set).
class LinkedCharts final : public ChartSource {
public:
    QString why;
    ChartPlugin* charts(QString* reason) override {
        if (why.isEmpty())
            return &m_factory;
        *reason = why;
        return nullptr;
    }

private:
    ChartFactory m_factory;
};

// What the window's charts are, for the tests that read them.
inline TallyChart* tally(QWidget* chart) { return qobject_cast<TallyChart*>(chart); }
inline OverlayChart* overlay(TForm2& form) { return qobject_cast<OverlayChart*>(form.Chart1); }
inline MoneySeries* money(TForm2& form) { return dynamic_cast<MoneySeries*>(form.Series2); }
inline BetChart* bets(TForm2& form) { return dynamic_cast<BetChart*>(form.DiagPanel->Series3); }

// A whole program as main() builds it, with the test doubles plugged in.
struct App {
    FakeClock clock;
    FakeQuestions questions;
    LinkedCharts charts;
    FakeDialogs files;
    QTemporaryDir settingsFolder;
    Program program{clock};
    Game& game = program.game();
    std::unique_ptr<ProgramWindows> windows;
    TForm2* form2 = nullptr; // the windows' main window
    std::unique_ptr<TForm3> form3;

    // `settings`: the file of what the program remembers, as another
    // program's run left it; by default one of its own.
    explicit App(const QString& noChartsBecause = {}, const QString& settings = {}) {
        charts.why = noChartsBecause;
        program.settings().setStore(testSettings(
            settings.isEmpty() ? settingsFolder.filePath(QStringLiteral("velquard.conf")) : settings));
        addRooms(program);
        windows = std::make_unique<ProgramWindows>(program, questions, charts);
        program.setDialogs(&files);
        form2 = &windows->mainWindow();
        form3 = std::make_unique<TForm3>(game);
        form2->setMapsWindow(form3.get());
    }
    ~App() {
        form2->setMapsWindow(nullptr);
        form3.reset();
        windows.reset();
    }

    // The window of the room `id` (a window beside the main window) once made.
    template <typename Window> Window* room(const QString& id) const {
        return qobject_cast<Window*>(windows->rooms().window(id));
    }
};

// Plays steps on the main window the way a player does, with clicks and keys:
//   "start", "current", "wl"          click the start-balance, current-balance or
//                                     win/loss option box
//   "win", "loose"                    click WIN or LOOSE
//   "spin:N"                          click number N on the table
//   "balance:T", "cur:T", "typed:T"   type T over the whole text of the start
//                                     balance, current balance or number field
//                                     ("typed:" empties it), then press Enter
// The field takes the focus first; a disabled one cannot, so typing into it
// does nothing.
inline void play(TForm2& form, const QStringList& steps) {
    for (const QString& step : steps) {
        const QString arg = step.section(u':', 1);
        NumericEdit* field = nullptr;
        if (step == u"start")
            QTest::mouseClick(form.StartBalCheckBox, Qt::LeftButton);
        else if (step == u"current")
            QTest::mouseClick(form.CurrBalCheckBox, Qt::LeftButton);
        else if (step == u"wl")
            QTest::mouseClick(form.WLCheckbox, Qt::LeftButton);
        else if (step == u"win")
            QTest::mouseClick(form.RzButton1, Qt::LeftButton);
        else if (step == u"loose")
            QTest::mouseClick(form.RzButton2, Qt::LeftButton);
        else if (step.startsWith(u"spin:"))
            QTest::mouseClick(form.numberButton(arg.toInt()), Qt::LeftButton);
        else if (step.startsWith(u"balance:"))
            field = form.RzNumericEdit1;
        else if (step.startsWith(u"cur:"))
            field = form.RzNumericEdit2;
        else if (step.startsWith(u"typed:"))
            field = form.RzNumericEdit3;
        else
            qFatal("unknown step %s", qPrintable(step));
        if (!field || !field->isEnabled())
            continue;
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        if (arg.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, arg);
        QTest::keyClick(field, Qt::Key_Return);
    }
}

} // namespace vq::test
