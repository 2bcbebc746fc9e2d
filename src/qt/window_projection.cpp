#include "window_projection.h"

#include "control_look.h"
#include "device_pixels.h"
#include "game_view.h"
#include "label_item.h"
#include "picture_grid_item.h"
#include "picture_renderer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <type_traits>

namespace udderfall {

namespace {

// A picture that takes clicks: a left click pressed and released on it.
class PicturePanel : public QLabel {
public:
  PicturePanel(QWidget *parent, std::function<void()> clicked)
      : QLabel(parent), clicked_(std::move(clicked)) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

protected:
  void mousePressEvent(QMouseEvent *event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      clicked_();
    }
  }

private:
  std::function<void()> clicked_;
};

// A picture of the scene, drawn as a plain copy of its pixels onto the screen's. Its pixmap holds
// as many pixels as the picture covers on screen, so the view's zoom and the screen's density
// scale it exactly 1:1: it is copied to the nearest whole device pixel, where Qt's scaled drawing
// would put it too, without going through the scaling at all.
// A text box whose text is all selected when it takes the focus, by a click or a key: what the
// player types then replaces it.
class SelectingLineEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void focusInEvent(QFocusEvent *event) override {
    QLineEdit::focusInEvent(event);
    // after the click that brought the focus has placed the cursor
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
  }
};

class DevicePixmapItem : public QGraphicsPixmapItem {
public:
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override {
    const QPointF at = devicePosition(*painter);
    copyToDevice(*painter, QPoint(qRound(at.x()), qRound(at.y())), pixmap());
  }
};

// What the screen holds for a picture that changed while its control was hidden: it is drawn
// once the control shows, so that a window opens without drawing what nobody sees yet.
constexpr PictureRef notDrawnYet{PictureTable::none, -1};

template <typename Field>
bool changed(const Control *before, const Control &now, Field Control::*field) {
  return before == nullptr || now.*field != before->*field;
}

// a scene item's place is in the window's own units, which the view enlarges by the zoom
void place(QGraphicsItem &item, int x, int y, qreal) {
  item.setPos(x, y);
}
void place(QWidget &widget, int x, int y, qreal zoom) {
  widget.move(qRound(x * zoom), qRound(y * zoom));
}

// What scene items and widgets share: shown or not, enabled, place and tooltip.
template <typename Target>
void syncCommon(Target &target, const Control &now, const Control *before, qreal zoom) {
  if (changed(before, now, &Control::visible)) {
    target.setVisible(now.visible);
  }
  if (changed(before, now, &Control::enabled)) {
    target.setEnabled(now.enabled);
  }
  if (changed(before, now, &Control::x) || changed(before, now, &Control::y)) {
    place(target, now.x, now.y, zoom);
  }
  if (changed(before, now, &Control::tooltip)) {
    target.setToolTip(toQString(now.tooltip));
  }
}

// A list's entries anew, without telling anyone of the change: the model already holds them.
// Added all at once, so that thousands of saved games cost one insertion, not one each; a saved
// game's notes (round, map, time, seats) stand on the lines under its name.
template <typename List>
void refill(List &list, const std::vector<std::string> &items,
            const std::vector<std::string> &notes = {}) {
  const QSignalBlocker quiet(&list);
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool noted = i < notes.size() && !notes[i].empty();
    entries.append(toQString(noted ? items[i] + "\n" + notes[i] : items[i]));
  }
  // as many entries, as when a long list's descriptions fill in: only the lines that changed are
  // set, and the list keeps its place
  if constexpr (std::is_same_v<List, QListWidget>) {
    if (list.count() == entries.size()) {
      for (int row = 0; row < list.count(); ++row) {
        if (QListWidgetItem *item = list.item(row); item->text() != entries[row]) {
          item->setText(entries[row]);
        }
      }
      return;
    }
  }
  list.clear();
  list.addItems(entries);
}

// The colours of a widget's text and of its own background, where it has one.
void paintWidget(QWidget &widget, const ControlLayout &entry) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, toQColor(entry.textColour));
  if (entry.opaque) {
    palette.setColor(QPalette::Window, toQColor(entry.background));
    widget.setAutoFillBackground(true);
  }
  widget.setPalette(palette);
}

QLabel *makeCaptionLabel(const ControlLayout &entry, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  paintWidget(*label, entry);
  if (entry.elided) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  } else if (entry.width > 0) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  return label;
}

} // namespace

WindowProjection::WindowProjection(QWidget &window, QSize size, WindowModel &model,
                                   PictureRenderer &renderer, Backdrop backdrop)
    : window_(window), model_(model), renderer_(renderer), backdrop_(backdrop),
      scene_(new QGraphicsScene(this)), view_(new GameView(scene_, &window, model)),
      background_(new DevicePixmapItem), size_(size) {
  // the items move and change all the time; a plain list beats a spatial index at this size
  scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
  window.setFixedSize(size);
  scene_->setSceneRect(0, 0, size.width(), size.height());
  scene_->setBackgroundBrush(toQColor(backdrop.colour));
  view_->setGeometry(0, 0, size.width(), size.height());
  // the window takes the keys, the arrows among them: the view never holds the focus
  view_->setFocusPolicy(Qt::NoFocus);
  // the scene's background colour fills every part of the view a repaint exposes: the viewport
  // paints all its pixels itself, with nothing of its own background or its parents' beneath
  view_->viewport()->setAutoFillBackground(false);
  view_->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // every item leaves the painter as it found it, or sets what it draws with itself
  view_->setOptimizationFlag(QGraphicsView::DontSavePainterState);
  connect(view_, &GameView::controlClicked, this, &WindowProjection::controlClicked);

  background_->setZValue(-1);
  scene_->addItem(background_);

  // each control's item or widget is made when the control first shows
  bindings_.resize(static_cast<std::size_t>(model.size()));
  shown_.resize(static_cast<std::size_t>(model.size()));
}

WindowProjection::~WindowProjection() = default;

void WindowProjection::drawAsOneItem(int first, int count) {
  Q_ASSERT(shownDensity_ == 0); // none of the pictures is made yet
  grid_ = new PictureGridItem(count);
  gridFirst_ = first;
  scene_->addItem(grid_);
}

void WindowProjection::setZoom(qreal zoom) {
  if (zoom == zoom_) {
    return; // placing a window again at its zoom redraws nothing
  }
  zoom_ = zoom;
  const QSize size(zoomed(size_.width()), zoomed(size_.height()));
  window_.setFixedSize(size);
  view_->setGeometry(0, 0, size.width(), size.height());
  // the window takes the keys, the arrows among them: the view never holds the focus
  view_->setFocusPolicy(Qt::NoFocus);
  view_->setTransform(QTransform::fromScale(zoom, zoom));
  if (shownDensity_ != 0) {
    sync();
  }
}

QGraphicsItem *WindowProjection::item(int id) {
  return made(id).item;
}

QWidget *WindowProjection::widget(int id) {
  return made(id).widget;
}

const WindowProjection::Binding &WindowProjection::made(int id) {
  if (shownDensity_ == 0) {
    sync(); // the first, which the window has not asked for yet
  }
  releaseCaptions(); // a control handed out shows all it holds
  Binding &binding = bindings_[static_cast<std::size_t>(id)];
  if (!binding.isMade()) {
    make(id);
    showControl(id, nullptr);
    if (binding.widget != nullptr) {
      restackWidgets();
    }
  }
  return binding;
}

void WindowProjection::make(int id) {
  const ControlLayout &entry = model_.entry(id);
  Binding &binding = bindings_[static_cast<std::size_t>(id)];
  if (entry.parent >= 0) {
    binding = makeWidgetControl(id, entry, widget(entry.parent));
  } else if (grid_ != nullptr && id >= gridFirst_ &&
             static_cast<std::size_t>(id - gridFirst_) < grid_->cellCount()) {
    binding = makeGridCell(id);
  } else if (model_.layerOf(id) == Layer::scene) {
    binding = makeSceneControl(entry);
    if (decorate_) {
      decorate_(id, *binding.item);
    }
  } else {
    binding = makeWidgetControl(id, entry, &window_);
  }
  if (binding.widget != nullptr) {
    fitWidget(id);
  }
}

QPixmap WindowProjection::pixmapOf(PictureRef picture) const {
  return renderer_.pixmap(picture, shownDensity_ * zoom_);
}

QPixmap WindowProjection::widgetPixmapOf(PictureRef picture) const {
  QPixmap pixmap = pixmapOf(picture);
  pixmap.setDevicePixelRatio(shownDensity_);
  return pixmap;
}

void WindowProjection::fitWidget(int id) {
  const ControlLayout &entry = model_.entry(id);
  QWidget &widget = *bindings_[static_cast<std::size_t>(id)].widget;
  widget.setFont(controlFont(entry, zoom_));
  widget.setProperty(zoomProperty, zoom_); // a button's edges grow with the zoom
  // and a check box's box with its caption
  if (entry.kind == ControlKind::checkBox) {
    const int side = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
    widget.setStyleSheet(
        zoom_ == 1
            ? QString()
            : QString("QCheckBox::indicator { width: %1px; height: %1px; }").arg(zoomed(side)));
  }
  if (entry.width > 0) {
    widget.resize(zoomed(entry.width), zoomed(entry.height));
  }
}

WindowProjection::Binding WindowProjection::makeSceneControl(const ControlLayout &entry) {
  Binding binding;
  switch (entry.kind) {
  case ControlKind::label: {
    auto *label = new LabelItem(
        controlFont(entry), toQColor(entry.textColour), QSizeF(entry.width, entry.height),
        entry.opaque ? toQColor(entry.background) : QColor(Qt::transparent));
    binding.item = label;
    binding.showCaption = [label](const QString &caption) { label->setText(caption); };
    break;
  }
  case ControlKind::rectangle: {
    auto *panel = new QGraphicsRectItem(0.5, 0.5, entry.width - 1, entry.height - 1);
    panel->setBrush(toQColor(entry.textColour));
    panel->setPen(QPen(Qt::black, 1));
    binding.item = panel;
    break;
  }
  default: {
    auto *image = new DevicePixmapItem;
    // the whole picture takes clicks, its see-through parts too
    image->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    binding.item = image;
    binding.showPicture = [this, image](PictureRef picture) {
      image->setPixmap(pixmapOf(picture));
    };
    break;
  }
  }
  scene_->addItem(binding.item);
  return binding;
}

WindowProjection::Binding WindowProjection::makeGridCell(int id) {
  Binding binding;
  binding.item = grid_;
  binding.gridCell = id - gridFirst_;
  binding.showPicture = [this, cell = binding.gridCell](PictureRef picture) {
    grid_->setPicture(cell, pixmapOf(picture));
  };
  return binding;
}

void WindowProjection::showGridCell(int cell, const Control &now, const Control *before) {
  if (changed(before, now, &Control::visible)) {
    grid_->setShown(cell, now.visible);
  }
  if (changed(before, now, &Control::x) || changed(before, now, &Control::y)) {
    grid_->place(cell, QPointF(now.x, now.y));
  }
  // the pictures stack where the first of them does; the view asks the model whether a picture
  // is enabled and what its tooltip is
  if (changed(before, now, &Control::z)) {
    grid_->setZValue(model_[gridFirst_].z);
  }
}

WindowProjection::Binding WindowProjection::makeWidgetControl(int id, const ControlLayout &entry,
                                                              QWidget *parent) {
  Binding binding;
  switch (entry.kind) {
  case ControlKind::pushButton: {
    auto *button = new QPushButton(parent);
    lookRaised(*button, entry.textColour);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, id] { emit controlClicked(id); });
    binding.widget = button;
    binding.showCaption = [button](const QString &caption) { button->setText(caption); };
    binding.showPicture = [this, button](PictureRef picture) {
      const QPixmap pixmap = widgetPixmapOf(picture);
      button->setIcon(QIcon(pixmap));
      button->setIconSize(pixmap.deviceIndependentSize().toSize());
    };
    break;
  }
  case ControlKind::textBox: {
    auto *box = new SelectingLineEdit(parent);
    connect(box, &QLineEdit::textEdited, this,
            [this, id](const QString &text) { takeTypedCaption(id, text); });
    binding.widget = box;
    binding.showCaption = [box](const QString &caption) {
      if (box->text() != caption) {
        box->setText(caption);
      }
    };
    break;
  }
  case ControlKind::dropDownList: {
    auto *list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    connect(list, &QComboBox::currentTextChanged, this,
            [this, id](const QString &text) { takeTypedCaption(id, text); });
    binding.widget = list;
    binding.showState = [list](const Control &now) {
      refill(*list, now.items);
      list->setEditText(toQString(now.caption));
    };
    binding.showCaption = [list](const QString &caption) {
      if (list->currentText() != caption) {
        list->setEditText(caption);
      }
    };
    break;
  }
  case ControlKind::link: {
    auto *link = new QLabel(parent);
    paintWidget(*link, entry);
    link->setTextFormat(Qt::RichText);
    link->setOpenExternalLinks(true);
    binding.widget = link;
    // the address is the tooltip, and a local file's path is opened as a file
    binding.showCaption = [this, link, id](const QString &caption) {
      const QString address = toQString(model_[id].tooltip);
      const QUrl url = address.startsWith('/') ? QUrl::fromLocalFile(address) : QUrl(address);
      link->setText(QStringLiteral("<a href=\"%1\" style=\"color: %2\">%3</a>")
                        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                             link->palette().color(QPalette::WindowText).name(),
                             caption.toHtmlEscaped()));
    };
    break;
  }
  case ControlKind::image:
  case ControlKind::picturePanel: {
    auto *panel = new PicturePanel(parent, [this, id] { emit controlClicked(id); });
    binding.widget = panel;
    binding.showPicture = [this, panel](PictureRef picture) {
      const QPixmap pixmap = widgetPixmapOf(picture);
      panel->setPixmap(pixmap);
      // a picture that fills its panel with no see-through pixel hides whatever lies beneath,
      // which is then not painted at all: the intro's first frame is the intro alone
      const QSizeF size = pixmap.deviceIndependentSize();
      panel->setAttribute(Qt::WA_OpaquePaintEvent, !pixmap.hasAlphaChannel() &&
                                                       size.width() >= panel->width() &&
                                                       size.height() >= panel->height());
    };
    break;
  }
  case ControlKind::label: {
    QLabel *label = makeCaptionLabel(entry, parent);
    const bool fitsCaption = entry.width == 0;
    binding.widget = label;
    binding.showCaption = [label, fitsCaption, elided = entry.elided](const QString &caption) {
      if (elided) {
        const QString shown =
            label->fontMetrics().elidedText(caption, Qt::ElideRight, label->width());
        label->setText(shown);
        label->setToolTip(shown == caption ? QString() : caption);
        return;
      }
      label->setText(caption);
      if (fitsCaption) {
        label->adjustSize();
      }
    };
    break;
  }
  case ControlKind::fileList: {
    auto *list = new QListWidget(parent);
    // a line a name: the list lays out ten thousand names without measuring each
    list->setUniformItemSizes(true);
    binding.widget = list;
    binding.showState = [list](const Control &now) {
      refill(*list, now.items, now.itemNotes);
      list->setCurrentRow(now.selected, QItemSelectionModel::ClearAndSelect);
    };
    // the player's choice is the model's; the screen already shows it
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list, id] {
      const QList<QListWidgetItem *> chosen = list->selectedItems();
      model_.select(id, chosen.isEmpty() ? -1 : list->row(chosen.first()));
      shown_[static_cast<std::size_t>(id)].selected = model_[id].selected;
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this, id] { emit itemChosen(id); });
    break;
  }
  case ControlKind::rectangle: {
    auto *panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, toQColor(entry.textColour));
    panel->setPalette(palette);
    binding.widget = panel;
    break;
  }
  case ControlKind::textList: {
    auto *list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setWordWrap(true);
    binding.widget = list;
    // a log only grows: what is new is added at the end and shown
    binding.showState = [list](const Control &now) {
      const auto shown = static_cast<std::size_t>(list->count());
      if (shown > now.items.size()) {
        list->clear();
      }
      for (std::size_t i = static_cast<std::size_t>(list->count()); i < now.items.size(); ++i) {
        list->addItem(toQString(now.items[i]));
      }
      list->scrollToBottom();
    };
    break;
  }
  case ControlKind::checkBox: {
    auto *box = new QCheckBox(parent);
    box->setFocusPolicy(Qt::NoFocus);
    // the rules decide what a tick does; the box shows what they decided
    connect(box, &QCheckBox::clicked, this, [this, id] { emit controlClicked(id); });
    binding.widget = box;
    binding.showCaption = [box](const QString &caption) { box->setText(caption); };
    binding.showState = [box](const Control &now) { box->setChecked(now.checked); };
    break;
  }
  }
  return binding;
}

void WindowProjection::awaitFirstFrame() {
  QWidget &topLevel = *window_.window();
  QWindow *handle = topLevel.windowHandle();
  if (handle != nullptr && handle->isExposed()) {
    releaseCaptions(); // a panel or box opened on a window already on screen
    return;
  }
  // the window's handle exists once it shows; its first exposure is its first frame
  topLevel.installEventFilter(this);
  if (handle != nullptr) {
    handle->installEventFilter(this);
  }
}

bool WindowProjection::eventFilter(QObject *watched, QEvent *event) {
  QWidget &topLevel = *window_.window();
  QWindow *handle = topLevel.windowHandle();
  if (watched == &topLevel && event->type() == QEvent::Show && handle != nullptr) {
    handle->installEventFilter(this);
  } else if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
    topLevel.removeEventFilter(this);
    handle->removeEventFilter(this);
    // after the frame that this exposure paints, not before it
    QTimer::singleShot(0, this, [this] {
      releaseCaptions();
      emit firstFrameShown();
    });
  }
  return QObject::eventFilter(watched, event);
}

void WindowProjection::releaseCaptions() {
  if (!captionsHeld_) {
    return;
  }
  captionsHeld_ = false;
  for (std::size_t id = 0; id < bindings_.size(); ++id) {
    if (bindings_[id].showCaption) {
      bindings_[id].showCaption(toQString(shown_[id].caption));
    }
  }
}

void WindowProjection::sync() {
  if (captionsHeld_) {
    awaitFirstFrame();
  }
  const qreal density = window_.devicePixelRatioF();
  const bool everything = density != shownDensity_ || zoom_ != shownZoom_;
  if (everything) {
    shownDensity_ = density;
    background_->setPixmap(pixmapOf(backdrop_.picture));
    if (zoom_ != shownZoom_) {
      shownZoom_ = zoom_;
      for (int id = 0; id < model_.size(); ++id) {
        if (bindings_[static_cast<std::size_t>(id)].widget != nullptr) {
          fitWidget(id);
        }
      }
    }
  }
  bool restack = false;
  for (int id = 0; id < model_.size(); ++id) {
    const Binding &binding = bindings_[static_cast<std::size_t>(id)];
    const Control &shown = shown_[static_cast<std::size_t>(id)];
    if (!binding.isMade()) {
      // nothing to show before the control first shows
      if (!model_.isShown(id)) {
        continue;
      }
      make(id);
      showControl(id, nullptr);
      restack = restack || binding.widget != nullptr;
    } else if (everything || !(model_[id] == shown)) {
      restack = showControl(id, everything ? nullptr : &shown) || restack;
    }
  }
  if (grid_ != nullptr) {
    grid_->requestRepaint();
  }
  if (restack) {
    restackWidgets();
  }
  view_->updatePointer();
}

bool WindowProjection::showControl(int id, const Control *before) {
  const Control &now = model_[id];
  const Binding &binding = bindings_[static_cast<std::size_t>(id)];
  bool restack = false;
  if (binding.gridCell >= 0) {
    showGridCell(binding.gridCell, now, before);
  } else if (binding.item != nullptr) {
    syncCommon(*binding.item, now, before, zoom_);
    if (changed(before, now, &Control::z)) {
      binding.item->setZValue(now.z);
    }
  } else {
    syncCommon(*binding.widget, now, before, zoom_);
    // over the scene the view sets the pointer from the model
    if (changed(before, now, &Control::crosshair)) {
      binding.widget->setCursor(now.crosshair ? Qt::CrossCursor : Qt::ArrowCursor);
    }
    restack = changed(before, now, &Control::z);
  }
  // a list's entries first: refilling a drop-down list clears its text
  if (binding.showState &&
      (changed(before, now, &Control::items) || changed(before, now, &Control::itemNotes) ||
       changed(before, now, &Control::selected) || changed(before, now, &Control::checked))) {
    binding.showState(now);
  }
  if (binding.showCaption && changed(before, now, &Control::caption) && !captionsHeld_) {
    binding.showCaption(toQString(now.caption));
  }
  const bool drawPicture = binding.showPicture && changed(before, now, &Control::picture);
  const bool shows = model_.isShown(id);
  if (drawPicture && shows) {
    binding.showPicture(now.picture);
  }
  Control &shown = shown_[static_cast<std::size_t>(id)];
  shown = now;
  if (drawPicture && !shows) {
    shown.picture = notDrawnYet;
  }
  return restack;
}

void WindowProjection::takeTypedCaption(int id, const QString &text) {
  // what the player types or picks is the control's caption; the screen already shows it
  model_[id].caption = text.toStdString();
  shown_[static_cast<std::size_t>(id)].caption = model_[id].caption;
}

void WindowProjection::restackWidgets() {
  std::vector<int> widgets;
  for (int id = 0; id < model_.size(); ++id) {
    if (model_.layerOf(id) == Layer::widgets) {
      widgets.push_back(id);
    }
  }
  std::sort(widgets.begin(), widgets.end(),
            [this](int a, int b) { return model_[a].z < model_[b].z; });
  for (const int id : widgets) {
    if (QWidget *made = bindings_[static_cast<std::size_t>(id)].widget) {
      made->raise();
    }
  }
}

} // namespace udderfall
