// The solver input file read by what reads it in practice: a Fortran program, compiled here by
// Debian's gfortran, reading the node lines by their columns and list-directed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/export/Readers.h"
#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FortranNode;
using tests::ProcessResult;
using tests::ReadBytes;
using tests::RunProcess;
using tests::TemporaryFolder;
using tests::WriteBytes;

// A levee on its foundation in site coordinates, surveyed to the millimetre: three layers of
// ground under a body with a crest 3.25 m above the site's datum. Every X is negative with five
// digits before the point, and most of the ground lies below the datum.
constexpr std::string_view Levee =
    "NODES\n"
    "1,-35012.345,-12.5\n2,-35007.041,-12.5\n3,-35001.733,-12.5\n4,-34996.425,-12.5\n"
    "5,-34991.117,-12.5\n6,-34985.809,-12.5\n7,-34980.5,-12.5\n"
    "8,-35012.345,-8.337\n9,-35007.041,-8.337\n10,-35001.733,-8.337\n11,-34996.425,-8.337\n"
    "12,-34991.117,-8.337\n13,-34985.809,-8.337\n14,-34980.5,-8.337\n"
    "15,-35012.345,-4.163\n16,-35007.041,-4.163\n17,-35001.733,-4.163\n18,-34996.425,-4.163\n"
    "19,-34991.117,-4.163\n20,-34985.809,-4.163\n21,-34980.5,-4.163\n"
    "22,-35012.345,-0.75\n23,-35007.041,-0.75\n24,-35001.733,-0.75\n25,-34996.425,-0.75\n"
    "26,-34991.117,-0.75\n27,-34985.809,-0.75\n28,-34980.5,-0.75\n"
    "29,-35003.771,1.187\n30,-35000.086,1.187\n31,-34996.4,1.187\n32,-34992.715,1.187\n"
    "33,-34989.03,1.187\n"
    "34,-35000.5,3.25\n35,-34998.438,3.25\n36,-34996.375,3.25\n37,-34994.313,3.25\n"
    "38,-34992.25,3.25\n"
    "ELEMENTS\n"
    "1,1,2,9,8\n2,2,3,10,9\n3,3,4,11,10\n4,4,5,12,11\n5,5,6,13,12\n6,6,7,14,13\n"
    "7,8,9,16,15\n8,9,10,17,16\n9,10,11,18,17\n10,11,12,19,18\n11,12,13,20,19\n12,13,14,21,20\n"
    "13,15,16,23,22\n14,16,17,24,23\n15,17,18,25,24\n16,18,19,26,25\n17,19,20,27,26\n"
    "18,20,21,28,27\n"
    "19,23,24,30,29\n20,24,25,31,30\n21,25,26,32,31\n22,26,27,33,32\n"
    "23,29,30,35,34\n24,30,31,36,35\n25,31,32,37,36\n26,32,33,38,37\n";

// "-34980.5" as -34980500: the surveyed value exactly, as an integer.
std::int64_t Millimetres(std::string_view text) {
  const std::size_t point = text.find('.');
  std::string digits(text.substr(0, point));
  std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
  digits += std::string(decimals) + std::string(3 - decimals.size(), '0');
  std::int64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// Each 3-D node's coordinates as the section and the layers define them, before any rounding:
// node n lies in layer k = (n - 1) / 38 at Y = k × pitch.
std::vector<std::array<double, 3>> ExactCoordinates(std::size_t layers, double pitch) {
  std::vector<std::array<double, 2>> section;
  std::string_view rest = Levee.substr(Levee.find('\n') + 1);
  for (std::string_view line = rest.substr(0, rest.find('\n')); line != "ELEMENTS";
       rest = rest.substr(rest.find('\n') + 1), line = rest.substr(0, rest.find('\n'))) {
    const std::size_t first = line.find(','), second = line.find(',', first + 1);
    section.push_back({Millimetres(line.substr(first + 1, second - first - 1)) / 1000.0,
                       Millimetres(line.substr(second + 1)) / 1000.0});
  }
  std::vector<std::array<double, 3>> nodes;
  for (std::size_t k = 0; k <= layers; ++k) {
    for (const auto& [x, z] : section) nodes.push_back({x, static_cast<double>(k) * pitch, z});
  }
  return nodes;
}

// The value of a unit in the last digit that a number text keeps: 0.01 for " -35012.35",
// 1e-9 for " 1.2346E-5", 100 for "-3.50E+004".
double LastDigitUnit(std::string_view text) {
  const std::size_t e = text.find_first_of("Ee");
  std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  int exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view power = text.substr(e + 1);
    if (!power.empty() && power.front() == '+') power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
  }
  return std::pow(10.0, exponent - decimals);
}

// What the reads may differ from the exact value: half the text's last unit, and the few units
// in the last place of a double that the section's reading and the reader's own conversion add.
double Allowed(double unit, double exact) {
  return 0.5 * unit + 8 * DBL_EPSILON * std::max(std::abs(exact), unit);
}

// The unit of the last decimal that ten columns hold for a value written as a plain decimal
// with a blank before it, as every coordinate of the levee is: 0.01 for -35012.345, 1e-7 for
// 1.187.
double TenColumnUnit(double value) {
  const int integerDigits =
      std::max(1, static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1);
  const int decimals = 10 - 1 - (value < 0 ? 1 : 0) - integerDigits - 1;
  return std::pow(10.0, -decimals);
}

std::vector<std::string> NodeLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::string_view line : tests::CrLfLines(bytes, "section.TXT")) {
    if (line.starts_with("NODE ")) lines.emplace_back(line);
  }
  return lines;
}

struct Conversion {
  std::string Warnings;            // the converter's standard error
  std::vector<std::string> Lines;  // the NODE lines as written
  std::vector<FortranNode> Read;   // as gfortran read them
};

void ConvertAndRead(const std::vector<std::string>& options, Conversion& conversion) {
  TemporaryFolder folder;
  WriteBytes(folder.File("section.dtr"), Levee);
  std::vector<std::string> arguments = options;
  arguments.push_back("section.dtr");
  ProcessResult run = RunProcess(SECTION3D_CONVERT, arguments, folder.Path());
  ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
  conversion.Warnings = run.Errors;
  conversion.Lines = NodeLines(ReadBytes(folder.File("section.TXT")));
  tests::FortranNodesView fortran = tests::ReadNodesWithFortran(folder.Path() / "section.TXT");
  ASSERT_EQ(fortran.Problems, "");
  ASSERT_EQ(fortran.Nodes.size(), conversion.Lines.size());
  conversion.Read = std::move(fortran.Nodes);
}

std::array<std::string_view, 3> CoordinateTexts(std::string_view line) {
  return {line.substr(15, 10), line.substr(25, 10), line.substr(35, 10)};
}

// Every coordinate of a levee in site coordinates reaches the solver to the last digit that its
// ten columns keep, the same whether the solver reads the columns by their format or as a list:
// an X of -35012.345 m to the centimetre.
TEST(SolverFileInFortran, PreciseCoordinatesReadToTheirLastDigitBothWays) {
  const struct {
    std::size_t Layers;
    const char* Pitch;
    double PitchValue;
  } cases[] = {{4, "0.25", 0.25}, {3, "-0.25", -0.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("pitch ") + c.Pitch);
    Conversion conversion;
    ConvertAndRead(
        {"--layers=" + std::to_string(c.Layers), std::string("--pitch=") + c.Pitch, "--precise"},
        conversion);
    if (HasFatalFailure()) return;
    EXPECT_EQ(conversion.Warnings, "");
    const auto exact = ExactCoordinates(c.Layers, c.PitchValue);
    ASSERT_EQ(conversion.Read.size(), exact.size());

    double largestFormatted = 0, largestListed = 0;
    for (std::size_t i = 0; i < exact.size(); ++i) {
      const std::string& line = conversion.Lines[i];
      const FortranNode& node = conversion.Read[i];
      SCOPED_TRACE(line);
      ASSERT_EQ(line.size(), 65u);
      EXPECT_EQ(node.Node, static_cast<std::int32_t>(i + 1));
      EXPECT_EQ(node.Head, 10.0);
      EXPECT_EQ(node.Last, 0.0);
      EXPECT_EQ(node.ListedError, "");

      const std::array<double, 3> formatted = {node.X, node.Y, node.Z};
      const std::array<double, 3> listed = {node.ListedX, node.ListedY, node.ListedZ};
      const auto texts = CoordinateTexts(line);
      for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::string_view text = texts[axis];
        // Made by appends, which GCC 12's -Wrestrict does not misread.
        std::string quoted = "\"";
        quoted += text;
        quoted += '"';
        SCOPED_TRACE(quoted);
        // A leading blank keeps a negative value apart from the one before it, and the point
        // keeps the format's three implied decimals from applying.
        EXPECT_EQ(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
        EXPECT_EQ(text.find(' ', text.find_first_not_of(' ')), std::string_view::npos);
        EXPECT_NE(text.find('.'), std::string_view::npos);

        // Rounded to what the text keeps, and the text keeps what fits: a shorter text must be
        // exact, as "     -12.5" is.
        const double want = exact[i][axis];
        const double allowed = std::min(Allowed(LastDigitUnit(text), want),
                                        want == 0 ? 0.0 : Allowed(TenColumnUnit(want), want));
        EXPECT_LE(std::abs(formatted[axis] - want), allowed) << formatted[axis] << " for " << want;
        largestFormatted = std::max(largestFormatted, std::abs(formatted[axis] - want));
        if (!node.ListedError.empty()) continue;
        EXPECT_LE(std::abs(listed[axis] - want), allowed) << listed[axis] << " for " << want;
        EXPECT_EQ(listed[axis], formatted[axis]);
        largestListed = std::max(largestListed, std::abs(listed[axis] - want));
      }
    }
    std::cout << "--precise, pitch " << c.Pitch << ": largest error of the formatted read "
              << largestFormatted << ", of the list-directed read " << largestListed << "\n";
  }
}

// Without --precise the same levee reaches the solver to three digits: its X to the nearest
// hundred metres. A negative value fills its ten columns and runs into the value before it, so
// that a list-directed read fails on every such line.
TEST(SolverFileInFortran, ThreeDigitCoordinatesLoseTheSiteAndRunTogether) {
  Conversion conversion;
  ConvertAndRead({"--layers=4", "--pitch=0.25"}, conversion);
  if (HasFatalFailure()) return;
  const auto exact = ExactCoordinates(4, 0.25);
  ASSERT_EQ(conversion.Read.size(), exact.size());

  double largest = 0;
  std::size_t runTogether = 0;
  std::string listedError;
  for (std::size_t i = 0; i < exact.size(); ++i) {
    const std::string& line = conversion.Lines[i];
    const FortranNode& node = conversion.Read[i];
    SCOPED_TRACE(line);
    ASSERT_EQ(line.size(), 65u);
    const auto texts = CoordinateTexts(line);
    const std::array<double, 3> formatted = {node.X, node.Y, node.Z};
    for (std::size_t axis = 0; axis < 3; ++axis) {
      const double want = exact[i][axis];
      EXPECT_LE(std::abs(formatted[axis] - want), Allowed(LastDigitUnit(texts[axis]), want))
          << formatted[axis] << " for " << want;
      largest = std::max(largest, std::abs(formatted[axis] - want));
    }

    // The first value of the list has the blanks of columns 13-15 before it.
    const bool joined = texts[1].front() == '-' || texts[2].front() == '-';
    if (joined) {
      ++runTogether;
      EXPECT_NE(node.ListedError, "");
      if (listedError.empty()) listedError = node.ListedError;
    } else {
      EXPECT_EQ(node.ListedError, "");
      EXPECT_EQ(node.ListedX, node.X);
      EXPECT_EQ(node.ListedY, node.Y);
      EXPECT_EQ(node.ListedZ, node.Z);
    }
  }
  // The ground below the datum, 28 of the levee's 38 nodes, in all five planes of nodes.
  EXPECT_EQ(runTogether, 28u * 5);
  // -34980.5 is written -3.50E+004.
  EXPECT_GE(largest, 19.5);
  std::cout << "three digits: largest error of the formatted read " << largest
            << "; the list-directed read fails on " << runTogether << " of " << exact.size()
            << " lines: " << listedError << "\n";
}

}  // namespace
}  // namespace section3d
