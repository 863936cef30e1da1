// Reading a plane-data file (.dtr): the section's nodes and elements into the mesh store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "mesh/store/MeshStore.h"
#include "mesh/text/LineList.h"

namespace section3d {

// Shows one unreadable number: the 1-based number of the file line being read and the message
// of the information box. Returns when the user has acknowledged it.
using InformationCallback = std::function<void(std::int32_t lineNumber, std::string_view message)>;

// Whether the file's first line is the header of the nodes. A file that does not open with it
// (a byte-order mark before it, say) is read as elements alone, and its numbers then fail as
// corners: telling the user why saves a hunt through those messages.
bool OpensWithNodes(const LineList& lines);

// Node lines whose first field, an integer, is not the node that the line's place makes them:
// a file numbered 10, 20, 30 or with two lines swapped reads into other nodes than it names. A
// decimal number beyond 32 bits is such an integer too: no node has it.
struct MisnumberedNodeLines {
  std::int32_t FirstLine = 0;  // the 1-based file line of the first; 0 when there is none
  // The first one's number as the report shows it: its plain text, or for a number beyond 32 bits
  // the digits as the file writes them.
  std::string FirstNumber;
  std::int32_t FirstNode = 0;
  std::int32_t Count = 0;
};

// Reads the file named by fileName into the store; an empty name reads nothing. Unreadable
// numbers are reported through inform and skipped; structural faults raise a Failure and leave
// what was already stored. Node lines numbered otherwise than their place go to misnumbered,
// when given; what is read does not depend on them.
void ReadPlaneData(MeshStore& store, std::string_view fileName, const InformationCallback& inform,
                   MisnumberedNodeLines* misnumbered = nullptr);

// The same read of a file already loaded whole, for a caller that looks at its lines too.
void ReadPlaneLines(MeshStore& store, const LineList& lines, const InformationCallback& inform,
                    MisnumberedNodeLines* misnumbered = nullptr);

// How many lines of a file the reader takes for nodes and for elements, whatever they hold: a
// file of more node lines than the store holds stops its read at the first one beyond, and what
// it would need is told from these.
struct PlaneDataLineCounts {
  std::int64_t NodeLines = 0;
  std::int64_t ElementLines = 0;
};
PlaneDataLineCounts CountPlaneDataLines(const LineList& lines);

}  // namespace section3d
