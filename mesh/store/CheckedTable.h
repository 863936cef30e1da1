// A table of the mesh store: entries First..last, every access checked against those bounds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "mesh/store/Checked.h"
#include "mesh/store/StorePages.h"

namespace section3d {

// A table indexed First..last whose every access is checked against those bounds. Its entries
// live in pages made (zeroed) when one of their entries is first written, so that a table of
// millions of entries costs only the pages that the mesh uses, and a page never moves: a
// reference to an entry stays valid while others are written. The last page holds only what
// the table has left, so that a small table costs what its entries cost; a copy copies only as
// far as the table was ever written.
template <typename Value, std::int32_t First>
class CheckedTable {
 public:
  explicit CheckedTable(std::int32_t last)
      : last_(last),
        entries_(static_cast<std::size_t>(last - First) + 1),
        pages_(PageOf(entries_ - 1) + 1) {}

  CheckedTable(const CheckedTable& other)
      : last_(other.last_),
        entries_(other.entries_),
        written_(other.written_),
        pages_(other.pages_.size()) {
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      if (other.pages_[p]) pages_[p] = CopyOfPage(other, p);
    }
  }

  CheckedTable& operator=(const CheckedTable& other) {
    if (this != &other) *this = CheckedTable(other);
    return *this;
  }

  CheckedTable(CheckedTable&&) noexcept = default;
  CheckedTable& operator=(CheckedTable&&) noexcept = default;
  ~CheckedTable() = default;

  Value& At(std::int32_t index) {
    const std::size_t offset = Offset(index);
    Page& page = pages_[PageOf(offset)];
    if (!page) page = NewPage(PageOf(offset));
    if (offset >= written_) written_ = offset + 1;
    return page[offset % PageEntries];
  }

  const Value& At(std::int32_t index) const {
    static const Value Untouched{};
    const std::size_t offset = Offset(index);
    const Page& page = pages_[PageOf(offset)];
    return page ? page[offset % PageEntries] : Untouched;
  }

  std::int32_t Last() const { return last_; }

 private:
  static constexpr std::size_t PageEntries = StorePageBytes / sizeof(Value);

  static_assert(std::is_trivially_copyable_v<Value>, "pages are zeroed bytes");

  struct Release {
    std::size_t Bytes = 0;
    void operator()(Value* page) const { FreeStorePage(page, Bytes); }
  };
  using Page = std::unique_ptr<Value[], Release>;

  static std::size_t PageOf(std::size_t offset) { return offset / PageEntries; }

  std::size_t EntriesOfPage(std::size_t page) const {
    return std::min(PageEntries, entries_ - page * PageEntries);
  }

  Page NewPage(std::size_t page) const {
    const std::size_t bytes = EntriesOfPage(page) * sizeof(Value);
    const PageBacking backing = page == 0 ? PageBacking::Ordinary : PageBacking::Huge;
    return Page(static_cast<Value*>(NewStorePage(bytes, backing)), Release{bytes});
  }

  // What lies beyond the written part is zero in both, as the new page is made.
  Page CopyOfPage(const CheckedTable& other, std::size_t page) const {
    Page copy = NewPage(page);
    const std::size_t start = page * PageEntries;
    const std::size_t used =
        other.written_ > start ? std::min(EntriesOfPage(page), other.written_ - start) : 0;
    std::memcpy(copy.get(), other.pages_[page].get(), used * sizeof(Value));
    return copy;
  }

  std::size_t Offset(std::int32_t index) const {
    return static_cast<std::size_t>(CheckedIndex(index, First, last_) - First);
  }

  std::int32_t last_;
  std::size_t entries_;
  // One past the highest entry ever written: the part of the table that a copy copies.
  std::size_t written_ = 0;
  std::vector<Page> pages_;
};

}  // namespace section3d
