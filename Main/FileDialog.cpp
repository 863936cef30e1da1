#include "Main/FileDialog.h"

#include <QFileInfo>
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

QString FileDialog::WithDefaultSuffix(const QString& fileName) const {
  // Qt leaves a typed name without its extension when the current folder of the process, not
  // the dialog's, holds a folder of that name.
  const QFileInfo file(fileName);
  if (defaultSuffix().isEmpty() || file.fileName().contains(u'.') || file.isDir()) {
    return fileName;
  }
  return fileName + u'.' + defaultSuffix();
}

bool FileDialog::Execute() {
  if (!fileName_.isEmpty()) selectFile(fileName_);
  if (exec() != QDialog::Accepted) return false;
  const QStringList chosen = selectedFiles();
  if (chosen.isEmpty()) return false;
  fileName_ = WithDefaultSuffix(chosen.first());
  return true;
}

}  // namespace section3d
