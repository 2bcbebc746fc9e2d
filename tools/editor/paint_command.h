#pragma once

#include "map_document.h"

#include <QUndoCommand>

#include <functional>

namespace udderfall::editor {

// One action on the map as the undo stack keeps it. The cells of one brush stroke merge into
// one command, so that Undo takes the whole stroke back.
class PaintCommand : public QUndoCommand {
public:
  // `changed` is told of every cell that redo or undo changes in `codes`.
  PaintCommand(MapCodes &codes, Edit edit, int stroke, const QString &text,
               std::function<void(const Edit &)> changed);

  void redo() override;
  void undo() override;
  int id() const override { return commandId; }
  bool mergeWith(const QUndoCommand *other) override;

private:
  static constexpr int commandId = 25;
  MapCodes &codes_;
  Edit edit_;
  int stroke_;
  std::function<void(const Edit &)> changed_;
};

} // namespace udderfall::editor
