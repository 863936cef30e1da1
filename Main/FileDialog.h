// Qt's own file dialogs, alike on every desktop, each remembering the name chosen last.
#pragma once

#include <QFileDialog>
#include <QString>

class QLineEdit;

namespace section3d {

class FileDialog : public QFileDialog {
 public:
  enum class Purpose { Open, Save };

  // Open: any name is accepted, even of a missing file or folder, and none gets an extension.
  // Save: an existing file is replaced without a question.
  FileDialog(QWidget* parent, Purpose purpose);

  // Shows the dialog modally, starting from the name chosen last. True when the user confirmed
  // a name; FileName() is then its full path.
  bool Execute();
  const QString& FileName() const { return fileName_; }
  // The next Execute starts from fileName, as if it had been chosen last.
  void StartFrom(const QString& fileName) { fileName_ = fileName; }
  // Until a name has been chosen, Execute opens in folder; a chosen name wins over it.
  void OpenInFolderUntilChosen(const QString& folder) { folder_ = folder; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QString WithDefaultSuffix(const QString& fileName) const;
  QLineEdit* NameBox() const;

  QString fileName_;
  QString folder_;
};

}  // namespace section3d
