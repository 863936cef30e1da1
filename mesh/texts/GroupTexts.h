// The boundary groups as the user reads their names, in the user's language: the 3-D view's
// labels. The files name the groups in English whatever the language (BoundaryGroups.h), and
// BoundaryGroupLabel chooses among these by the group's kind.
#pragma once

#include "mesh/texts/Translation.h"

namespace section3d::GroupTexts {

// TRANSLATORS: the boundary group of the section's own faces, the front of the layered mesh.
inline constexpr const char* Front = Marked("front (the section)");
// TRANSLATORS: the boundary group of the far faces of the last layer.
inline constexpr const char* Back = Marked("back (far side of the last layer)");
// TRANSLATORS: the boundary group of the side faces along run {run} of the section's outline,
// which runs from section node {first} to section node {last}.
inline constexpr const char* Side = Marked("side {run} (nodes {first} to {last})");

}  // namespace section3d::GroupTexts
