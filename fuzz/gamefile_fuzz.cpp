// libFuzzer target: any bytes as a game file, written to a file and opened.
//   - reading ends (no crash, no hang) with a game or with a problem that
//     has a reason, never both;
//   - a game read holds only spins a game can have: pockets of its wheel, finite
//     balances within the fields' limit, controls and decision as the file
//     packs them;
//   - saved again and read back, it is the same game, details and all;
//   - the summary and the numbers alone end too; where the whole game reads,
//     they agree with it (the same count, the same numbers, the same details).

#include "bankroll/numericvalue.h"
#include "storage/gamefile.h"
#include "storage/gameheader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir* g_dir = nullptr;

[[noreturn]] void broken(const char* rule) {
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

std::vector<vq::RecordedSpin> spinsOf(const vq::Game& g) {
    std::vector<vq::RecordedSpin> spins;
    g.forEachSpin(0, [&spins](const vq::RecordedSpin& s) { spins.push_back(s); });
    return spins;
}

void removeAll(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1StringView(suffix));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt SQL loads its driver through the application.
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    g_dir = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = g_dir->filePath(QStringLiteral("input.velquard"));
    removeAll(path); // nothing of the last input may be taken for part of this one
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            broken("cannot write the input");
    }
    vq::Game game;
    vq::GameHeader header;
    const vq::FileProblem p = vq::GameFile::read(path, game, header);
    vq::GameHeader summary;
    qint64 count = 0;
    const vq::FileProblem summaryProblem = vq::GameFile::readSummary(path, summary, count);
    std::vector<std::uint8_t> numbers;
    vq::GameHeader numbersHeader;
    const vq::FileProblem numbersProblem = vq::GameFile::readNumbers(path, numbers, numbersHeader);
    if ((summaryProblem && summaryProblem.reason.isEmpty()) ||
        (numbersProblem && numbersProblem.reason.isEmpty()))
        broken("a problem without a reason");
    for (std::uint8_t n : numbers)
        if (!numbersHeader.wheel.isPocket(n))
            broken("a number no spin can have");
    if (p) {
        if (p.reason.isEmpty())
            broken("a problem without a reason");
        return 0;
    }
    const std::vector<vq::RecordedSpin> spins = spinsOf(game);
    for (const vq::RecordedSpin& s : spins)
        if (!game.wheel().isPocket(s.number) || !std::isfinite(s.balance) ||
            std::abs(s.balance) > vq::MaxMagnitude || int(s.result) > 2 || int(s.pendingBefore) > 2)
            broken("a spin no game can have");
    if (int(game.pendingResult()) > 2 || !std::isfinite(game.controls().startBalance))
        broken("a game row no game can have");
    if (header.details.casino.size() > vq::GameDetails::MaxName ||
        header.details.table.size() > vq::GameDetails::MaxName ||
        header.details.wheel.size() > vq::GameDetails::MaxName ||
        header.details.notes.size() > vq::GameDetails::MaxNotes ||
        !(header.details.tidied() == header.details))
        broken("details longer than a detail can be");
    if (summaryProblem || numbersProblem || count != qint64(spins.size()) ||
        !(summary.details == header.details) || !(summary.wheel == header.wheel) ||
        numbers.size() != spins.size())
        broken("the summary or the numbers disagree with the game");
    for (std::size_t i = 0; i < spins.size(); ++i)
        if (numbers[i] != spins[i].number)
            broken("the numbers disagree with the game");

    const QString again = g_dir->filePath(QStringLiteral("again.velquard"));
    removeAll(again);
    if (vq::GameFile::create(again, header, spins))
        broken("a game read cannot be saved again");
    vq::Game back;
    vq::GameHeader backHeader;
    if (vq::GameFile::read(again, back, backHeader))
        broken("a game saved again cannot be read");
    if (spinsOf(back) != spins || !(back.controls() == game.controls()) ||
        !(backHeader.details == header.details) ||
        !(back.controlsBeforeLock() == game.controlsBeforeLock()) ||
        back.pendingResult() != game.pendingResult() || !(back.wheel() == game.wheel()))
        broken("a game saved again and read back is another game");
    return 0;
}
