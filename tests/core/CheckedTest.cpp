/*
 * Pins the limits at which checked integer and real arithmetic fails, and the endings after which
 * an error text gets a full stop; FailureText runs each failing lambda and returns its message for
 * comparison.
 */
#include "mesh/store/Checked.h"

#include <gtest/gtest.h>

#include <limits>

#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr double Huge = std::numeric_limits<double>::max();

TEST(Checked, IndexAndIntegerFailures) {
  // Both bounds are inclusive: 2000 passes, while 0 and 2001 fail.
  EXPECT_EQ(CheckedIndex(2000, 1, 2000), 2000);
  EXPECT_EQ(FailureText([] { CheckedIndex(0, 1, 2000); }), Messages::RangeError);
  EXPECT_EQ(FailureText([] { CheckedIndex(2001, 1, 2000); }), Messages::RangeError);
  EXPECT_EQ(CheckedAdd(Max - 1, 1), Max);
  EXPECT_EQ(FailureText([] { CheckedAdd(Max, 1); }), Messages::IntegerOverflow);
  EXPECT_EQ(FailureText([] { CheckedAdd(Min, -1); }), Messages::IntegerOverflow);
  EXPECT_EQ(FailureText([] { CheckedSubtract(Min, 1); }), Messages::IntegerOverflow);
  // Here the second argument itself is already out of range, and the message ends with the refused
  // index.
  EXPECT_EQ(FailureText([] { CheckedListIndex(1, 1); }),
            "リストのインデックスが範囲を超えています (1)");
  EXPECT_EQ(FailureText([] { CheckedListIndex(-1, 0); }),
            "リストのインデックスが範囲を超えています (-1)");
}

TEST(Checked, RealFailures) {
  EXPECT_EQ(FailureText([] { RealQuotient(1.0, 0.0); }), Messages::RealDivisionByZero);
  // Zero over zero has no infinite result to report, so it must fail differently from 1.0 / 0.0.
  EXPECT_EQ(FailureText([] { RealQuotient(0.0, 0.0); }), Messages::InvalidRealOperation);
  EXPECT_EQ(FailureText([] { RealProduct(Huge, 2.0); }), Messages::RealOverflow);
  EXPECT_EQ(FailureText([] { RealDifference(Huge, -Huge); }), Messages::RealOverflow);
  EXPECT_EQ(RealProduct(1e-300, 1e-300), 0.0);  // underflow is no failure
  // Rounds towards minus infinity; a plain cast would give 0.
  EXPECT_EQ(FloorToInteger(-0.5), -1);
  // The range applies after flooring: 2147483647.9 becomes Max and passes, whereas -2147483648.5
  // becomes -2147483649 and fails.
  EXPECT_EQ(FloorToInteger(2147483647.9), Max);
  EXPECT_EQ(FloorToInteger(-2147483648.0), Min);
  EXPECT_EQ(FailureText([] { FloorToInteger(2147483648.0); }), Messages::InvalidRealOperation);
  EXPECT_EQ(FailureText([] { FloorToInteger(-2147483648.5); }), Messages::InvalidRealOperation);
}

TEST(Messages, FullStopOfTheDefaultErrorBox) {
  EXPECT_EQ(Messages::WithFullStop("範囲チェックエラー"), "範囲チェックエラー.");
  EXPECT_EQ(Messages::WithFullStop("done."), "done.");
  EXPECT_EQ(Messages::WithFullStop("a-"), "a-");
  EXPECT_EQ(Messages::WithFullStop("a "), "a ");
  EXPECT_EQ(Messages::WithFullStop("a!"), "a!");
  // A slash is 0x2F, one past the full stop at 0x2E; the ASCII endings left unchanged here lie
  // between 0x20 and 0x2E.
  EXPECT_EQ(Messages::WithFullStop("a/"), "a/.");
  EXPECT_EQ(Messages::WithFullStop("(0)"), "(0)");
  EXPECT_EQ(Messages::WithFullStop(""), "");
}

}  // namespace
}  // namespace section3d
