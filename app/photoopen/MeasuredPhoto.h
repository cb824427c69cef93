#pragma once
// The photo with its measurements drawn in: every line of the list, each labelled with its
// result, and a caption with what they were measured with, at the photo's own size.
//
// Data flow: "Save measured photo…" hands over the photo as the window shows it (its best
// picture, upright), the session's entries and the caption; RenderMeasuredPhoto paints them into
// a new picture of the upright photo's size in image pixels, and SaveMeasuredPhoto writes it as
// PNG or JPEG by the name's suffix.

#include "MeasurementLog.h"

#include <QImage>
#include <QLocale>
#include <QString>

#include <vector>

namespace quorvex {

class TPhotoItem;

// The colour the lines and their labels' frames are drawn in.
inline constexpr QRgb kMeasuredLineColour = qRgb(255, 214, 0);

QImage RenderMeasuredPhoto(const TPhotoItem& photo, QSize upright,
                           const std::vector<TMeasurementEntry>& entries, const QString& caption,
                           const QLocale& locale);

// The caption: the camera, the focal length, the distance and where it came from, the geometry.
QString MeasuredPhotoCaption(const TMeasurementContext& context, bool exactGeometry,
                             const QLocale& locale);

// False with the reason when the file cannot be written.
bool SaveMeasuredPhoto(const QImage& image, const QString& path, QString& why);

} // namespace quorvex
