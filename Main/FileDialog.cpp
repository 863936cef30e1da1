#include "Main/FileDialog.h"

#include <QStringList>

namespace section3d {

FileDialog::FileDialog(QWidget* parent, Purpose purpose) : QFileDialog(parent) {
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::AnyFile);
  if (purpose == Purpose::Open) {
    setAcceptMode(QFileDialog::AcceptOpen);
  } else {
    setAcceptMode(QFileDialog::AcceptSave);
    setOption(QFileDialog::DontConfirmOverwrite);
  }
}

bool FileDialog::Execute() {
  if (!fileName_.isEmpty()) selectFile(fileName_);
  if (exec() != QDialog::Accepted) return false;
  const QStringList chosen = selectedFiles();
  if (chosen.isEmpty()) return false;
  fileName_ = chosen.first();
  return true;
}

}  // namespace section3d
