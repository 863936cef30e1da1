/*
 * Checks a conversion's outputs before its section is read, the names against each other first and
 * then whether the files can be created, each check ending at its first failure; it also derives
 * names from a section's and words the line after a failed write.
 */
#include "mesh/session/OutputFiles.h"

#include "mesh/platform/Platform.h"
#include "mesh/session/FileIdentity.h"
#include "mesh/text/TextFile.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/ReportTexts.h"

namespace section3d {

void RefuseOutputsThatMeet(std::string_view readFile, const std::vector<OutputFile>& outputs) {
  for (auto output = outputs.begin(); output != outputs.end(); ++output) {
    RefuseToOverwrite(readFile, output->Name);
    // Looking back only at earlier outputs tests each pair once and never compares an output with
    // itself, which would match.
    for (auto earlier = outputs.begin(); earlier != output; ++earlier) {
      if (!SameDestination(earlier->Name, output->Name)) continue;
      throw Failure(
          ReportTexts::OutputsMeet(SystemAbsolutePath(output->Name), earlier->Role, output->Role));
    }
  }
}

void CheckOutputsCanBeCreated(const std::vector<OutputFile>& outputs) {
  for (const OutputFile& output : outputs) CheckCanCreate(output.Name);
}

std::string FileNamedAfterSection(std::string_view sectionName, std::string_view extension) {
  // A dot at index 0 cuts nothing: ".dtr" with "PLT" gives ".dtr.PLT", while "a.b.dtr" gives
  // "a.b.PLT".
  const std::size_t dot = sectionName.rfind('.');
  std::string name(dot != std::string_view::npos && dot > 0 ? sectionName.substr(0, dot)
                                                            : sectionName);
  if (name.empty()) name = "section";
  name += '.';
  name += extension;
  return name;
}

std::string IncompleteFileLine(std::string_view fileName) {
  return WritesInPlace(fileName) ? ReportTexts::IncompleteFile(fileName)
                                 : ReportTexts::FileNotWritten(fileName);
}

}  // namespace section3d
