// The program the kill test kills: it records random spins into a game file
// through the real writer, holding the file's lock, as fast as a player never could, and after each
// spin prints the spin with the moment it was recorded:
//   <count> <number> <balance> <result> <steady clock, ns>
// Now and then it imports a few spins at once. It never ends by itself.
//   gamewriter_child <file> <seed>
//   gamewriter_child --recovery <folder> <seed>   the game has no file: its
//                                                  session keeps it in <folder>

#include "storage/gamefilelock.h"
#include "storage/gamesession.h"
#include "storage/gamewriter.h"
#include "tracking/game.h"
#include "tracking/spinquestions.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

class RandomAnswers final : public vq::SpinQuestions {
public:
    explicit RandomAnswers(std::mt19937_64& rng) : m_rng(rng) {}
    std::optional<QString> askBalance(const QString&) override { return {}; }
    void balanceNotValid() override {}
    bool askWon() override { return m_rng() % 2; }

private:
    std::mt19937_64& m_rng;
};

void print(const vq::Game& game, std::size_t from) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    std::size_t count = from;
    game.forEachSpin(from, [&](const vq::RecordedSpin& s) {
        std::printf("%zu %d %.17g %d %lld\n", ++count, s.number, s.balance, int(s.result),
                    static_cast<long long>(ns));
    });
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool recovery = args.size() == 4 && args[1] == QStringLiteral("--recovery");
    if (recovery)
        args.removeAt(1);
    if (args.size() != 3)
        return 2;
    std::mt19937_64 rng(args[2].toULongLong());
    RandomAnswers answers(rng);
    vq::Game game;
    game.setWinLossOption(true);
    vq::GameSession session(game, QDateTime::currentDateTime());
    std::shared_ptr<vq::GameFileLock> lock;
    std::unique_ptr<vq::GameWriter> writer;
    if (recovery) {
        session.setRecoveryFolder(args[1]);
    } else {
        vq::FileProblem held; // the file is this program's, as in Velquard
        lock = vq::GameFileLock::take(args[1], held);
        if (held || !lock)
            return 1;
        writer = vq::GameWriter::saveAs(game, args[1], QDateTime::currentDateTimeUtc());
        writer->flush(); // the file is there before the first spin
        if (writer->problem())
            return 1;
    }
    for (;;) {
        const std::size_t before = game.spinCount();
        if (rng() % 100 == 0) {
            std::vector<vq::RecordedSpin> spins(rng() % 40 + 1);
            for (vq::RecordedSpin& s : spins) {
                s.number = int(rng() % 37);
                s.balance = double(std::int64_t(rng() % 200000) - 50000) / 100;
                s.result = vq::PendingResult(rng() % 3);
            }
            game.importSpins(spins);
        } else {
            vq::SpinInput in;
            in.number = int(rng() % 37);
            in.currentBalance = double(std::int64_t(rng() % 200000) - 50000) / 100;
            in.clicked = true;
            game.spin(in, answers);
        }
        print(game, before);
        QCoreApplication::processEvents(); // as the program's event loop would
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2000));
    }
}
