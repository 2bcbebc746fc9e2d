#pragma once

#include <QPainterPath>
#include <QPointF>

class QGraphicsItem;

// What tells the seats apart on screen: each seat's colour, and its emblem beside it, a shape of
// its own that keeps the seats apart where colours do not (in a poor light, for the one man in
// twelve who tells red from green poorly): seat 0 a round, seat 1 a square, seat 2 a triangle,
// seat 3 a diamond.
namespace udderfall {

// The emblem of `seat`, `size` pixels across, centred on `centre`.
QPainterPath seatEmblem(int seat, QPointF centre, qreal size);

// The hero of `seat` stands on a disc of his seat's colour, his emblem at its front, which tells
// whose hero it is in every look, the demonic and the dead ones too that all seats share.
void addSeatMarker(QGraphicsItem &hero, int seat);

// The hand-over screen's field of `seat`, its colour strewn with the seat's emblem.
void addFieldEmblems(QGraphicsItem &field, int seat);

} // namespace udderfall
