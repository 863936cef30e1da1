/*
 * Calls the command-line parser and the output naming directly, without starting the converter. A
 * parsed line comes back with a Request that says what was asked for, the Options it filled in,
 * and a Problem text when the line was wrong. The first tests follow texts, outputs, defaults and
 * capacities into Options, and one checks that a wrong line ends as Usage with its Problem set.
 * The last test takes the step after parsing, from the name given for an output to the name
 * written.
 */
#include "cli/ConvertOptions.h"

#include <gtest/gtest.h>

namespace section3d {
namespace {

TEST(ConvertOptions, TakesTextsAsTheyStand) {
  // The parser leaves " 2" with its blank and the empty pitch as they are, so judging them as
  // numbers falls to a later step. After "--" even a name that begins with a dash is the section.
  auto parsed =
      ParseConvertCommandLine({"--layers", " 2", "--pitch=", "--plot", "out", "--", "-x.dtr"});
  ASSERT_EQ(parsed.Request, CommandLineRequest::Convert);
  EXPECT_EQ(parsed.Options.LayerText, " 2");
  EXPECT_EQ(parsed.Options.PitchText, "");
  EXPECT_EQ(parsed.Options.Outputs, (std::vector<RequestedOutput>{{OutputKind::PlotData, "out"}}));
  EXPECT_EQ(parsed.Options.PlaneDataFile, "-x.dtr");
  EXPECT_EQ(parsed.Options.Digits, CoordinateDigits::Three);

  // Outputs are written in the order of the table, whatever the order of their options; an
  // option given again names another file.
  auto precise = ParseConvertCommandLine(
      {"--precise", "--nodes", "n.csv", "--vtu=a", "--plot", "p", "--vtu", "b", "a.dtr"});
  EXPECT_EQ(precise.Options.Digits, CoordinateDigits::Precise);
  EXPECT_EQ(precise.Options.Outputs,
            (std::vector<RequestedOutput>{{OutputKind::PlotData, "p"},
                                          {OutputKind::VtkGrid, "b"},
                                          {OutputKind::NodeTable, "n.csv"}}));

  auto defaults = ParseConvertCommandLine({"sec.dtr"});
  EXPECT_EQ(defaults.Options.LayerText, "1");
  EXPECT_EQ(defaults.Options.PitchText, "1.0");
  EXPECT_TRUE(defaults.Options.Outputs.empty());
  EXPECT_EQ(defaults.Options.Capacity, 2000);
}

TEST(ConvertOptions, CapacityTakesEveryWholeNumberWithinItsLimits) {
  // Leading zeros count for nothing, so 0002000 is 2000, and the upper limit 9999999 is itself
  // accepted.
  for (const auto& [text, capacity] : std::vector<std::pair<std::string, std::int32_t>>{
           {"1", 1}, {"2000", 2000}, {"0002000", 2000}, {"9999999", 9'999'999}}) {
    auto parsed = ParseConvertCommandLine({"--capacity", text, "a.dtr"});
    ASSERT_EQ(parsed.Request, CommandLineRequest::Convert) << text;
    EXPECT_EQ(parsed.Options.Capacity, capacity) << text;
  }
}

TEST(ConvertOptions, RefusesWrongCommandLines) {
  // In order: no section, an option without its value, an unknown option, two sections, a short
  // option, a value for an option that takes none, and again a missing value.
  const std::vector<std::vector<std::string>> wrong = {{},
                                                       {"--layers"},
                                                       {"--frobnicate", "a.dtr"},
                                                       {"a.dtr", "b.dtr"},
                                                       {"-l", "2", "a.dtr"},
                                                       {"--precise=yes", "a.dtr"},
                                                       {"--nodes"}};
  for (const auto& arguments : wrong) {
    auto parsed = ParseConvertCommandLine(arguments);
    EXPECT_EQ(parsed.Request, CommandLineRequest::Usage);
    EXPECT_FALSE(parsed.Problem.empty());
  }
}

// The save dialog's rule for the plot data, and no extension added to the other outputs.
TEST(ConvertOptions, PlotFileGetsTheDefaultExtension) {
  const OutputFormat& plot = FormatOf(OutputKind::PlotData);
  // Only a dot in the last part of the path counts as an extension: v1.0/mesh still gets .PLT,
  // while .hidden stays as it is.
  const struct {
    std::string_view Given, Written;
  } cases[] = {{"mesh", "mesh.PLT"},     {"out/mesh", "out/mesh.PLT"},   {"mesh.plt", "mesh.plt"},
               {"mesh.txt", "mesh.txt"}, {"v1.0/mesh", "v1.0/mesh.PLT"}, {".hidden", ".hidden"}};
  for (const auto& c : cases) EXPECT_EQ(OutputFileName(plot, c.Given), c.Written) << c.Given;
#ifdef _WIN32
  EXPECT_EQ(OutputFileName(plot, "C:\\data.v2\\sec"), "C:\\data.v2\\sec.PLT");
#endif
  EXPECT_EQ(OutputFileName(FormatOf(OutputKind::VtkGrid), "mesh"), "mesh");
}

}  // namespace
}  // namespace section3d
