#pragma once

#include "view/window_model.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QGraphicsItem;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QWidget;

namespace udderfall {

class GameView;
class PictureGridItem;
class PictureRenderer;

// What lies behind every control of a window: a picture, or else a plain colour.
struct Backdrop {
  PictureRef picture;
  Colour colour;
};

// A window's controls on screen, made from its layout table: pictures, labels and rectangles as
// items of one scene, push buttons, text boxes, lists, links and picture panels as widgets above
// it. Keeps them equal to the window model, touching only what changed since the last time.
class WindowProjection : public QObject {
  Q_OBJECT

public:
  // The controls fill a window of the given size.
  WindowProjection(QWidget &window, QSize size, WindowModel &model, PictureRenderer &renderer,
                   Backdrop backdrop);
  ~WindowProjection() override;

  // Shows the window `zoom` times as large: every picture drawn anew for its size, every
  // caption in a font as much larger, every click still landing on what is drawn under it.
  void setZoom(qreal zoom);
  qreal zoom() const { return zoom_; }

  // Copies onto the screen whatever changed in the model since the last call; everything on
  // the first call and after the screen density or the zoom changed. A control's item or widget is
  // made, and its picture drawn, when the control first shows, not before.
  void sync();

  // Draws the pictures of the `count` controls from `first` on, which lie side by side and
  // together in the stacking, as one item of the scene: the view repaints the map view's cells as
  // a whole, not item by item. Called before the first sync.
  void drawAsOneItem(int first, int count);

  // Called with each scene item as it is made, so that a window adds drawings of its own to it;
  // not with the item of pictures drawn as one.
  void setItemDecoration(std::function<void(int id, QGraphicsItem &item)> decorate) {
    decorate_ = std::move(decorate);
  }

  GameView &view() { return *view_; }
  // The scene item of a control, or nothing for a widget; made now if it was not yet. The
  // pictures drawn as one share theirs.
  QGraphicsItem *item(int id);
  // The widget of a control, or nothing for a scene item; made now if it was not yet.
  QWidget *widget(int id);

signals:
  void controlClicked(int id);
  // A double click on an item of the list `id`, which it selects.
  void itemChosen(int id);
  // On the event loop's turn after the window's first frame, for a window that was not yet on
  // screen at the first sync.
  void firstFrameShown();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Binding {
    QGraphicsItem *item = nullptr;
    QWidget *widget = nullptr;
    std::function<void(const QString &)> showCaption;
    std::function<void(PictureRef)> showPicture;
    // a list's entries and choice, a check box's tick
    std::function<void(const Control &)> showState;
    int gridCell = -1; // the control's place among the pictures drawn as one, if it is one

    bool isMade() const { return item != nullptr || widget != nullptr; }
  };

  const Binding &made(int id);
  void make(int id);
  Binding makeSceneControl(const ControlLayout &entry);
  Binding makeGridCell(int id);
  void showGridCell(int cell, const Control &now, const Control *before);
  Binding makeWidgetControl(int id, const ControlLayout &entry, QWidget *parent);
  // Copies the control's record onto its item or widget: everything that differs from `before`,
  // or all of it without `before`. Returns whether widgets need restacking.
  bool showControl(int id, const Control *before);
  // A picture for the scene, which the view enlarges by the zoom.
  QPixmap pixmapOf(PictureRef picture) const;
  // A picture for a widget, already as large as the zoom asks.
  QPixmap widgetPixmapOf(PictureRef picture) const;
  // A widget's font and size for the zoom.
  void fitWidget(int id);
  int zoomed(int length) const { return qRound(length * zoom_); }
  void restackWidgets();
  // Shows the captions that waited for the window's first frame.
  void releaseCaptions();
  // Waits for the window's first frame where it has not been on screen yet.
  void awaitFirstFrame();
  void takeTypedCaption(int id, const QString &text);

  QWidget &window_;
  WindowModel &model_;
  PictureRenderer &renderer_;
  Backdrop backdrop_;
  QGraphicsScene *scene_;
  GameView *view_;
  QGraphicsPixmapItem *background_;
  PictureGridItem *grid_ = nullptr;
  int gridFirst_ = 0;
  std::function<void(int id, QGraphicsItem &item)> decorate_;
  std::vector<Binding> bindings_;
  std::vector<Control> shown_; // what the screen shows, control by control, once made
  QSize size_;
  qreal zoom_ = 1;
  qreal shownDensity_ = 0; // 0 until the first sync
  qreal shownZoom_ = 1;
  // Captions wait until the window's first frame is on screen: measuring or drawing the first
  // text loads the font database, which takes longer than all the rest of that frame. They show
  // on the next turn of the event loop, or as soon as a control's item or widget is asked for.
  bool captionsHeld_ = true;
};

} // namespace udderfall
