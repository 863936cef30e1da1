#include "Main/FileDialog.h"

#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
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

QLineEdit* FileDialog::NameBox() const {
  return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void FileDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  if (QLineEdit* name = NameBox(); name != nullptr && name->completer() != nullptr) {
    name->completer()->setWidget(name);
  }
}

void FileDialog::hideEvent(QHideEvent* event) {
  // The name box's completion list is a window of its own: Enter closes the dialog while the
  // list stays up, and a folder listing that arrives later brings it back. Over the main window
  // it would swallow the user's next click. Without its box, the completer neither keeps nor
  // shows it.
  if (QLineEdit* name = NameBox(); name != nullptr && name->completer() != nullptr) {
    name->completer()->setWidget(nullptr);
  }
  QFileDialog::hideEvent(event);
}

bool FileDialog::Execute() {
  if (!fileName_.isEmpty()) {
    selectFile(fileName_);
    // Qt cuts the leading "/" off a name whose folder is missing, which would make it relative
    // to the current folder: the box shows the whole name instead.
    QLineEdit* name = NameBox();
    if (name != nullptr && !QFileInfo(fileName_).dir().exists()) name->setText(fileName_);
  } else if (!folder_.isEmpty()) {
    setDirectory(folder_);
  }
  if (exec() != QDialog::Accepted) return false;
  const QStringList chosen = selectedFiles();
  if (chosen.isEmpty()) return false;
  fileName_ = WithDefaultSuffix(chosen.first());
  return true;
}

}  // namespace section3d
