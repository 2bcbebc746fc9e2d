#include "window_projection.h"

#include "control_look.h"
#include "game_files.h"
#include "game_view.h"
#include "label_item.h"
#include "picture_renderer.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace udderfall {

namespace {

// The saved games matching the list's pattern, read afresh each time the list is shown.
class SaveFileList : public QListWidget {
public:
  SaveFileList(QWidget *parent, QString folder) : QListWidget(parent), folder_(std::move(folder)) {}

  void setPattern(const QString &pattern) {
    pattern_ = pattern;
    refill();
  }

protected:
  void showEvent(QShowEvent *event) override {
    // shown by the rules, not by the window coming back from the task bar
    if (!event->spontaneous()) {
      refill();
    }
    QListWidget::showEvent(event);
  }

private:
  void refill() {
    clear();
    addItems(gameFilesIn(folder_, pattern_));
  }

  QString folder_;
  QString pattern_;
};

template <typename Field>
bool changed(const Control *before, const Control &now, Field Control::*field) {
  return before == nullptr || now.*field != before->*field;
}

void place(QGraphicsItem &item, int x, int y) {
  item.setPos(x, y);
}
void place(QWidget &widget, int x, int y) {
  widget.move(x, y);
}

void setPointer(QGraphicsItem &item, bool crosshair) {
  item.setData(itemData::crosshair, crosshair);
}
void setPointer(QWidget &widget, bool crosshair) {
  widget.setCursor(crosshair ? Qt::CrossCursor : Qt::ArrowCursor);
}

// What scene items and widgets share: shown or not, enabled, place, tooltip and pointer.
template <typename Target>
void syncCommon(Target &target, const Control &now, const Control *before) {
  if (changed(before, now, &Control::visible)) {
    target.setVisible(now.visible);
  }
  if (changed(before, now, &Control::enabled)) {
    target.setEnabled(now.enabled);
  }
  if (changed(before, now, &Control::x) || changed(before, now, &Control::y)) {
    place(target, now.x, now.y);
  }
  if (changed(before, now, &Control::tooltip)) {
    target.setToolTip(toQString(now.tooltip));
  }
  if (changed(before, now, &Control::crosshair)) {
    setPointer(target, now.crosshair);
  }
}

QLabel *makeCaptionLabel(const ControlLayout &entry, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(controlFont(entry));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, toQColor(entry.textColour));
  label->setPalette(palette);
  if (entry.width > 0) {
    label->resize(entry.width, entry.height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  return label;
}

} // namespace

WindowProjection::WindowProjection(QWidget &window, WindowModel &model, PictureRenderer &renderer,
                                   const std::filesystem::path &saveFolder)
    : window_(window), model_(model), renderer_(renderer),
      saveFolder_(QString::fromStdString(saveFolder.string())), scene_(new QGraphicsScene(this)),
      view_(new GameView(scene_, &window)), background_(new QGraphicsPixmapItem) {
  // the items move and change all the time; a plain list beats a spatial index at this size
  scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
  scene_->setSceneRect(0, 0, windowWidth, windowHeight);
  view_->setGeometry(0, 0, windowWidth, windowHeight);
  connect(view_, &GameView::controlClicked, this, &WindowProjection::controlClicked);

  background_->setData(itemData::controlId, -1);
  background_->setZValue(-1);
  scene_->addItem(background_);

  const auto &layout = gameWindowLayout();
  bindings_.reserve(layout.size());
  for (int id = 0; id < static_cast<int>(layout.size()); ++id) {
    const ControlLayout &entry = layout[static_cast<std::size_t>(id)];
    if (entry.parent >= 0) {
      bindings_.push_back(makeWidgetControl(id, entry, widget(entry.parent)));
    } else if (WindowModel::layerOf(id) == Layer::scene) {
      bindings_.push_back(makeSceneControl(id, entry));
    } else {
      bindings_.push_back(makeWidgetControl(id, entry, &window_));
    }
  }
}

WindowProjection::~WindowProjection() = default;

QGraphicsItem *WindowProjection::item(int id) const {
  return bindings_[static_cast<std::size_t>(id)].item;
}

QWidget *WindowProjection::widget(int id) const {
  return bindings_[static_cast<std::size_t>(id)].widget;
}

QPixmap WindowProjection::pixmapOf(PictureRef picture) const {
  return renderer_.pixmap(picture, shownDensity_);
}

WindowProjection::Binding WindowProjection::makeSceneControl(int id, const ControlLayout &entry) {
  Binding binding;
  switch (entry.kind) {
  case ControlKind::label: {
    auto *label = new LabelItem(controlFont(entry), toQColor(entry.textColour),
                                QSizeF(entry.width, entry.height));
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
    auto *image = new QGraphicsPixmapItem;
    // the whole picture takes clicks, its see-through parts too
    image->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    binding.item = image;
    binding.showPicture = [this, image](PictureRef picture) {
      image->setPixmap(pixmapOf(picture));
    };
    break;
  }
  }
  binding.item->setData(itemData::controlId, id);
  scene_->addItem(binding.item);
  return binding;
}

WindowProjection::Binding WindowProjection::makeWidgetControl(int id, const ControlLayout &entry,
                                                              QWidget *parent) {
  Binding binding;
  switch (entry.kind) {
  case ControlKind::pushButton: {
    auto *button = new QPushButton(parent);
    button->setFont(controlFont(entry));
    button->setStyleSheet(pushButtonStyle(entry.textColour));
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, id] { emit controlClicked(id); });
    binding.widget = button;
    binding.showCaption = [button](const QString &caption) { button->setText(caption); };
    binding.showPicture = [this, button](PictureRef picture) {
      const QPixmap pixmap = pixmapOf(picture);
      button->setIcon(QIcon(pixmap));
      button->setIconSize(pixmap.deviceIndependentSize().toSize());
    };
    break;
  }
  case ControlKind::textBox: {
    auto *box = new QLineEdit(parent);
    box->setFont(controlFont(entry));
    // what the player types is the control's caption; the screen already shows it
    connect(box, &QLineEdit::textEdited, this, [this, id](const QString &text) {
      model_[id].caption = text.toStdString();
      shown_[static_cast<std::size_t>(id)].caption = model_[id].caption;
    });
    binding.widget = box;
    binding.showCaption = [box](const QString &caption) {
      if (box->text() != caption) {
        box->setText(caption);
      }
    };
    break;
  }
  case ControlKind::image:
  case ControlKind::picturePanel: {
    auto *panel = new QLabel(parent);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    binding.widget = panel;
    binding.showPicture = [this, panel](PictureRef picture) {
      panel->setPixmap(pixmapOf(picture));
    };
    break;
  }
  case ControlKind::label: {
    QLabel *label = makeCaptionLabel(entry, parent);
    const bool fitsCaption = entry.width == 0;
    binding.widget = label;
    binding.showCaption = [label, fitsCaption](const QString &caption) {
      label->setText(caption);
      if (fitsCaption) {
        label->adjustSize();
      }
    };
    break;
  }
  case ControlKind::fileList: {
    auto *list = new SaveFileList(parent, saveFolder_);
    list->setFont(controlFont(entry));
    binding.widget = list;
    binding.showCaption = [list](const QString &pattern) { list->setPattern(pattern); };
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
      const QList<QListWidgetItem *> chosen = list->selectedItems();
      model_.selectedSaveFile =
          chosen.isEmpty() ? std::string() : chosen.first()->text().toStdString();
    });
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
  }
  if (entry.width > 0) {
    binding.widget->resize(entry.width, entry.height);
  }
  return binding;
}

void WindowProjection::sync() {
  const qreal density = window_.devicePixelRatioF();
  const bool everything = shown_.empty() || density != shownDensity_;
  if (density != shownDensity_) {
    shownDensity_ = density;
    background_->setPixmap(pixmapOf(named(NamedPicture::backgroundGrass)));
  }
  shown_.resize(static_cast<std::size_t>(model_.size()));
  bool restack = false;
  for (int id = 0; id < model_.size(); ++id) {
    const Control &now = model_[id];
    Control &shown = shown_[static_cast<std::size_t>(id)];
    if (!everything && now == shown) {
      continue;
    }
    const Control *before = everything ? nullptr : &shown;
    const Binding &binding = bindings_[static_cast<std::size_t>(id)];
    if (binding.item != nullptr) {
      syncCommon(*binding.item, now, before);
      if (changed(before, now, &Control::z)) {
        binding.item->setZValue(now.z);
      }
    } else {
      syncCommon(*binding.widget, now, before);
      restack = restack || changed(before, now, &Control::z);
    }
    if (binding.showCaption && changed(before, now, &Control::caption)) {
      binding.showCaption(toQString(now.caption));
    }
    if (binding.showPicture && changed(before, now, &Control::picture)) {
      binding.showPicture(now.picture);
    }
    shown = now;
  }
  if (restack) {
    restackWidgets();
  }
  view_->updatePointer();
}

void WindowProjection::restackWidgets() {
  std::vector<int> widgets;
  for (int id = ctl::firstWidget; id < model_.size(); ++id) {
    widgets.push_back(id);
  }
  std::sort(widgets.begin(), widgets.end(),
            [this](int a, int b) { return model_[a].z < model_[b].z; });
  for (const int id : widgets) {
    widget(id)->raise();
  }
}

} // namespace udderfall
