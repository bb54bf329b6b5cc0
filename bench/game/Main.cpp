#include <benchmark/benchmark.h>

// The one entry point of bench_game; each benchmark file only registers benchmarks.
BENCHMARK_MAIN();
