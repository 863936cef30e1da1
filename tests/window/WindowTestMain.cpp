// The window tests run the real window on Qt's offscreen platform unless told otherwise, so that
// they need no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "Main/SystemLanguage.h"

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (as the build does to register them) needs no application.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // As the program starts: Qt's texts in the system's language.
  section3d::TranslateQtTexts(application);
  return RUN_ALL_TESTS();
}
