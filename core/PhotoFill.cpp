// Photo values -> field texts -> the fields' rules, in the order a user would enter them.

#include "PhotoFill.h"

#include "NumberText.h"

#include <cmath>

namespace quorvex {

void FillFromPhoto(TFeldRechner& rechner, const TPhotoFill& fill,
                   const std::function<void()>& chooseCamera) {
    // One batch for all the rules below: each field is written once, with what it shows last.
    const TFeldRechner::TWriteBatch batch(rechner);
    // Both object sizes belonged to the previous photo: a new photo shows a new object, and a
    // size kept from the old one would turn the distance's rule into a pixel size nobody
    // measured, then the first measurement into a distance of the wrong object.
    rechner.SetFieldText(TFeld::E_Objektgr_Pix, {});
    rechner.SetFieldText(TFeld::E_Objektgr_m, {});
    rechner.SetFieldText(TFeld::E_Objektentf_m, fill.distance);
    chooseCamera();
    if (!fill.imageWidth.empty())
        rechner.ApplyField(TFeld::E_Bildbreite_Pix, fill.imageWidth);
    if (!fill.focalLength.empty() &&
        !rechner.ApplyField(TFeld::E_Brennweite_real, fill.focalLength))
        return; // the field shows why
    if (!fill.distance.empty())
        rechner.ApplyField(TFeld::E_Objektentf_m, fill.distance);
}

std::string ImageWidthText(long pixels) {
    return pixels > 0 && pixels <= kWidestImage ? std::to_string(pixels) : std::string();
}

std::string FocalLengthText(double millimetres) {
    const double hundredths = std::round(millimetres * 100);
    const int decimals = std::fmod(hundredths, 100) == 0  ? 0
                         : std::fmod(hundredths, 10) == 0 ? 1
                                                          : 2;
    return FormatFixed(millimetres, 8, decimals);
}

std::string DistanceText(double metres) {
    return FormatFixed(metres, 8, 3);
}

std::string MeasuredLengthText(double pixels) {
    return FormatFixed(pixels, 8, 1);
}

} // namespace quorvex
