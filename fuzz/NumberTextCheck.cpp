// Any bytes as an integer text and as a real-number text, and any 64-bit real as "%10.3e".
#include <bit>
#include <cmath>
#include <cstring>
#include <variant>

#include "fuzz/CheckSupport.h"
#include "fuzz/Checks.h"
#include "fuzz/Oracles.h"
#include "mesh/text/CoordinateText.h"
#include "mesh/text/NumberText.h"
#include "mesh/texts/Messages.h"

namespace section3d::fuzzing {

namespace {

// A parse ends with its value or with the text of its failure.
template <typename Value>
using Parsed = std::variant<Value, std::string>;

template <typename Value, typename Parse>
Parsed<Value> ParseOnce(Parse parse, std::string_view text) {
  try {
    return parse(text);
  } catch (const Failure& failure) {
    return failure.Message();
  }
}

bool SameBits(const Parsed<double>& a, const Parsed<double>& b) {
  if (a.index() != b.index()) return false;
  if (const double* value = std::get_if<double>(&a)) {
    return std::bit_cast<std::uint64_t>(*value) ==
           std::bit_cast<std::uint64_t>(std::get<double>(b));
  }
  return a == b;
}

void CheckInteger(std::string_view text) {
  const auto parsed = ParseOnce<std::int32_t>(ParseIntegerText, text);
  Require(parsed == ParseOnce<std::int32_t>(ParseIntegerText, text),
          "an integer text parses the same way twice");
  const std::optional<std::int32_t> byTheRule = IntegerByTheRule(text);
  if (const std::string* failure = std::get_if<std::string>(&parsed)) {
    Require(*failure == Messages::NotAnInteger(text), "a refused integer text names itself");
    Require(!byTheRule, "only texts outside the integer rule are refused");
    return;
  }
  const std::int32_t value = std::get<std::int32_t>(parsed);
  Require(byTheRule == value, "an integer text has the value that the rule gives");
  for (int width : {7, 3}) {
    std::string formatted;
    AppendInteger(formatted, value, width);
    Require(formatted.size() >= static_cast<std::size_t>(width), "\"%7d\" and \"%3d\" fill");
    Require(formatted.size() == static_cast<std::size_t>(width) || formatted[0] != ' ',
            "a long integer text is not padded");
    Require(ParseIntegerText(formatted) == value, "a written integer reads back");
  }
}

void CheckScientific(double value) {
  char text[10];
  const std::string formatted(text, WriteScientific(text, value));
  Require(formatted == ScientificByTheRule(value), "\"%10.3e\" follows the rounding rule");
  const auto parsed = ParseOnce<double>(ParseRealText, formatted);
  if (const double* back = std::get_if<double>(&parsed)) {
    Require(std::fabs(*back - value) <= 5e-3 * std::fabs(value),
            "a written real reads back within its three digits");
  } else {
    // Only the largest values round up beyond the 64-bit range.
    Require(std::get<std::string>(parsed) == Messages::RealOverflow && std::fabs(value) > 1.795e308,
            "a written real reads back");
  }
}

// The ten columns of --precise: a blank in front, a point, and the value that they stand for,
// read by the plane-data file's own rule to the last bit of a double, within the digits they keep
// (eight or seven between one and ten million, at least two anywhere).
void CheckPrecise(double value) {
  char columns[16];
  const std::string text(columns, WritePrecise(columns, value));
  Require(text.size() == 10 && text.front() == ' ' && text.find('.') != std::string::npos,
          "a precise coordinate is ten columns with a blank in front and a point");
  const auto parsed = ParseOnce<double>(ParseRealText, text);
  if (const double* back = std::get_if<double>(&parsed)) {
    // The plane-data rule forms the value in extended precision before it stores a double,
    // which may round a tie the other way: a reader that rounds once gets PreciseValue exactly.
    const double written = PreciseValue(value);
    Require(*back == written || *back == std::nextafter(written, *back),
            "a precise coordinate reads back as its value");
    const double magnitude = std::fabs(value);
    const double share = magnitude >= 1 && magnitude < 1e7 ? 5e-7 : 5e-2;
    Require(std::fabs(*back - value) <= share * magnitude,
            "a precise coordinate reads back within its digits");
  } else {
    Require(std::get<std::string>(parsed) == Messages::RealOverflow && std::fabs(value) > 1.7e308,
            "a precise coordinate reads back");
  }
}

void CheckReal(std::string_view text) {
  const auto parsed = ParseOnce<double>(ParseRealText, text);
  Require(SameBits(parsed, ParseOnce<double>(ParseRealText, text)),
          "a real-number text parses the same way twice");
  if (const std::string* failure = std::get_if<std::string>(&parsed)) {
    if (*failure == Messages::RealOverflow) {
      Require(std::isinf(RealByTheCLibrary(text)), "only values beyond 64 bits overflow");
    } else {
      Require(*failure == Messages::NotARealNumber(text), "a refused real text names itself");
    }
    return;
  }
  const double value = std::get<double>(parsed);
  Require(value == RealByTheCLibrary(text), "a real-number text has its correctly rounded value");
  CheckScientific(value);
  CheckPrecise(value);
}

}  // namespace

void CheckNumberTexts(std::string_view bytes) {
  CheckInteger(bytes);
  CheckReal(bytes);
  if (bytes.size() >= sizeof(double)) {
    double value = 0.0;
    std::memcpy(&value, bytes.data(), sizeof value);
    if (std::isfinite(value)) {
      CheckScientific(value);
      CheckPrecise(value);
    }
  }
}

}  // namespace section3d::fuzzing
