// The one entry point of the benchmark binary; every bench/*.cpp file only registers benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
