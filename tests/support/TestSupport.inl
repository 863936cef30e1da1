#include "mesh/Failure.h"

namespace section3d::testing {

template <typename Action>
std::string FailureText(Action action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.Message();
  }
  return "";
}

}  // namespace section3d::testing
