#include "seat_marks.h"

#include "control_look.h"
#include "kept_drawing.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QPen>
#include <QPolygonF>

#include <cmath>

namespace udderfall {

namespace {

// the pictures' outline
const QColor outline(0x2b, 0x21, 0x18);

const SeatColour &colourOf(int seat) {
  return seatColours[static_cast<std::size_t>(seat)];
}

// A shape of the marker, kept as the pixels it leaves: the view repaints the heroes at every
// scroll, mostly over the same pixels. Its pen, brush and shape are set once, as it is made; a
// change to them later would need the kept pixels forgotten.
template <class Shape> class KeptShape : public Shape {
public:
  using Shape::Shape;

  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override {
    kept_.paint(*painter, Shape::boundingRect(), 1, [&] { Shape::paint(painter, option, widget); });
  }

private:
  KeptDrawing kept_;
};

} // namespace

QPainterPath seatEmblem(int seat, QPointF centre, qreal size) {
  const qreal half = size / 2;
  QPainterPath path;
  switch (seat) {
  case 0:
    path.addEllipse(centre, half, half);
    break;
  case 1: {
    // a square of the round's weight: a little smaller than the box
    const qreal side = half * 0.85;
    path.addRect(QRectF(centre - QPointF(side, side), centre + QPointF(side, side)));
    break;
  }
  case 2: {
    // pointing up, its middle on the centre; wider than the box, for the round's weight
    const qreal side = size * 1.25;
    const qreal height = side * std::sqrt(3.0) / 2;
    path.addPolygon(
        QPolygonF({centre + QPointF(0, -height * 0.6), centre + QPointF(side / 2, height * 0.4),
                   centre + QPointF(-side / 2, height * 0.4)}));
    path.closeSubpath();
    break;
  }
  default:
    path.addPolygon(QPolygonF({centre + QPointF(0, -half * 1.2), centre + QPointF(half * 1.1, 0),
                               centre + QPointF(0, half * 1.2), centre + QPointF(-half * 1.1, 0)}));
    path.closeSubpath();
    break;
  }
  return path;
}

void addSeatMarker(QGraphicsItem &hero, int seat) {
  const SeatColour &colour = colourOf(seat);
  auto *disc = new KeptShape<QGraphicsEllipseItem>(4.5, 41.5, 26, 7, &hero);
  disc->setBrush(toQColor(colour.banner));
  disc->setPen(QPen(toQColor(colour.shade), 1.2));
  disc->setFlag(QGraphicsItem::ItemStacksBehindParent);
  // the emblem stands at the disc's front right, beside the hero's feet, in the pictures' style:
  // the seat's colour in a dark outline
  auto *emblem = new KeptShape<QGraphicsPathItem>(seatEmblem(seat, QPointF(27.5, 43), 8), &hero);
  emblem->setBrush(toQColor(colour.banner));
  QPen pen(outline, 1);
  pen.setJoinStyle(Qt::RoundJoin);
  emblem->setPen(pen);
}

void addFieldEmblems(QGraphicsItem &field, int seat) {
  // rows of emblems, every other row shifted by half a step, over the whole field
  const QRectF area = field.boundingRect();
  constexpr qreal step = 40;
  constexpr qreal size = 16;
  QPainterPath emblems;
  int row = 0;
  for (qreal y = area.top() + step / 2; y < area.bottom(); y += step * 0.75, ++row) {
    for (qreal x = area.left() + (row % 2 == 0 ? step / 2 : step); x < area.right(); x += step) {
      emblems.addPath(seatEmblem(seat, QPointF(x, y), size));
    }
  }
  auto *strewn = new QGraphicsPathItem(emblems, &field);
  strewn->setBrush(toQColor(colourOf(seat).banner));
  strewn->setPen(Qt::NoPen);
}

} // namespace udderfall
