#include "mesh/text/TextFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "mesh/platform/Platform.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/Messages.h"

namespace section3d {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// The system's text as the failures quote it, inside a sentence of their own: no blanks, line
// ends or full stops at its end. Windows ends its texts with a full stop and a line end, its
// Japanese ones with an ideographic full stop.
std::string TrimmedSystemText(SystemError error) {
  constexpr std::string_view IdeographicFullStop = "\u3002";
  std::string text = SystemErrorText(error);
  for (;;) {
    if (!text.empty() &&
        (text.back() == ' ' || text.back() == '\r' || text.back() == '\n' || text.back() == '.')) {
      text.pop_back();
    } else if (text.ends_with(IdeographicFullStop)) {
      text.resize(text.size() - IdeographicFullStop.size());
    } else {
      return text;
    }
  }
}

bool ReadWhole(SystemFile& file, std::string& content) {
  std::size_t expected = 0;
  if (const std::optional<std::uint64_t> size = file.Size(); size && *size > 0) {
    expected = static_cast<std::size_t>(*size);
    // Room for the text as CR LF lines even when every byte is a lone line end, so that the
    // lines are made in place. Only what is written to takes memory.
    content.reserve(2 * expected + LineEnd.size());
  }
  // The file is read straight into the text, not through a buffer of its own: every page that
  // a process touches for the first time costs a fault.
  std::size_t size = 0;
  for (;;) {
    // One byte more than the file holds, so that the read that finds its end needs no growth.
    if (size == content.size()) content.resize(std::max(expected + 1, 2 * size + 4096));
    const std::optional<std::size_t> count =
        file.Read(content.data() + size, content.size() - size);
    if (!count) return false;
    if (*count == 0) break;
    size += *count;
  }
  content.resize(size);
  return true;
}

// Calls found(position, length) for every line end of text, in order: a CR LF pair is one line
// end of length 2, any other CR or LF one of length 1.
template <typename Found>
void ForEachLineEnd(std::string_view text, Found found) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // One comparison passes nearly every byte: both line-end bytes lie at or below CR.
    if (static_cast<unsigned char>(text[pos]) > '\r' || (text[pos] != '\r' && text[pos] != '\n')) {
      continue;
    }
    const bool pair = text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
    found(pos, pair ? 2 : 1);
    if (pair) ++pos;
  }
}

std::size_t LineFeeds(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    ++count;
  }
  return count;
}

// The length of the line end that closes text[0, end): seen from its back, an LF after a CR is
// the pair that ForEachLineEnd finds from the front.
std::size_t LineEndBefore(std::string_view text, std::size_t end) {
  return end >= 2 && text[end - 2] == '\r' && text[end - 1] == '\n' ? 2 : 1;
}

// Cuts text into a line list without a second copy of it: the text itself becomes the list's
// CR LF text. A file is often the larger part of a read's memory.
LineList CutOwnText(std::string text) {
  text.resize(std::min(text.find('\0'), text.size()));

  // Every line of the list ends in CR LF, so a lone CR or LF grows by one byte and a last line
  // without a line end by two. ends: where each line's CR LF begins in the grown text.
  // Room for a line end at every LF, which CR LF and LF files need exactly: a large file's list
  // is made without a copy that doubling would leave behind.
  std::vector<std::size_t> ends;
  ends.reserve(LineFeeds(text) + 1);
  std::size_t growth = 0;
  std::size_t lastLineStart = 0;
  ForEachLineEnd(text, [&](std::size_t pos, std::size_t length) {
    ends.push_back(pos + growth);
    growth += LineEnd.size() - length;
    lastLineStart = pos + length;
  });
  const bool lastLineOpen = lastLineStart < text.size();
  if (lastLineOpen) {
    ends.push_back(text.size() + growth);
    growth += LineEnd.size();
  }

  // Lines move forward by the growth before them, so they are moved from the last one back:
  // no byte is overwritten before it has moved. Once no growth is left, the lines before are
  // where they belong, CR LF pairs included.
  std::size_t source = text.size();  // the end of what has not moved yet
  text.resize(text.size() + growth);
  for (std::size_t line = ends.size(); growth > 0;) {
    --line;
    const std::size_t ownEnd =
        line + 1 == ends.size() && lastLineOpen ? 0 : LineEndBefore(text, source);
    source -= ownEnd;
    growth -= LineEnd.size() - ownEnd;
    const std::size_t start = line == 0 ? 0 : ends[line - 1] + LineEnd.size();
    const std::size_t length = ends[line] - start;
    source -= length;
    std::memmove(text.data() + start, text.data() + source, length);
    std::memcpy(text.data() + ends[line], LineEnd.data(), LineEnd.size());
  }
  return LineList::FromCrLfText(std::move(text), std::move(ends));
}

[[noreturn]] void RaiseCannotCreate(std::string_view fileName, SystemError error) {
  throw Failure(Messages::CannotCreate(SystemAbsolutePath(fileName), TrimmedSystemText(error)));
}

void WriteAll(SystemFile& file, std::string_view text) {
  if (!file.WriteAll(text)) throw Failure(std::string(Messages::StreamWriteError));
}

void CloseWritten(SystemFile& file) {
  if (!file.Close()) throw Failure(std::string(Messages::StreamWriteError));
}

// A file saved whole or not at all. The failures that the name meets come first, with their
// described texts, before anything is made; then the text goes into a new file beside the target
// that takes its place only when whole, so that a write that fails (a full disk) leaves what was
// there as it was and nothing of its own. A device or a pipe is written in place.
class SavedFile {
 public:
  explicit SavedFile(std::string_view target) : target_(target), file_(Open(target_, beside_)) {}
  ~SavedFile() {
    if (beside_.empty()) return;
    if (file_.IsOpen()) file_.Close();
    RemoveSystemFile(beside_);
  }
  SavedFile(const SavedFile&) = delete;
  SavedFile& operator=(const SavedFile&) = delete;

  void Write(std::string_view text) { WriteAll(file_, text); }

  void Finish() {
    CloseWritten(file_);
    if (beside_.empty()) return;
    if (const std::optional<SystemError> error = ReplaceSystemFile(beside_, target_)) {
      RaiseCannotCreate(target_, *error);
    }
    beside_.clear();
  }

 private:
  static SystemFile Open(const std::string& target, std::string& beside) {
    CheckCanCreate(target);
    if (!WritesInPlace(target)) {
      SystemFile file = SystemFile::CreateBeside(target, beside);
      if (file.IsOpen()) return file;
      beside.clear();
      // A folder that takes no new file may still hold a file that may be written (the check
      // above found it so): that one is rewritten in place, as it always was, without a new
      // file's safety.
      if (!IsAccessDenied(file.Error())) RaiseCannotCreate(target, file.Error());
    }
    SystemFile file = SystemFile::Create(target);
    if (!file.IsOpen()) RaiseCannotCreate(target, file.Error());
    return file;
  }

  std::string target_;
  std::string beside_;  // the new file, until it has taken the target's place
  SystemFile file_;
};

}  // namespace

void CheckCanCreate(std::string_view fileName) {
  if (const std::optional<SystemError> error = WhyCreateWouldFail(fileName)) {
    RaiseCannotCreate(fileName, *error);
  }
}

LineList LoadLines(std::string_view fileName) {
  SystemFile file = SystemFile::OpenToRead(fileName);
  std::string content;
  if (!file.IsOpen() || !ReadWhole(file, content)) {
    throw Failure(
        Messages::CannotOpen(SystemAbsolutePath(fileName), TrimmedSystemText(file.Error())));
  }
  return CutOwnText(std::move(content));
}

struct TextSink::Open {
  explicit Open(std::string_view fileName) : File(fileName) {}
  SavedFile File;
};

namespace {

// What a sink writes at a time: a few pages used over and over, which cost less than the fresh
// pages of a whole text, and few enough calls to write.
constexpr std::size_t PieceBytes = 64 * 1024;

}  // namespace

TextSink::TextSink() : writeAt_(std::string::npos) {}

TextSink::TextSink(std::string_view fileName)
    : file_(std::make_unique<Open>(fileName)), writeAt_(PieceBytes) {
  // Room for what a writer adds at once past the piece's size (a line, a solid's faces), so
  // that it never moves.
  piece_.reserve(PieceBytes + 4096);
}

TextSink::~TextSink() = default;

void TextSink::WritePiece() {
  file_->File.Write(piece_);
  piece_.clear();
}

std::string TextSink::Finish() {
  if (!file_) return std::move(piece_);
  WritePiece();
  file_->File.Finish();
  return {};
}

void SaveLines(std::string_view fileName, const LineList& lines) {
  SavedFile file(fileName);
  file.Write(lines.Text());
  file.Finish();
}

}  // namespace section3d
