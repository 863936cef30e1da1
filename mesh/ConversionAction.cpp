#include "mesh/ConversionAction.h"

#include "mesh/SolverInputWriter.h"

namespace section3d {

void ExtrudeAndWrite(MeshStore& store, ExtrusionSettings& settings, std::string_view fileName,
                     std::string_view layerText, std::string_view pitchText) {
  // The layered counts are the section's own before anything can fail: a text that is no number
  // or a full store then leaves a mesh of the section alone, which the plot data drawn next
  // shows as it stands, instead of counts from an earlier run over rows rewritten since.
  store.Node3DCount = store.NodeCount;
  store.Elem3DCount = store.ElemCount;
  ReadExtrusionSettings(settings, layerText, pitchText);
  ExtrudeLayers(store, settings);
  WriteSolverInput(store, fileName);
}

}  // namespace section3d
