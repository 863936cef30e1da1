// What section3d reports beside a conversion: the solids that a file holds wrongly, the node lines
// that number other nodes, the reader's lines left out, what the capacity allows, a file left
// incomplete, and outputs given one file. English, as the converter's other output, and
// translated into the user's language by the catalogue (mesh/texts/Translation.h), unlike the
// refusals of RefusalTexts.h, which are Japanese in every language as the described failures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mesh/texts/Translation.h"

namespace section3d::ReportTexts {

// The reports of the solids that a file holds wrongly, one line for each kind of fault:
// "FILE: FAULT in N solids, HANDLING: 3 (0), 8 (21) and 4 more".
// TRANSLATORS: {last} is the number of the last node of the layered mesh.
inline constexpr const char* CornersOutsideNodes = Marked("corners outside nodes 1 to {last}");
inline constexpr const char* CornersOutsideLayers =
    Marked("corners outside the nodes of their layers");
inline constexpr const char* RepeatedCorners = Marked("repeated corners");
inline constexpr const char* CrossedElement = Marked("sides that cross each other");
inline constexpr const char* FlatElement = Marked("corners on one line");
inline constexpr const char* ReversedElement =
    Marked("corners running the other way round from the rest");
// The faults of the solver file's coordinates: what their digits make of a solid that is sound
// at its true coordinates, with the described three digits and with --precise.
struct RoundedFaultTexts {
  const char* Flat;
  const char* CornersTogether;
  const char* Turned;
  const char* Degenerate;
  const char* Skewed;
  const char* Resized;
  const char* Advice;  // after the lines of the solids that the digits bend
};
inline constexpr RoundedFaultTexts AtThreeDigits = {
    // TRANSLATORS: the next six are faults of the solver file's coordinates, which keep three
    // significant digits: what those digits make of a solid that is sound at its true
    // coordinates.
    Marked("no volume at the three digits written"),
    Marked("corners at one point at the three digits written"),
    Marked("a turned-over shape at the three digits written"),
    // TRANSLATORS: a corner of 180 degrees: the element has lost a corner, not turned over.
    Marked("three corners on one line (a degenerate corner) at the three digits written"),
    // TRANSLATORS: {degrees} is an angle with its unit: "10°".
    Marked("corner angles changed by more than {degrees} at the three digits written"),
    // TRANSLATORS: {share} is a share in percent: "1%".
    Marked("a volume changed by more than {share} at the three digits written"),
    // TRANSLATORS: after the lines of the solids that the solver file's digits bend; {setting}
    // is "--precise" in the converter, the name of the page's check box there.
    Marked("{file}: each coordinate keeps three significant digits here; {setting} writes as "
           "many as its ten columns hold, or move the section near the origin, give it in "
           "metres, and choose layers whose depths three digits hold"),
};
inline constexpr RoundedFaultTexts AtPreciseDigits = {
    // TRANSLATORS: the next six are faults of the solver file's coordinates written with
    // --precise, as many significant digits as ten columns hold (up to 8).
    Marked("no volume at the digits written"),
    Marked("corners at one point at the digits written"),
    Marked("a turned-over shape at the digits written"),
    Marked("three corners on one line (a degenerate corner) at the digits written"),
    Marked("corner angles changed by more than {degrees} at the digits written"),
    Marked("a volume changed by more than {share} at the digits written"),
    // TRANSLATORS: after the lines of the solids that the digits of --precise still bend.
    Marked("{file}: each coordinate keeps only the digits that its ten columns hold here; "
           "move the section near the origin and choose layers whose depths those digits "
           "hold"),
};
inline constexpr const char* LeftOut = Marked("left out");
inline constexpr const char* WrittenAsItIs = Marked("written as they stand");
inline constexpr const char* WrittenDegenerate = Marked("written as degenerate cells");
inline constexpr PluralText FaultLine = MarkedPlural(
    // TRANSLATORS: {fault} is one of the faults above, {handling} what was done with the
    // solids, {solids} the list of the solids with the corners that show the fault: "3 (0)".
    "{file}: {fault} in {count} solid, {handling}: {solids}",
    "{file}: {fault} in {count} solids, {handling}: {solids}");
// TRANSLATORS: the end of a list of solids too long to name them all.
inline constexpr const char* SolidsAndMore = Marked("{solids} and {more} more");
inline constexpr PluralText EverySolidFlat =
    MarkedPlural("{file}: every solid is flat at a pitch of 0 ({count} solid)",
                 "{file}: every solid is flat at a pitch of 0 ({count} solids)");
// TRANSLATORS: after a file's fault lines, when it holds the boundary groups.
inline constexpr const char* NoBoundaryFaces =
    Marked("{file}: solids that are not proper elements add no face to the boundary groups");

// The first node line whose first field numbers another node than its place (number, as the
// reader gives it): nodes are taken in the order of their lines.
std::string MisnumberedNodes(std::string_view file, std::int32_t line, std::string_view number,
                             std::int32_t node, std::int32_t lines);

// After the first lines of one reader message: how many more lines had it ("囲みが読めません").
std::string LinesNotShown(std::string_view file, std::int64_t lines, std::string_view message);

// What an extrusion beyond the mesh's capacity needs, and what the user can do about it.
struct LayersBeyondCapacity {
  std::int32_t Layers = 0;      // asked for
  std::int64_t Nodes = 0;       // that they need
  std::int64_t Rows = 0;        // element rows that they need
  std::int64_t Solids = 0;      // that they make
  std::int32_t Capacity = 0;    // of the mesh
  std::int32_t MostLayers = 0;  // of the section that fit it, 0 when none does
  std::string_view Setting;     // the capacity as the user sets it: "--capacity", the page's 容量
  std::int64_t Fits = 0;        // the capacity that holds the layers asked for
  std::int32_t Largest = 0;     // the largest that the setting takes
};

// What follows the range error of the extrusion: "46 layers need 2021 nodes and 1504 element
// rows (1472 solids and the rows of the layer after them); the mesh holds 2000 of each; this
// section fits at most 45 layers; 46 layers need --capacity 2021", or at the end that no
// capacity up to the largest holds them.
std::string CapacityExplanation(const LayersBeyondCapacity& beyond);

// A file whose lines outrun the mesh's capacity, and what reading it needs.
struct LinesBeyondCapacity {
  std::string_view File;
  std::int64_t NodeLines = 0;
  std::int64_t ElementLines = 0;
  std::int32_t Capacity = 0;  // of the mesh
  std::int32_t Layers = 0;    // asked for, 0 where they are not known: the read alone
  std::string_view Setting;   // the capacity as the user sets it: "--capacity", the page's 容量
  std::int64_t Fits = 0;      // the capacity that holds the read, or the layers asked for
  std::int32_t Largest = 0;   // the largest that the setting takes
};

// What follows the range error of a read: "F has 2050 node lines and 2010 element lines; the mesh
// holds 2000 of each; reading it needs --capacity 2050", or the layers' need, or at the end that
// the setting goes no further.
std::string CapacityOfRead(const LinesBeyondCapacity& beyond);

// What follows the write error of an output, which names no file: a device or a pipe written in
// place holds the part written; a file, written beside its place, was not written at all.
std::string IncompleteFile(std::string_view file);
std::string FileNotWritten(std::string_view file);

// 変換 with no plane-data file named: it would convert whatever an earlier conversion left in the
// window's store, its layers again, into a file named ".TXT". The page says the same when no file
// is chosen.
inline constexpr const char* NoFileChosen = Marked(
    // TRANSLATORS: [Browse…] is the page's 参照… button.
    "No plane data file is chosen. Choose one first with [Browse…] (or by a double click on "
    "the file name box).");

// The refusal of two outputs given one file, each named by what it holds ("the plot data
// (--plot)").
std::string OutputsMeet(std::string_view file, std::string_view first, std::string_view second);

}  // namespace section3d::ReportTexts
