// The plain core alone: the cost of one spin after a history of N spins,
// through the game's own road of a spin, with the win/loss record on, at a
// single-zero (wheel 0) or a double-zero table (wheel 1):
//   BM_CoreSpin/<history>/<wheel>

#include "tracking/game.h"
#include "tracking/spinquestions.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The won? question answered at once; the balance comes from the field.
class Answers final : public vq::SpinQuestions {
public:
    std::optional<QString> askBalance(const QString&) override { return std::nullopt; }
    void balanceNotValid() override {}
    bool askWon() override { return m_won = !m_won; }

private:
    bool m_won = false;
};

} // namespace

static void BM_CoreSpin(benchmark::State& state) {
    const auto history = static_cast<std::size_t>(state.range(0));
    vq::Game game(
        vq::Wheel(state.range(1) == 0 ? vq::WheelKind::SingleZero : vq::WheelKind::DoubleZero));
    Answers answers;
    game.reserve(history + 1'000'000);
    game.setWinLossOption(true);
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> number(0, game.wheel().pocketCount() - 1);
    vq::SpinInput input;
    input.currentBalance = 100.0;
    for (std::size_t i = 0; i < history; ++i) {
        input.number = number(rng);
        game.spin(input, answers);
    }
    for (auto _ : state) {
        input.number = number(rng);
        game.spin(input, answers);
        benchmark::DoNotOptimize(game.currentTurn());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoreSpin)->ArgsProduct({{1000, 100000, 1000000}, {0, 1}});

BENCHMARK_MAIN();
