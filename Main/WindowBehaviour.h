// What Form1 does when the user acts: what is read, in which order, which box and which dialog
// shows it. Written once for every toolkit; a skin (WindowSkin) supplies the controls' texts,
// the dialogs, the boxes and the picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Main/WindowSkin.h"
#include "mesh/session/ConversionSession.h"
#include "mesh/store/MeshStore.h"

namespace section3d {

class WindowBehaviour {
 public:
  explicit WindowBehaviour(WindowSkin& skin);
  WindowBehaviour(const WindowBehaviour&) = delete;
  WindowBehaviour& operator=(const WindowBehaviour&) = delete;

  // The three actions. Each ends at its first failure, which the error box shows; none lets a
  // failure escape to the toolkit's event loop.
  void EditFileNameDblClick();
  void SpeedButton1Click();
  void SpeedButton2Click();

  // A file named at the start: read and drawn as if chosen in the open dialog, which then
  // starts from it.
  void OpenFromCommandLine(std::string_view fileName);

  // The steps of the actions; each raises a Failure that ends the action calling it.
  // Reads the file that EditFileName names, showing every unreadable number in the information
  // box.
  void ReadPlaneData();
  // Draws the section as read on Image1.
  void DrawSection();

  // The settings of the last conversion, taken from EditInc and EditPitch.
  std::int32_t LayerCount() const { return session_.Settings().LayerCount; }
  double Pitch() const { return session_.Settings().Pitch; }
  const MeshStore& Store() const { return *session_.Store(); }

 private:
  // Every failure ends the action here and is shown in the error box.
  template <typename Action>
  void Run(Action action);
  // The steps after the open dialog: the box shows the chosen name, the file is read and drawn.
  void OpenChosenFile(const std::string& fileName);

  // The session's report as the window shows it: each unreadable number in the information box
  // as the read meets it, the failure raised to end the action, and the file that a failed write
  // did not replace named after it in the box; nothing else.
  void Present(const ConversionReport& report);
  EventSink InformationBoxes();

  WindowSkin& skin_;
  // The lines that the error box shows after the failure that ends the current action.
  std::vector<std::string> besideFailure_;
  // Whether that failure is a sentence of ours (an empty box's refusal), which ends in its own
  // full stop rather than the error box's.
  bool failureOwnSentence_ = false;
  // One store for the process, never made anew, and every unreadable number in a box.
  ConversionSession session_;
  // The names chosen last in the two dialogs, from which they start the next time.
  std::string openName_;
  std::string saveName_;
  // The folder of the plane-data file read last, where the plot data belongs beside the solver
  // input file; empty before any read.
  std::string sectionFolder_;
};

// The folder of a file name made absolute against the current folder.
std::string FolderOf(std::string_view fileName);

}  // namespace section3d
