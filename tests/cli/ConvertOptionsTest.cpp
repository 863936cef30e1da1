#include "cli/ConvertOptions.h"

#include <gtest/gtest.h>

namespace section3d {
namespace {

TEST(ConvertOptions, TakesTextsAsTheyStand) {
  auto parsed =
      ParseConvertCommandLine({"--layers", " 2", "--pitch=", "--plot", "out", "--", "-x.dtr"});
  ASSERT_EQ(parsed.Request, CommandLineRequest::Convert);
  EXPECT_EQ(parsed.Options.LayerText, " 2");
  EXPECT_EQ(parsed.Options.PitchText, "");
  EXPECT_EQ(parsed.Options.PlotFile, "out");
  EXPECT_EQ(parsed.Options.PlaneDataFile, "-x.dtr");
  EXPECT_FALSE(parsed.Options.Precise);

  auto precise = ParseConvertCommandLine({"--precise", "--nodes", "n.csv", "a.dtr"});
  EXPECT_TRUE(precise.Options.Precise);
  EXPECT_EQ(precise.Options.NodesFile, "n.csv");

  auto defaults = ParseConvertCommandLine({"sec.dtr"});
  EXPECT_EQ(defaults.Options.LayerText, "1");
  EXPECT_EQ(defaults.Options.PitchText, "1.0");
  EXPECT_FALSE(defaults.Options.PlotFile.has_value());
  EXPECT_EQ(defaults.Options.Capacity, 2000);
}

TEST(ConvertOptions, CapacityTakesEveryWholeNumberWithinItsLimits) {
  for (const auto& [text, capacity] : std::vector<std::pair<std::string, std::int32_t>>{
           {"1", 1}, {"2000", 2000}, {"0002000", 2000}, {"9999999", 9'999'999}}) {
    auto parsed = ParseConvertCommandLine({"--capacity", text, "a.dtr"});
    ASSERT_EQ(parsed.Request, CommandLineRequest::Convert) << text;
    EXPECT_EQ(parsed.Options.Capacity, capacity) << text;
  }
}

TEST(ConvertOptions, RefusesWrongCommandLines) {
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

TEST(ConvertOptions, PlotFileGetsTheDefaultExtension) {
  EXPECT_EQ(WithPlotExtension("mesh"), "mesh.PLT");
  EXPECT_EQ(WithPlotExtension("out/mesh"), "out/mesh.PLT");
  EXPECT_EQ(WithPlotExtension("mesh.plt"), "mesh.plt");
  EXPECT_EQ(WithPlotExtension("mesh.txt"), "mesh.txt");
  EXPECT_EQ(WithPlotExtension("v1.0/mesh"), "v1.0/mesh.PLT");
}

}  // namespace
}  // namespace section3d
