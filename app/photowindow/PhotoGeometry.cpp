// The orientation bits in the order Qt's image readers report them, turned into a transform.

#include "PhotoGeometry.h"

#include <QImageIOHandler>

namespace quorvex {

TPhotoGeometry GeometryOf(QSize stored, int transformation) {
    const auto t = QImageIOHandler::Transformations(transformation);
    const qreal w = stored.width(), h = stored.height();
    QTransform m;
    // The order Qt documents: mirror, flip, then a quarter turn clockwise.
    if (t & QImageIOHandler::TransformationMirror)
        m *= QTransform(-1, 0, 0, 1, w, 0);
    if (t & QImageIOHandler::TransformationFlip)
        m *= QTransform(1, 0, 0, -1, 0, h);
    if (t & QImageIOHandler::TransformationRotate90)
        m *= QTransform(0, 1, -1, 0, h, 0);
    const QSize upright =
        (t & QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
    return {stored, upright, m};
}

} // namespace quorvex
