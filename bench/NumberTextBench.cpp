// "%10.3e" against the shortest std::to_chars of the same doubles, and the reading of
// real-number texts: coordinates as sections hold them, long texts and a million digits.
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

// Texts read one after another, as the plane-data reader reads a section's fields.
void ReadTexts(benchmark::State& state, const std::vector<std::string>& texts) {
  std::size_t i = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const std::string& text = texts[i++ % texts.size()];
    bytes += static_cast<std::int64_t>(text.size());
    double value = section3d::ParseRealText(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(bytes);
}

void CoordinateTexts(benchmark::State& state) {
  std::vector<std::string> texts;
  char buffer[32];
  for (double value : Coordinates()) {
    texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  }
  ReadTexts(state, texts);
}
BENCHMARK(CoordinateTexts);

// Beyond 19 digits: the exact route over big integers.
void LongTexts(benchmark::State& state) {
  ReadTexts(state, {"1.0000000000000001110765125711399292640635394491255283355712890625",
                    "35012.34500000000000000000001", "2.2250738585072011e-308"});
}
BENCHMARK(LongTexts);

// A million digits: the time grows with the text, not with its square.
void MillionDigitText(benchmark::State& state) {
  ReadTexts(state, {std::string("0.") + std::string(1'000'000, '9')});
}
BENCHMARK(MillionDigitText)->Unit(benchmark::kMillisecond);

}  // namespace
