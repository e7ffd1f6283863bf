#include "maps/tform3.h"
#include "shell/interaction.h"
#include "shell/tform2.h"
#include "shell/titlebar.h"
#include "tracking/game.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velquard"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velquard"));
    QApplication::setWindowIcon(vq::programIcon());

    vq::Game game;
    vq::DialogQuestions questions;
    vq::SystemClock clock;
    TForm2 form2(game, questions, clock);
    TForm3 form3(game, &form2);
    form3.setWindowFlag(Qt::Window);
    form2.setMapsWindow(&form3);
    form2.show();
    return QApplication::exec();
}
