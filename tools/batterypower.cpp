// How often the dossier's verdict (its whole battery, with Holm's
// correction) finds one pocket coming 1 in 30 on a single-zero wheel, by
// seeded simulation: pools of games of 500 spins, one pocket (17) at 1 in
// 30, the other 36 sharing the rest. Prints the share of pools the verdict
// flags at each size (and, beside it, the chi-square test alone at 1 %),
// then where a straight line through them reaches 80 %, to 50 spins. Its
// output is the table in dossier/batterypower.h (with "double", the
// double-zero table there).
//
//   tools/batterypower [pools per size] [simulated wheels of the best arc]
//                      [single | double] [fair]
//
// "double" spins a double-zero wheel (38 pockets, the pocket at 1 in 30
// and the other 37 sharing the rest); "fair" spins a fair wheel instead,
// and the shares are then the verdict's false alarms, which Holm's
// correction keeps at or below 1 % at every size.
//
// The best arc's p-value comes from fewer simulated wheels than the
// dossier's 20,000 (2,000 unless told), which keeps a run to minutes; its
// smallest p-value, 1/2,001, still passes Holm's 1 % among seven tests.
//
// Each pool is drawn from its own seed (size and index), so a run gives the
// same table every time. 3,000 pools a size keep a share near 80 % within
// about ±1.5 percentage points (two standard errors).

#include "dossier/battery.h"
#include "dossier/pool.h"
#include "dossier/wheelsampler.h"

#include <QCoreApplication>
#include <QStringList>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t GameSpins = 500;
constexpr int Biased = 17;

vq::Pool biasedPool(std::uint64_t seed, std::int64_t spins, double chance, vq::Wheel wheel) {
    const int k = wheel.pocketCount();
    const double other = (1 - chance) / (k - 1);
    vq::WheelSampler s(seed, wheel);
    vq::Pool pool(wheel);
    for (std::int64_t done = 0; done < spins;) {
        const std::int64_t n = std::min(GameSpins, spins - done);
        std::vector<std::uint8_t> game(static_cast<std::size_t>(n));
        for (auto& g : game) {
            double u = s.uniform();
            int p = 0;
            for (; p < k - 1; ++p) {
                const double c = p == Biased ? chance : other;
                if (u < c)
                    break;
                u -= c;
            }
            g = std::uint8_t(p);
        }
        pool.addGame(std::span<const std::uint8_t>(game));
        done += n;
    }
    return pool;
}

struct Share {
    double verdict = 0;   // flagged by the verdict (Holm over the battery)
    double chiSquare = 0; // the chi-square test alone below the level
};

// How often `pools` pools of `spins` spins are flagged.
Share flaggedShare(std::int64_t spins, int pools, int simulations, vq::Wheel wheel, double chance) {
    std::atomic<int> next{0}, flagged{0}, chiSquare{0};
    auto work = [&] {
        for (int i; (i = next++) < pools;) {
            const vq::Pool pool =
                biasedPool(std::uint64_t(spins) * 100003 + std::uint64_t(i), spins, chance, wheel);
            vq::BatteryOptions o;
            o.simulations = simulations;
            o.seed = 1000 + std::uint64_t(i);
            const vq::Battery b = vq::runBattery(pool, o);
            flagged += b.flagged;
            chiSquare += b.chiSquare.pValue < o.level;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back(work);
    work();
    for (auto& t : threads)
        t.join();
    return {double(flagged) / pools, double(chiSquare) / pools};
}

// Where a rising line through the points first reaches `level`, to 50 spins.
std::int64_t crossing(const std::vector<std::pair<std::int64_t, double>>& points, double level) {
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].second >= level) {
            const auto [x0, y0] = points[i - 1];
            const auto [x1, y1] = points[i];
            const double x = double(x0) + (level - y0) / (y1 - y0) * double(x1 - x0);
            return std::int64_t(std::ceil(x / 50)) * 50;
        }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int pools = args.size() > 1 ? args[1].toInt() : 3000;
    const int simulations = args.size() > 2 ? args[2].toInt() : 2000;
    const vq::Wheel wheel(args.contains(QStringLiteral("double")) ? vq::WheelKind::DoubleZero
                                                                  : vq::WheelKind::SingleZero);
    const bool fair = args.contains(QStringLiteral("fair"));
    const double chance = fair ? 1.0 / wheel.pocketCount() : 1.0 / 30;
    std::printf("pools per size %d, best-arc simulations %d, %s, %s\n", pools, simulations,
                qPrintable(vq::Wheel::kindName(wheel.kind())),
                fair ? "fair" : "one pocket at 1 in 30");
    std::vector<std::pair<std::int64_t, double>> verdict, chiSquare;
    for (std::int64_t spins :
         {1000, 2000, 5000, 10000, 12500, 15000, 16000, 17000, 18000, 20000, 22500, 25000, 30000}) {
        const Share s = flaggedShare(spins, pools, simulations, wheel, chance);
        verdict.emplace_back(spins, s.verdict);
        chiSquare.emplace_back(spins, s.chiSquare);
        std::printf("{%lld, %.4f}, // chi-square alone %.4f\n", static_cast<long long>(spins),
                    s.verdict, s.chiSquare);
        std::fflush(stdout);
    }
    if (fair)
        return 0;
    std::printf("verdict 80 %% from about %lld spins; chi-square alone from about %lld\n",
                static_cast<long long>(crossing(verdict, 0.8)),
                static_cast<long long>(crossing(chiSquare, 0.8)));
    return 0;
}
