// The entry of the benchmark programs that need a widget application (real
// players, painters, windows): the offscreen platform unless the environment
// names one, then the registered benchmarks. Such a program ends with
//   int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
// where the others end with BENCHMARK_MAIN().
#pragma once
#include <QApplication>
#include <benchmark/benchmark.h>

inline int RunWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
