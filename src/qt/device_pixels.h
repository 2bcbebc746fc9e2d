#pragma once

#include <QPixmap>
#include <QPoint>

class QPainter;

namespace udderfall {

// The device pixel under the point (0, 0) of what the painter draws now: its world, the screen's
// density and any offset of a grab taken into account.
QPointF devicePosition(const QPainter &painter);

// Copies the pixmap's pixels one for one onto the device, its top left on the device pixel given,
// whatever the painter's world transform; the painter's state is left as it was. Qt copies such a
// pixmap without scaling it at all, however large the zoom.
void copyToDevice(QPainter &painter, QPoint devicePixel, const QPixmap &pixels);

} // namespace udderfall
