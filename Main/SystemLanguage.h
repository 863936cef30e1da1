// Qt's own texts in the dialogs and boxes ("Look in:", "Cancel", ...) in the language of the
// system's locale, as the system dialogs of a desktop are.
#pragma once

class QCoreApplication;

namespace section3d {

// Installs Qt's translation for the system's locale where one is installed; otherwise Qt's
// texts stay English.
void TranslateQtTexts(QCoreApplication& application);

}  // namespace section3d
