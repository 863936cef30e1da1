// A single-line edit box that reports a double click, as the file-name box needs.
#pragma once

#include <QLineEdit>

namespace section3d {

class DoubleClickEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit DoubleClickEdit(QWidget* parent);

 signals:
  void DoubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace section3d
