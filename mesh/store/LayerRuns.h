// Where a table's entries past the section follow from the section's, layer after layer: the
// extrusion records that rule in place of millions of copies, and each entry is made when read.
#pragma once

#include <cstdint>
#include <limits>

namespace section3d {

// Division of non-negative 32-bit numbers by a fixed divisor as one multiplication: a table read
// through a rule divides once for every entry, and a hardware division would cost more than the
// rest of the read. The multiplier is ceil(2^64 / divisor), exact for every 32-bit dividend
// (Lemire, Kaser and Kurz, "Faster remainder by direct computation", 2019).
class FixedDivisor {
 public:
  // divisor >= 1.
  explicit FixedDivisor(std::uint32_t divisor = 1)
      : multiplier_(divisor > 1 ? std::numeric_limits<std::uint64_t>::max() / divisor + 1 : 0) {}

  std::uint32_t Quotient(std::uint32_t dividend) const {
    // A divisor of 1 has no 64-bit multiplier: 2^64 itself.
    if (multiplier_ == 0) return dividend;
    using Wide = unsigned __int128;
    return static_cast<std::uint32_t>((Wide{multiplier_} * dividend) >> 64);
  }

 private:
  std::uint64_t multiplier_;
};

// The entries First..Last of a table, Period to a layer: the layers after the section's, each
// of Period entries, the first of them following the section's entries 1..Period.
class LayerRuns {
 public:
  LayerRuns() = default;

  // Layers 1..layers after the section's Period entries (Period >= 1, (layers + 1) × Period
  // within the table).
  LayerRuns(std::int32_t period, std::int32_t layers)
      : period_(period),
        last_(period * (layers + 1)),
        divisor_(static_cast<std::uint32_t>(period)) {}

  bool operator==(const LayerRuns& other) const {
    return period_ == other.period_ && last_ == other.last_;
  }

  bool Holds(std::int32_t index) const { return index > period_ && index <= last_; }
  bool Empty() const { return last_ <= period_; }
  std::int32_t First() const { return period_ + 1; }
  std::int32_t Last() const { return last_; }

  // An entry that the runs hold: its layer (1 for the first after the section) and the entry of
  // the section that it follows.
  struct Place {
    std::int32_t Layer = 0;
    std::int32_t Entry = 0;
  };
  Place PlaceOf(std::int32_t index) const {
    const auto layer =
        static_cast<std::int32_t>(divisor_.Quotient(static_cast<std::uint32_t>(index - 1)));
    return {layer, index - layer * period_};
  }

 private:
  std::int32_t period_ = 0;
  std::int32_t last_ = 0;
  FixedDivisor divisor_;
};

}  // namespace section3d
