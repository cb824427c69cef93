#pragma once
// How a photo's stored pixels stand upright.
//
// Data flow: the stored size and the orientation the photo helper read from the file's header
// -> GeometryOf -> the upright size users see and measure in, and the transform that carries a
// stored pixel there. Pixels stay as stored: the orientation is applied when drawing, so that no
// rotated second copy of a full image is ever made.

#include <QSize>
#include <QTransform>

namespace quorvex {

// The stored image and how it is turned upright.
struct TPhotoGeometry {
    QSize stored;  // pixels as stored in the file
    QSize upright; // after the orientation: the size users see and measure in
    QTransform storedToUpright;
};

// The geometry of a picture stored as `stored` with the orientation `transformation` (the bits
// of QImageIOHandler::Transformations).
TPhotoGeometry GeometryOf(QSize stored, int transformation);

} // namespace quorvex
