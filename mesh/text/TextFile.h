// Text files as line lists: read whole and cut at CR, LF or CR LF; saved whole with CR LF after
// every line. Bytes pass unchanged in both directions.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "mesh/text/LineList.h"

namespace section3d {

// Reads the named file whole and cuts it into lines: CR, LF and CR LF each end a line; a byte 0
// ends the text. Raises "ファイル "path". reason は開けません" when it cannot be read.
LineList LoadLines(std::string_view fileName);

// Writes every line followed by CR LF, in one piece, into a new file beside the named one, which
// then takes its place (a device, such as /dev/null, is written in place). Raises "ファイル
// "path". reason を作成できません" when the file cannot be created (nothing is written then) and
// "ストリームへの書き込みエラー" when the text does not fit; either way the file that was there
// keeps its content and nothing is left beside it.
void SaveLines(std::string_view fileName, const LineList& lines);

// Where every writer puts its text: appended to a piece that goes to the file whenever it has
// grown past a few pages, so that a file of a million solids never stands whole in memory and
// the same pages serve it throughout. A sink made without a file name keeps the whole text
// instead, for the builders whose text is used before any file is chosen; both are made by the
// same code, so that the bytes are the same.
// The file is created beside its place (or the create failure raised) when the sink is made, so
// whatever can fail in making the text must have been checked before; Finish writes the rest,
// closes it and puts it in place, raising the failures where SaveLines would. A sink given up
// before Finish leaves the earlier file as it was.
class TextSink {
 public:
  TextSink();
  explicit TextSink(std::string_view fileName);
  ~TextSink();
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;

  void Append(std::string_view text) {
    piece_ += text;
    WriteIfFull();
  }
  // The line followed by CR LF.
  void AddLine(std::string_view line) {
    piece_ += line;
    piece_ += "\r\n";
    WriteIfFull();
  }
  // For a writer that makes its text in place: append to the piece, then call WriteIfFull.
  std::string& Piece() { return piece_; }
  void WriteIfFull() {
    if (piece_.size() >= writeAt_) WritePiece();
  }

  // Room for a whole text of this size, for a sink without a file.
  void Reserve(std::size_t bytes) { piece_.reserve(bytes); }
  // Writes the rest and closes the file; for a sink without a file, hands over the whole text.
  std::string Finish();

 private:
  void WritePiece();

  struct Open;
  std::unique_ptr<Open> file_;
  std::string piece_;
  std::size_t writeAt_;
};

// Raises the create failure that saving the named file would raise now, found without creating or
// changing anything: a missing folder, one that may not be written into, a read-only file or a
// folder in its place. A conversion asks this of every file it writes before it replaces the
// first. What only the write finds (a full disk, a file held open) it does not find.
void CheckCanCreate(std::string_view fileName);

}  // namespace section3d
