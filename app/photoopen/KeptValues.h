#pragma once
// The values a photo leaves as they were: a camera it names but the catalogue cannot settle
// (or none), a focal length it does not record, an image width its own picture contradicts. The
// calculator keeps the previous photo's (or the user's) there, and nothing may take them for this
// photo's without the user saying so.
//
// Data flow: after the fill the opener finds what the photo did not give (KeptAfterFill), or
// later an image width its picture contradicts, and the session holds it; the panel says which and
// the photo window's result line asks for them (KeptValuesLine) until the user types them, picks a
// camera, or keeps them with one click. The distance needs none of this: a photo that records none
// empties it.

#include "PhotoPanel.h"

#include <QString>

namespace quorvex {

struct TMesswerte;

struct TKeptValues {
    bool camera = false;      // the selected camera (its sensor width) is not this photo's
    bool focalLength = false; // the focal length is not this photo's
    bool imageWidth = false;  // the image width is not this photo's (its data contradict it)
    double sensorWidth = 0;   // mm, as the calculator has them
    double focal = 0;         // mm
    double pixels = 0;        // the image width
    bool Any() const { return camera || focalLength || imageWidth; }
};

TKeptValues KeptAfterFill(const TPhotoFacts& facts, const TMesswerte& filled);
// "Not from this photo: ...", for the panel and, instead of a result, the result line; empty
// when none.
QString KeptValuesLine(const TKeptValues& kept);

inline constexpr const char* kKeepValuesText = QT_TRANSLATE_NOOP("KeptValues", "Keep these values");
// The button's text in the user's language.
QString KeepValuesText();

} // namespace quorvex
