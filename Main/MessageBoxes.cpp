#include "Main/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "Main/Utf8Text.h"
#include "mesh/texts/Messages.h"

namespace section3d {

namespace {

// Owned by no window, so that Qt centres the box on the screen.
void ShowBox(QMessageBox::Icon icon, std::string_view title, std::string_view message) {
  QMessageBox box(icon, FromUtf8(title), FromUtf8(message));
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

void ShowInformationBox(std::string_view message) {
  ShowBox(QMessageBox::Information, Messages::InformationTitle, message);
}

void ShowErrorBox(std::string_view message) {
  ShowBox(QMessageBox::Critical, Messages::ApplicationTitle, message);
}

}  // namespace section3d
