// The store's tables at any capacity: bounds checked as at 2000, entries zero until written.
#include "mesh/store/MeshStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;

TEST(MeshStore, EveryCapacityBoundsItsTablesExactly) {
  for (std::int32_t capacity : {1, 7, 4096, 4097, 2000, MeshStore::LargestCapacity}) {
    MeshStore store(capacity);
    const MeshStore& unchanged = store;
    EXPECT_EQ(store.MaxNodes(), capacity);
    EXPECT_EQ(store.MaxElems(), capacity);
    store.NodeZ.At(capacity) = -2.5;
    store.ElemNodes.At(8, capacity) = capacity;
    store.ElemNodes.At(1, 0) = 3;
    EXPECT_EQ(unchanged.NodeZ.At(capacity), -2.5) << capacity;
    EXPECT_EQ(unchanged.ElemNodes.At(8, capacity), capacity) << capacity;
    EXPECT_EQ(unchanged.NodeX.At(capacity), 0.0) << "never written: " << capacity;
    EXPECT_EQ(unchanged.ElemNodes.At(4, capacity / 2), 0) << "never written: " << capacity;
    for (auto outside : std::initializer_list<std::function<void()>>{
             [&] { store.NodeX.At(capacity + 1) = 1.0; },
             [&] { store.NodeY.At(0) = 1.0; },
             [&] { (void)unchanged.NodeZ.At(capacity + 1); },
             [&] { store.ElemNodes.At(1, capacity + 1) = 1; },
             [&] { store.ElemNodes.At(1, -1) = 1; },
             [&] { store.ElemNodes.At(9, 1) = 1; },
             [&] { (void)unchanged.ElemNodes.At(0, 1); },
         }) {
      EXPECT_EQ(FailureText(outside), Messages::RangeError) << capacity;
    }
  }
}

TEST(MeshStore, EntriesStayPutAndCopiesAreTheirOwn) {
  // A million entries span several pages, however large a platform makes them.
  MeshStore store(1'000'000);
  double& first = store.NodeX.At(1);
  first = 1.5;
  // Writing far away makes new pages; the entry written first must not move.
  for (std::int32_t node = 2; node <= 1'000'000; node += 9'973) store.NodeX.At(node) = node;
  first = 2.5;
  EXPECT_EQ(store.NodeX.At(1), 2.5);

  MeshStore copy = store;
  copy.NodeX.At(1) = 7.0;
  copy.NodeX.At(999'999) = 9.0;
  EXPECT_EQ(store.NodeX.At(1), 2.5);
  EXPECT_EQ(store.NodeX.At(999'999), 0.0);
  EXPECT_EQ(copy.NodeX.At(997'302), 997'302.0);
  store = copy;
  EXPECT_EQ(store.NodeX.At(999'999), 9.0);
}

// Copies copy as far as each table was ever written, page by page. The capacities put the last
// written entry at the start, the middle and the end of a page, in a last page cut short, in a
// later page of its own and beyond the largest page that comes from the heap.
TEST(MeshStore, CopiesHoldEveryWrittenEntryAndZeroBeyond) {
  for (std::int32_t capacity : {3, 2000, 8'191, 8'192, 8'193, 262'144, 262'145, 300'000}) {
    MeshStore store(capacity);
    const std::int32_t middle = (capacity + 1) / 2;
    store.NodeX.At(1) = 1.0;
    store.NodeZ.At(middle) = -3.0;
    store.ElemNodes.At(2, capacity) = 7;
    store.NodeY.At(capacity) = 0.5;

    MeshStore copy = store;
    EXPECT_EQ(copy.NodeX.At(1), 1.0) << capacity;
    EXPECT_EQ(copy.NodeZ.At(middle), -3.0) << capacity;
    EXPECT_EQ(copy.ElemNodes.At(2, capacity), 7) << capacity;
    EXPECT_EQ(copy.NodeY.At(capacity), 0.5) << capacity;
    EXPECT_EQ(std::as_const(copy).NodeZ.At(capacity), 0.0) << "never written: " << capacity;
    EXPECT_EQ(std::as_const(copy).ElemNodes.At(3, capacity), 0) << "never written: " << capacity;

    // What the copy writes beyond what it was copied from is copied on in turn.
    copy.NodeX.At(capacity) = 2.0;
    copy.NodeZ.At(1) = 4.0;
    const MeshStore again = copy;
    EXPECT_EQ(again.NodeX.At(capacity), 2.0) << capacity;
    EXPECT_EQ(again.NodeX.At(1), 1.0) << capacity;
    EXPECT_EQ(again.NodeZ.At(1), 4.0) << capacity;
    EXPECT_EQ(again.NodeZ.At(middle), -3.0) << capacity;
    EXPECT_EQ(std::as_const(store).NodeX.At(capacity), 0.0) << "the copy's own: " << capacity;
    if (capacity <= 8'193) {
      EXPECT_TRUE(tests::SameStore(again, copy)) << capacity;
    }
  }
}

// The division by a multiplication that reads the layers: as exact as the hardware's, for every
// 32-bit dividend, at the ends and all over.
TEST(FixedDivisor, DividesAsDivisionDoes) {
  std::uint32_t random = 12345;
  auto next = [&] { return random = random * 1664525u + 1013904223u; };
  for (std::uint32_t divisor :
       {1u, 2u, 3u, 7u, 10u, 641u, 1000u, 99991u, 9999999u, 2147483647u, 4294967295u}) {
    const FixedDivisor fixed(divisor);
    std::vector<std::uint32_t> dividends = {0,           1,           divisor - 1, divisor,
                                            divisor + 1, 2147483647u, 4294967295u};
    for (std::uint32_t k = 2; k < 2000; ++k) {
      dividends.push_back(divisor * k - 1);
      dividends.push_back(divisor * k);
    }
    for (int i = 0; i < 100000; ++i) dividends.push_back(next());
    for (std::uint32_t dividend : dividends) {
      ASSERT_EQ(fixed.Quotient(dividend), dividend / divisor) << dividend << " / " << divisor;
    }
  }
}

}  // namespace
}  // namespace section3d
