// One conversion as every front end runs it: the report of a table of sections, and what the
// window's settings change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/formats/SolverInputWriter.h"
#include "mesh/session/ConversionSession.h"
#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::ReadBytes;
using tests::TemporaryFolder;
using tests::WriteBytes;

const char* const Square = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n";

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

struct SessionCase {
  const char* Name;
  std::string Section;
  std::string LayerText;
  std::vector<EventKind> Events;  // in order, each kind once however many lines it has
  std::optional<FailureKind> Failure;
  std::vector<EventKind> Explanations;
};

std::vector<EventKind> KindsOf(const std::vector<ConversionEvent>& events) {
  std::vector<EventKind> kinds;
  for (const ConversionEvent& event : events) {
    if (kinds.empty() || kinds.back() != event.Kind) kinds.push_back(event.Kind);
  }
  return kinds;
}

// The events of a conversion by kind, in the order a front end presents them.
TEST(ConversionSession, ReportsEachKindOfEventInItsOrder) {
  using enum EventKind;
  const SessionCase cases[] = {
      {"a sound square", Square, "2", {}, std::nullopt, {}},
      {"an unreadable number",
       "NODES\r\n1,x,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n",
       "1",
       {UnreadableNumber},
       std::nullopt,
       {}},
      {"lines numbered otherwise than their place",
       "NODES\r\n10,0,0\r\n20,1,0\r\n30,1,1\r\n40,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n",
       "1",
       {MisnumberedNodes},
       std::nullopt,
       {}},
      // Its lines read as elements name no node: the solids are reported too.
      {"no node header",
       "1,0,0\r\n2,1,0\r\n",
       "1",
       {NoNodesHeader, UnreadableNumber, SolidFaults},
       std::nullopt,
       {}},
      {"more lines of one message than are shown",
       "NODES\r\n1,0,0\r\nELEMENTS\r\n" + Repeated("1,x,x,x,x\r\n", 30),
       "0",
       {UnreadableNumber, LinesNotShown},
       std::nullopt,
       {}},
      {"more layers than the mesh holds", Square, "600", {}, FailureKind::Range, {CapacityNeeded}},
      {"bent by three digits",
       "NODES\r\n1,1234.5,45.25\r\n2,1236.75,45.25\r\n3,1236.75,47.5\r\n"
       "4,1234.5,47.5\r\nELEMENTS\r\n1,1,2,3,4\r\n",
       "1",
       {BentSolids},
       std::nullopt,
       {}},
      {"no lines", "", "1", {NoLines}, FailureKind::Other, {}},
  };
  for (const SessionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TemporaryFolder folder;
    WriteBytes(folder.File("sec.dtr"), c.Section);
    ConversionSession session;
    ConversionRequest request;
    request.PlaneDataFile = folder.File("sec.dtr");
    request.LayerText = c.LayerText;
    std::vector<ConversionEvent> told;
    const ConversionReport report =
        session.Convert(request, [&](const ConversionEvent& event) { told.push_back(event); });
    EXPECT_EQ(KindsOf(report.Events), c.Events);
    EXPECT_EQ(told.size(), report.Events.size()) << "every event told as it happens";
    ASSERT_EQ(report.Failure.has_value(), c.Failure.has_value());
    EXPECT_EQ(session.Converted(), !c.Failure);
    if (!report.Failure) {
      EXPECT_EQ(report.FilesWritten, std::vector<std::string>{folder.File("sec.TXT")});
      continue;
    }
    EXPECT_EQ(report.Failure->Kind, *c.Failure);
    EXPECT_EQ(KindsOf(report.Failure->Explanations), c.Explanations);
  }
}

// The outputs after the solver input file, in the order asked; a refusal before anything is read.
TEST(ConversionSession, WritesTheOutputsAskedForAndRefusesBeforeTheRead) {
  TemporaryFolder folder;
  WriteBytes(folder.File("sec.dtr"), Square);
  ConversionSession session;
  ConversionRequest request;
  request.PlaneDataFile = folder.File("sec.dtr");
  request.Outputs = {{OutputKind::PlotData, folder.File("mesh")},
                     {OutputKind::NodeTable, folder.File("nodes.csv")}};
  const ConversionReport report = session.Convert(request);
  ASSERT_FALSE(report.Failure);
  EXPECT_EQ(report.FilesWritten,
            (std::vector<std::string>{folder.File("sec.TXT"), folder.File("mesh.PLT"),
                                      folder.File("nodes.csv")}));
  // One more output of the same conversion, as the page asks for it after 変換.
  const ConversionReport more = session.Write(OutputKind::VtkGrid, folder.File("sec.vtu"));
  EXPECT_FALSE(more.Failure);
  EXPECT_FALSE(ReadBytes(folder.File("sec.vtu")).empty());

  request.Outputs = {{OutputKind::PlotData, folder.File("SEC.DTR")}};
  WriteBytes(folder.File("sec.dtr"), "NODES\r\n1,x,0\r\n");
  std::vector<ConversionEvent> told;
  const ConversionReport refused =
      session.Convert(request, [&](const ConversionEvent& event) { told.push_back(event); });
  ASSERT_TRUE(refused.Failure);
  EXPECT_EQ(refused.Failure->Step, ConversionStep::Checking);
  EXPECT_TRUE(told.empty()) << "nothing read";
  EXPECT_FALSE(session.Converted());
}

// The window's settings: one store that a read never makes anew, and every unreadable number.
TEST(ConversionSession, TheWindowsOneStoreAndEveryLine) {
  TemporaryFolder folder;
  WriteBytes(folder.File("sec.dtr"),
             "NODES\r\n1,0,0\r\nELEMENTS\r\n" + Repeated("1,x,x,x,x\r\n", 30));
  ConversionSession window({.EveryReaderLine = true, .OneStore = true});
  const MeshStore* store = window.Store();
  ASSERT_NE(store, nullptr) << "the window's store is there from the start";
  ConversionRequest request;
  request.PlaneDataFile = folder.File("sec.dtr");
  const ConversionReport report = window.Read(request);
  EXPECT_EQ(report.Events.size(), 120u);
  EXPECT_EQ(window.Store(), store);
  // An empty name reads nothing.
  request.PlaneDataFile.clear();
  EXPECT_TRUE(window.Read(request).Events.empty());
  EXPECT_EQ(window.Store()->NodeCount, 1);
  // but converts nothing: there is no section to convert, only what the store holds.
  const ConversionReport refused = window.Convert(request);
  ASSERT_TRUE(refused.Failure);
  EXPECT_EQ(refused.Failure->Kind, FailureKind::NoFileChosen);
  EXPECT_EQ(refused.Failure->Step, ConversionStep::Checking);
  EXPECT_TRUE(refused.FilesWritten.empty());
  EXPECT_EQ(window.Store()->Elem3DCount, 0);
}

// The window's one store keeps the last conversion's layers as a rule over the section; the next
// conversion, in fewer layers or more, writes what a store made for it writes.
TEST(ConversionSession, TheWindowsOneStoreConvertsAgainAsAFreshStore) {
  TemporaryFolder folder;
  WriteBytes(folder.File("sec.dtr"),
             "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,-1\r\n4,0,-1\r\n5,2,-1\r\n"
             "ELEMENTS\r\n1,1,2,3,4\r\n2,4,3,5,0\r\n");
  ConversionSession window({.OneStore = true});
  for (const char* layers : {"3", "1", "4", "2"}) {
    ConversionRequest request;
    request.PlaneDataFile = folder.File("sec.dtr");
    request.LayerText = layers;
    request.Outputs = {{OutputKind::PlotData, folder.File("window.PLT")}};
    ASSERT_FALSE(window.Convert(request).Failure) << layers;
    const std::string windowFiles =
        ReadBytes(folder.File("sec.TXT")) + ReadBytes(folder.File("window.PLT"));
    request.Outputs = {{OutputKind::PlotData, folder.File("fresh.PLT")}};
    ASSERT_FALSE(ConversionSession().Convert(request).Failure) << layers;
    EXPECT_EQ(windowFiles, ReadBytes(folder.File("sec.TXT")) + ReadBytes(folder.File("fresh.PLT")))
        << layers;
  }
}

}  // namespace
}  // namespace section3d
