#pragma once
// What every benchmark program shares, with or without windows: the flag
// --smoke (a short run, for the test suite), running what was registered,
// and the percentiles and seconds the counters report.

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

namespace vq::bench {

inline double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = std::size_t(p * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The benchmark's own flag --smoke (short histories, few timings) taken out
// of the arguments; the rest go to Google Benchmark. Without a display named,
// the benchmarks run on the offscreen platform.
inline bool takeSmoke(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bool smoke = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--smoke")
            smoke = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return smoke;
}

// Runs the benchmarks registered so far with the command line's options;
// false when an option is not one of Google Benchmark's.
inline bool runRegistered(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

} // namespace vq::bench
