// section3d-convert: what the button "変換" does, for batch work and scripts.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <libintl.h>
#include <malloc.h>
#endif

#include "cli/ConsoleOutput.h"
#include "cli/ConvertOptions.h"
#include "mesh/platform/Platform.h"
#include "mesh/session/ConversionSession.h"
#include "mesh/text/NumberText.h"
#include "mesh/texts/Messages.h"
#include "mesh/texts/Translation.h"

namespace {

using namespace section3d;

constexpr std::string_view Program = "section3d-convert: ";

void PrintError(const std::string& line) {
  Print(OutputStream::Error, line);
}

// Each event of the conversion as a line of standard error, as it happens: the reader's lines
// as "FILE:LINE: MESSAGE", the reports on the files as warnings. What the file's first lines
// are is the page's to tell.
void PrintEvent(const ConversionEvent& event, std::string_view file) {
  switch (event.Kind) {
    case EventKind::UnreadableNumber:
      PrintError(std::string(file) + ':' + PlainIntegerText(event.Line) + ": " + event.Text + '\n');
      return;
    case EventKind::LinesNotShown:
    case EventKind::CapacityNeeded:
    case EventKind::IncompleteFile:
      PrintError(std::string(Program) + event.Text + '\n');
      return;
    case EventKind::MisnumberedNodes:
    case EventKind::SolidFaults:
    case EventKind::BentSolids:
      PrintError(std::string(Program) +
                 Format(Translate("warning: {warning}"), {{"warning", event.Text}}) + '\n');
      return;
    case EventKind::NoNodesHeader:
    case EventKind::NoLines:
      return;
  }
}

int Convert(const ConvertOptions& options) {
  // The reader's lines, the warnings and the failure come one after another: unbuffered, each
  // would be a write of its own. Leaving main flushes the buffer.
  std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
  ConversionSession session;
  const ConversionReport report = session.Convert(
      options, [&](const ConversionEvent& event) { PrintEvent(event, options.PlaneDataFile); });
  if (!report.Failure) return 0;
  PrintError(std::string(Program) + Messages::WithFullStop(report.Failure->Message) + '\n');
  for (const ConversionEvent& event : report.Failure->Explanations) {
    PrintEvent(event, options.PlaneDataFile);
  }
  return 1;
}

// The exit status once the texts are out, as GNU's tools end: a text that did not reach the
// standard output or error (a full disk, a pipe whose reader has gone) ends even a conversion
// that wrote every file with 1, after a line on the standard error where that still takes one.
// A wrong command line keeps its 2.
int Finished(int status) {
  bool lost = false;
  if (const std::optional<SystemError> error = FinishConsoleOutput(OutputStream::Output)) {
    lost = true;
    PrintError(std::string(Program) +
               // TRANSLATORS: {reason} is the system's text for the error, as "No space left on
               // device" or "Broken pipe".
               Format(Translate("cannot write to standard output: {reason}"),
                      {{"reason", SystemErrorText(*error)}}) +
               '\n');
  }
  if (FinishConsoleOutput(OutputStream::Error)) lost = true;
  return lost && status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The texts of one conversion come and go one after another (the file read, the solver text,
  // the plot data's pieces): kept on the heap rather than mapped and unmapped each, every text
  // reuses the pages of the one before it, and each page a process touches first costs a fault.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
  // Our own texts and the system's in the failures (why a file cannot be opened) follow the
  // user's language; numbers never pass through the locale, so nothing else is taken from it.
  StartTranslation();
#if defined(__GLIBC__)
  // Without the user's character type the C library would spell its texts in ASCII ("???");
  // every text of this program is UTF-8.
  bind_textdomain_codeset("libc", "UTF-8");
#endif
  StartConsoleOutput();
  ParsedCommandLine parsed = ParseConvertCommandLine(ProgramArguments(argc, argv));
  switch (parsed.Request) {
    case CommandLineRequest::Help:
      Print(OutputStream::Output, ConvertHelpText());
      return Finished(0);
    case CommandLineRequest::Version:
      Print(OutputStream::Output, "section3d-convert " SECTION3D_VERSION "\n");
      return Finished(0);
    case CommandLineRequest::Usage:
      PrintError(std::string(Program) + parsed.Problem + '\n' +
                 Format(Translate("Try '{program} --help'."), {{"program", "section3d-convert"}}) +
                 '\n');
      return Finished(2);
    case CommandLineRequest::Convert:
      break;
  }
  return Finished(Convert(parsed.Options));
}
