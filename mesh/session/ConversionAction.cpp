#include "mesh/session/ConversionAction.h"

#include "mesh/formats/SolverInputWriter.h"
#include "mesh/layers/LayerHeights.h"
#include "mesh/session/FileIdentity.h"
#include "mesh/texts/Failure.h"

namespace section3d {

namespace {

template <typename ReadSettings>
void Convert(MeshStore& store, std::string_view fileName, ReadSettings readSettings,
             ExtrusionSettings& settings, CoordinateDigits digits) {
  // The layered counts are the section's own before anything can fail: a text that is no number
  // or a full store then leaves a mesh of the section alone, which the plot data drawn next
  // shows as it stands, instead of counts from an earlier run over rows rewritten since.
  store.Node3DCount = store.NodeCount;
  store.Elem3DCount = store.ElemCount;
  readSettings();
  ExtrudeLayers(store, settings);
  // Asked again here for a caller that did not ask before the read, and for a file that became
  // the solver file since.
  RefuseToConvertOntoItself(fileName);
  WriteSolverInput(store, fileName, digits);
}

}  // namespace

void RefuseToConvertOntoItself(std::string_view fileName) {
  // The name rule keeps a name that already ends in ".TXT": converting the solver file by
  // mistake would read it as plane data and then replace it.
  RefuseToOverwrite(fileName, SolverInputFileName(fileName));
}

void ExtrudeAndWrite(MeshStore& store, ExtrusionSettings& settings, std::string_view fileName,
                     std::string_view layerText, std::string_view pitchText,
                     CoordinateDigits digits) {
  Convert(
      store, fileName, [&] { ReadExtrusionSettings(settings, layerText, pitchText); }, settings,
      digits);
}

void ExtrudeAndWriteHeights(MeshStore& store, ExtrusionSettings& settings,
                            std::string_view fileName, std::string_view heightsText,
                            CoordinateDigits digits) {
  Convert(
      store, fileName, [&] { ReadLayerHeights(settings, heightsText); }, settings, digits);
}

std::optional<std::int32_t> LayerCountOf(std::string_view layerText, std::string_view pitchText) {
  ExtrusionSettings settings;
  try {
    ReadExtrusionSettings(settings, layerText, pitchText);
  } catch (const Failure&) {
    return std::nullopt;
  }
  return settings.LayerCount;
}

std::optional<std::int32_t> LayerCountOfHeights(std::string_view heightsText) {
  ExtrusionSettings settings;
  try {
    ReadLayerHeights(settings, heightsText);
  } catch (const Failure&) {
    return std::nullopt;
  }
  return settings.LayerCount;
}

void ReadNewSection(MeshStore& store, std::string_view fileName,
                    const InformationCallback& inform) {
  ReadPlaneData(store, fileName, inform);
  if (fileName.empty()) return;  // nothing read: the store as the last action left it
  store.Node3DCount = 0;
  store.Elem3DCount = 0;
}

}  // namespace section3d
