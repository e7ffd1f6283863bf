#pragma once
// A program without its windows, for the tests of a room and of the shell:
// a clock the test moves, settings of the test's own (never the player's),
// and the program's dialogs answered from a script.

#include "program/clock.h"
#include "program/program.h"
#include "program/settings.h"
#include "support/dialogs.h"
#include "tracking/game.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace vq::test {

class FakeClock final : public GameClock {
public:
    explicit FakeClock(const QDateTime& at = {})
        : start(at.isValid() ? at : QDateTime(QDate(2026, 3, 28), QTime(21, 0, 0))) {}
    QDateTime start;
    qint64 elapsed = 0;
    QDateTime now() const override { return start.addMSecs(elapsed); }
    qint64 elapsedMs() const override { return elapsed; }
};

// Settings of the test's own (the recent games, the last folder), never the
// player's: in `path`, or a fresh file when none is given.
inline std::unique_ptr<QSettings> testSettings(const QString& path) {
    QStandardPaths::setTestModeEnabled(true); // and anything else stays apart too
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// `start`: when the program starts (its game begins), if not the clock's
// default; `settings`: the file of what the program remembers, as another
// program's run left it; by default one of its own.
struct TestProgram {
    FakeClock clock;
    FakeDialogs dialogs;
    QTemporaryDir settingsFolder;
    Program program{clock};
    Game& game = program.game();

    explicit TestProgram(const QDateTime& start = {}, const QString& settings = {})
        : clock(start) {
        program.settings().setStore(testSettings(
            settings.isEmpty() ? settingsFolder.filePath(QStringLiteral("velquard.conf")) : settings));
        program.setDialogs(&dialogs);
    }
};

} // namespace vq::test
