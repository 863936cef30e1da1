// What the window's behaviour asks of a toolkit: the three texts, the two file dialogs, the two
// boxes and the preview's drawing surface. A skin creates the controls and answers these calls;
// it decides nothing of its own. Texts and file names are UTF-8 on every platform.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mesh/preview/SectionPreview.h"

namespace section3d {

// How a file dialog opens this time.
struct FileDialogRequest {
  std::string_view FilterName;        // shown in the dialog's type list, "平面データ(*.dtr)"
  std::string_view FilterPattern;     // the names listed, "*.dtr"
  std::string_view DefaultExtension;  // given to a typed name without one; empty for none
  std::string StartName;              // the full path chosen last; empty before the first
  std::string StartFolder;            // where to open while no name was chosen; empty: anywhere
};

class WindowSkin {
 public:
  virtual ~WindowSkin() = default;

  virtual std::string FileNameText() const = 0;
  virtual void SetFileNameText(std::string_view text) = 0;
  virtual std::string LayerText() const = 0;
  virtual std::string PitchText() const = 0;

  // The modal dialogs: the full path the user confirmed, nothing when cancelled. Open accepts
  // any name, of a missing file too, and adds no extension; Save replaces without a question.
  virtual std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) = 0;

  // "情報", the information icon and OK; returns when the box is closed.
  virtual void ShowInformationBox(std::string_view message) = 0;
  // The application title, the stop icon and OK; message is shown as it is.
  virtual void ShowErrorBox(std::string_view message) = 0;

  // A drawing surface on Image1's picture, which is made at the first drawing; the image shows
  // what was drawn once the surface is gone, also after a failure part way.
  virtual std::unique_ptr<SectionCanvas> PreviewCanvas() = 0;
};

}  // namespace section3d
