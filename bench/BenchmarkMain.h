// The main of each benchmark program: the offscreen platform unless one is
// chosen, the application object the Qt code under measure needs, then
// Google Benchmark's run with its command-line flags.
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

inline int runBenchmarks(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
