/*
 * Wraps an Edit as a QUndoCommand over the shared map codes: redo applies it, undo reverts it, and
 * both pass the edit to the callback so that only those cells are redrawn.
 */
#include "paint_command.h"

namespace udderfall::editor {

PaintCommand::PaintCommand(MapCodes &codes, Edit edit, int stroke, const QString &text,
                           std::function<void(const Edit &)> changed)
    : QUndoCommand(text), codes_(codes), edit_(std::move(edit)), stroke_(stroke),
      changed_(std::move(changed)) {}

void PaintCommand::redo() {
  applyEdit(codes_, edit_);
  changed_(edit_);
}

void PaintCommand::undo() {
  revertEdit(codes_, edit_);
  changed_(edit_);
}

bool PaintCommand::mergeWith(const QUndoCommand *other) {
  // QUndoStack offers only commands whose id() matches, so `other` is a PaintCommand; only edits
  // of the same stroke merge.
  const auto *next = static_cast<const PaintCommand *>(other);
  if (next->stroke_ != stroke_) {
    return false;
  }
  mergeInto(edit_, next->edit_);
  return true;
}

} // namespace udderfall::editor
