#include "Main/DoubleClickEdit.h"

namespace section3d {

DoubleClickEdit::DoubleClickEdit(QWidget* parent) : QLineEdit(parent) {}

void DoubleClickEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  // The box still selects the word under the pointer, as any edit box does, before the action.
  QLineEdit::mouseDoubleClickEvent(event);
  emit DoubleClicked();
}

}  // namespace section3d
