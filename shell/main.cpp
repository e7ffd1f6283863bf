#include "program/clock.h"
#include "program/program.h"
#include "shell/chartloader.h"
#include "shell/commandline.h"
#include "shell/interaction.h"
#include "shell/programwindows.h"
#include "shell/rooms.h"
#include "shell/roomwindows.h"
#include "shell/termination.h"
#include "shell/tform2.h"
#include "skin/fonts.h"
#include "skin/titlebar.h"
#include "storage/gamesession.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// With VELQUARD_EXIT_AFTER_FIRST_PAINT=1 the program prints "painted" once the
// main window has been painted for the first time (with a game given, for the
// first time once the game shows), and ends: the start-up benchmarks time this.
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
    // Help and version are printed before the application starts, so they
    // need no display; Qt's own options may still be among the arguments.
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    if (const vq::CommandLine early = vq::readCommandLine(given);
        early.action == vq::CommandLine::Action::Help ||
        early.action == vq::CommandLine::Action::Version) {
        std::fputs(early.text.toLocal8Bit().constData(), stdout);
        return early.exitCode();
    }

    vq::startFontWarmUp(); // beside the application's own start
    QApplication app(argc, argv);
    // Without Qt's own options now; an option the program does not know is
    // an error of the command line, before any window shows.
    const vq::CommandLine line = vq::readCommandLine(QApplication::arguments());
    if (line.action != vq::CommandLine::Action::Run) {
        std::fputs(line.text.toLocal8Bit().constData(),
                   line.action == vq::CommandLine::Action::Error ? stderr : stdout);
        return line.exitCode();
    }
    QApplication::setApplicationName(QStringLiteral("velquard"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velquard"));
    QApplication::setWindowIcon(vq::programIcon());
    vq::quitOnTerminationSignals();

    vq::SystemClock clock;
    vq::Program program(clock);
    vq::addRooms(program);
    // A game without a file is kept in Velquard's own data folder, never
    // beside the player's files, until it is saved or left.
    program.session().setRecoveryFolder(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/recovery"_s);
    vq::DialogQuestions questions;
    vq::PluginCharts charts;
    TForm2::setBuildChartsLate(true); // the window shows first, its charts a moment later
    vq::ProgramWindows windows(program, questions, charts);
    TForm2& form2 = windows.mainWindow();
    questions.setParent(&form2);
    // Timed from the start: the first paint of the window, or with a game
    // given, the first paint once the game shows.
    ExitAfterFirstPaint exitAfterPaint;
    const bool timed = qEnvironmentVariableIntValue("VELQUARD_EXIT_AFTER_FIRST_PAINT") == 1;
    if (timed && line.file.isEmpty())
        form2.installEventFilter(&exitAfterPaint);
    form2.show();
    windows.rooms().restore();
    // `velquard game.velquard` (the desktop passes a game file so): the game
    // opens once the window is up; a file that cannot be opened gives its
    // message, and the program starts with an empty game.
    if (!line.file.isEmpty())
        QTimer::singleShot(0, &form2, [&form2, &program, &exitAfterPaint, timed, path = line.file] {
            program.openGameAtStart(path);
            if (timed) {
                form2.installEventFilter(&exitAfterPaint);
                form2.update();
            }
        });
    return QApplication::exec();
}
