#include "paint_command.h"

#include <QTest>
#include <QUndoStack>

namespace udderfall::editor {

// The undo stack as the window uses it: a brush stroke is undone as one, and every change of the
// map is told so that the view can draw it.
class PaintCommandTests : public QObject {
  Q_OBJECT

private slots:
  void aStrokeIsUndoneAndRedoneAsOne() {
    MapCodes codes = blankMap();
    const MapCodes blank = codes;
    int told = 0;
    QUndoStack stack;
    auto brush = [&](int stroke, Cell cell, const char *code) {
      stack.push(new PaintCommand(codes, paint(codes, Tool::brush, cell, cell, code, true), stroke,
                                  "Paint", [&](const Edit &) { ++told; }));
    };
    brush(1, {1, 1}, "15");
    brush(1, {2, 1}, "15");
    brush(1, {3, 1}, "16");
    brush(2, {1, 1}, "01");
    QCOMPARE(stack.count(), 2);
    QCOMPARE(told, 4);
    const MapCodes painted = codes;

    stack.undo();
    QCOMPARE(codes[cellIndex(1, 1)], std::string("15"));
    stack.undo();
    QCOMPARE(codes, blank);
    QVERIFY(!stack.canUndo());
    stack.redo();
    stack.redo();
    QCOMPARE(codes, painted);
    QCOMPARE(told, 8);
  }
};

} // namespace udderfall::editor

QTEST_GUILESS_MAIN(udderfall::editor::PaintCommandTests)
#include "paint_command_tests.moc"
