// Start-up measurement: when SECTION3D_REPORT_FIRST_FRAME is set, the process writes the
// monotonic clock in nanoseconds on standard output as soon as its window has painted its first
// frame, and ends at once. A tool compares the program's start with a bare Qt window's this way.
#pragma once

class QWidget;

namespace section3d {

// Reads the variable once; without it nothing is installed and the window runs as always.
void ReportFirstFrameIfAsked(QWidget& window);

}  // namespace section3d
