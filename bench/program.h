#pragma once
// What the whole-program benchmarks share: a program as main() builds it
// (the main window and the maps window, the charts linked in, questions never
// asked), a player's spin, and the timing of an action in interleaved rounds.
//
// Rounds: each round times a few actions of each program in turn, so that a
// slow spell of the machine (it is shared) falls on every program alike
// rather than on whichever ran then. Before its timed actions in a round a
// program shows its windows and does one untimed action, which builds what
// the windows build lazily and catches up what they skipped while hidden.

#include "bankroll/views/numericedit.h"
#include "charts/chartfactory.h"
#include "maps/views/tform3.h"
#include "program/clock.h"
#include "program/program.h"
#include "program/settings.h"
#include "shell/chartloader.h"
#include "shell/interaction.h"
#include "shell/programwindows.h"
#include "shell/rooms.h"
#include "shell/tform2.h"
#include "tracking/game.h"
#include "tracking/views/speedbutton.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QSettings>
#include <QTemporaryDir>

#include "bench/harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace vq::bench {

// The charts linked into the benchmark.
class LinkedCharts final : public ChartSource {
public:
    ChartPlugin* charts(QString*) override { return &m_factory; }

private:
    ChartFactory m_factory;
};

// Never asked: the spins give their balance through the current-balance
// field, and the win/loss record stays off.
class NoQuestions final : public SpinQuestions {
public:
    std::optional<QString> askBalance(const QString&) override { return {}; }
    void balanceNotValid() override {}
    bool askWon() override { return false; }
};

inline void settle() {
    // A chart's scene reports its changes on the next turn of the event loop,
    // and its view asks for the repaint on the one after.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct Program {
    NoQuestions questions;
    SystemClock clock;
    LinkedCharts charts;
    vq::Program program{clock};
    Game& game = program.game();
    std::unique_ptr<ProgramWindows> windows;
    TForm2* form2 = nullptr;
    std::unique_ptr<TForm3> form3;
    std::mt19937 rng{1};
    std::uniform_int_distribution<int> number{0, vq::Wheel().pocketCount() - 1};
    std::normal_distribution<double> stake{0.0, 25.0};
    double balance = 1000;
    QTemporaryDir settingsFolder; // the games it saves are not the player's recent ones

    // `wheel`: the table the game is played at, set as the player sets it
    // before the first spin.
    explicit Program(vq::Wheel wheel = vq::Wheel()) {
        program.settings().setStore(std::make_unique<QSettings>(
            settingsFolder.filePath(QStringLiteral("velquard.conf")), QSettings::IniFormat));
        addRooms(program);
        windows = std::make_unique<ProgramWindows>(program, questions, charts);
        form2 = &windows->mainWindow();
        form3 = std::make_unique<TForm3>(game);
        form2->setMapsWindow(form3.get());
        program.session().setWheel(wheel);
        number = std::uniform_int_distribution<int>{0, wheel.pocketCount() - 1};
    }
    virtual ~Program() {
        form2->setMapsWindow(nullptr);
        form3.reset();
        windows.reset();
    }

    // One spin as the player records it: the balance typed, then the number.
    void spin() {
        balance += stake(rng);
        form2->RzNumericEdit2->setValue(balance);
        const int n = number(rng);
        form2->ButtonBet(n, form2->numberButton(n));
    }
    // Spins with the windows hidden, up to a game of `spins`.
    void grow(std::size_t spins) {
        game.reserve(spins + 10'000);
        while (game.spinCount() < spins)
            spin();
    }

    // Every window on screen, the main window in its full view, the money
    // history over the charts or not.
    virtual void showAll(bool money = false) {
        if (form2->CompactView1->isChecked())
            form2->CompactView1->trigger();
        form2->show();
        form3->show();
        if (money == form2->RzPanel1->isHidden())
            form2->SpeedButton37Click();
        settle();
    }
    virtual void hideAll() {
        form2->hide();
        form3->hide();
        settle();
    }
};

// The milliseconds of `perProgram` actions of each program, timed in rounds,
// everything they changed painted before the clock stops.
inline std::vector<std::vector<double>> timeInRounds(
    const std::vector<Program*>& programs, std::size_t perProgram,
    const std::function<void(Program&)>& show, const std::function<void(Program&)>& act) {
    std::vector<std::vector<double>> samples(programs.size());
    const std::size_t rounds = std::min<std::size_t>(10, perProgram);
    const std::size_t perRound = (perProgram + rounds - 1) / rounds;
    for (std::size_t r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Program& p = *programs[i];
            show(p);
            act(p);
            settle();
            for (std::size_t k = 0; k < perRound && samples[i].size() < perProgram; ++k) {
                const auto start = std::chrono::steady_clock::now();
                act(p);
                settle();
                samples[i].push_back(secondsSince(start) * 1e3);
            }
            p.hideAll();
        }
    return samples;
}

// The samples of one program as the benchmark's iterations, with their
// median and 99th percentile as counters.
inline void report(benchmark::State& state, const std::vector<double>& milliseconds) {
    std::size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(milliseconds[i++ % milliseconds.size()] / 1e3);
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
}

} // namespace vq::bench
