#include "maps/views/tform3.h"
#include "shell/chartloader.h"
#include "shell/interaction.h"
#include "skin/fonts.h"
#include "skin/titlebar.h"
#include "shell/termination.h"
#include "shell/tform2.h"
#include "tracking/game.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// With VELQUARD_EXIT_AFTER_FIRST_PAINT=1 the program prints "painted" once the
// main window has been painted for the first time, and ends: the start-up
// benchmark times this.
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // After the paint event has gone through the whole window.
            QTimer::singleShot(0, qApp, [] {
                std::puts("painted");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char* argv[]) {
    vq::startFontWarmUp(); // beside the application's own start
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velquard"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velquard"));
    QApplication::setWindowIcon(vq::programIcon());
    vq::quitOnTerminationSignals();

    vq::Game game;
    vq::DialogQuestions questions;
    vq::SystemClock clock;
    vq::PluginCharts charts;
    TForm2::buildChartsLate = true; // the window shows first, its charts a moment later
    TForm2 form2(game, questions, clock, charts);
    questions.setParent(&form2);
    // A game without a file is kept in Velquard's own data folder, never
    // beside the player's files, until it is saved or left.
    form2.session().setRecoveryFolder(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/recovery"_s);
    // The maps window, hidden at start, is made when first asked for.
    form2.setMapsWindowMaker([&game, &form2] { return new TForm3(game, &form2); });
    ExitAfterFirstPaint exitAfterPaint;
    if (qEnvironmentVariableIntValue("VELQUARD_EXIT_AFTER_FIRST_PAINT") == 1)
        form2.installEventFilter(&exitAfterPaint);
    form2.show();
    // `velquard game.velquard` (the desktop passes a game file so): the game
    // opens once the window is up; a file that cannot be opened gives its
    // message, and the game is a new one.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString path = arguments.at(1);
        QTimer::singleShot(0, &form2, [&form2, path] { form2.openGameFile(path); });
    }
    return QApplication::exec();
}
