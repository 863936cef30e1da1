// Qt's application object, started so that a missing display ends the process with one line on
// standard error and exit status 1, where Qt itself would abort with a page of advice.
#pragma once

#include <QApplication>
#include <memory>

namespace section3d {

// argc must outlive the application, as Qt requires.
std::unique_ptr<QApplication> StartApplicationOrExit(int& argc, char** argv);

}  // namespace section3d
