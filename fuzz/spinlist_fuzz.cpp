// libFuzzer target: any bytes as a file to import.
//   - reading ends (no crash, no hang) with spins or with a problem, never
//     both: all or nothing;
//   - a problem names a line of the text (or none, for a text without spins);
//   - every spin read is a pocket of the wheel with a finite balance within the
//     fields' limit, recorded as not clicked, not asked, not locking;
//   - the spins written as CSV and read again are the same spins.

#include "bankroll/numericvalue.h"
#include "storage/spinlist.h"

#include <QBuffer>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char* rule) {
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView text(reinterpret_cast<const char*>(data), qsizetype(size));
    const vq::SpinListReading r = vq::SpinList::read(text);
    if (!r.problem.isEmpty()) {
        if (!r.spins.empty())
            broken("spins read despite a problem");
        // Lines as counted in the bytes (CR, LF and CRLF each end one);
        // UTF-16 is counted after converting.
        const bool utf16 = text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF");
        const qsizetype lines = text.count('\n') + text.count('\r') - text.count("\r\n") + 1;
        if (r.line < 0 || (!utf16 && r.line > lines))
            broken("a problem on a line the text does not have");
        return 0;
    }
    if (r.spins.empty())
        broken("neither spins nor a problem");
    for (const vq::RecordedSpin& s : r.spins)
        if (!vq::Wheel().isPocket(s.number) || !std::isfinite(s.balance) ||
            std::abs(s.balance) > vq::MaxMagnitude || s.clicked || s.asked || s.locked ||
            int(s.result) > 2)
            broken("a spin no game can have");

    vq::Game game;
    game.importSpins(r.spins);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!vq::SpinList::write(game, out))
        broken("the spins cannot be written");
    const vq::SpinListReading back = vq::SpinList::read(out.data());
    if (!back.problem.isEmpty() || back.spins.size() != r.spins.size())
        broken("the spins written cannot be read back");
    for (std::size_t i = 0; i < r.spins.size(); ++i)
        if (back.spins[i].number != r.spins[i].number ||
            back.spins[i].balance != r.spins[i].balance || back.spins[i].result != r.spins[i].result)
            broken("the spins written and read back are other spins");
    return 0;
}
