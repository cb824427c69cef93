#pragma once
// The photo window's panel: what was read from the photo and from where, in lines a
// photographer can check against the camera.

#include "PhotoCamera.h"
#include "PhotoRecord.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace quorvex {

// Where the calculator's distances count from, in the panel.
inline constexpr const char* kSensorPlaneLine =
    "Distances count from the sensor plane (the \u29B6 mark on the camera's body)";

struct TPhotoFacts {
    QString fileName;
    photo::PhotoRecord record;
    photo::CameraChoice camera;
    QSize imageSize;          // upright pixels; empty when unknown
    bool fromPreview = false; // measured in the file's embedded preview (raw files)
    // The selected camera as the calculator has it after the photo filled it; 0 when unknown.
    double sensorWidth = 0;          // mm
    long cameraImageWidth = 0;       // the camera's full image width, from its (derived) row
    double calculatorEquivalent = 0; // the calculator's 35 mm equivalent (by the width), mm
    // The picture's own data are not the size the record gives: imageSize is then empty, and
    // the image width is not taken from the photo.
    bool sizeContradicted = false;
    double widthBeforeFill = 0; // the calculator's image width before the photo filled it
};

QStringList PhotoPanelLines(const TPhotoFacts& facts);

// Whether the photo no longer has its camera's frame (FrameCheck.h): cropped, resized or
// stitched. False for a raw file's preview and where nothing tells.
bool FrameChanged(const TPhotoFacts& facts);

} // namespace quorvex
