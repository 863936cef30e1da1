// "%10.3e" against the shortest std::to_chars of the same doubles.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "mesh/text/NumberText.h"

namespace {

// Coordinates as sections hold them: a few decimals, metres to kilometres, both signs.
std::vector<double> Coordinates() {
  std::mt19937_64 random(42);
  std::uniform_int_distribution<int> millimetres(-2'000'000, 2'000'000);
  std::vector<double> values(4096);
  for (double& value : values) value = millimetres(random) / 1000.0;
  return values;
}

void ScientificText(benchmark::State& state) {
  const std::vector<double> values = Coordinates();
  char text[10];
  std::size_t i = 0;
  for (auto _ : state) {
    const char* end = section3d::WriteScientific(text, values[i++ % values.size()]);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ScientificText);

void ShortestToChars(benchmark::State& state) {
  const std::vector<double> values = Coordinates();
  char buffer[32];
  std::size_t i = 0;
  for (auto _ : state) {
    auto end = std::to_chars(buffer, buffer + sizeof buffer, values[i++ % values.size()]).ptr;
    benchmark::DoNotOptimize(end);
  }
}
BENCHMARK(ShortestToChars);

}  // namespace
