#pragma once
// Filling the calculator from a photo as if the user had typed each value.
//
// Data flow: the window turns what it read from the photo into field texts (the helpers below
// write them in the user's number format) and hands them over with a command that selects the
// photo's camera; FillFromPhoto clears the previous photo's object sizes, writes the distance,
// selects the camera, then applies the image width, the focal length and the distance in turn,
// each through its field's rule as the Enter key runs it, so colours, rounding, corrections and
// the focus come out as after typing. All of it runs in one write batch: the rules read each
// other's texts, and each field is written once, with its last text.

#include "FeldRechner.h"

#include <functional>
#include <string>

namespace quorvex {

struct TPhotoFill {
    std::string imageWidth;  // the decoded image's long side; empty when unknown
    std::string focalLength; // empty when not recorded
    std::string distance;    // empty when not recorded
};

// Runs the fill; `chooseCamera` selects the photo's camera as a user's pick does (it may do
// nothing). Stops after the focal length when its rule rejects it, leaving its correction shown.
void FillFromPhoto(TFeldRechner& rechner, const TPhotoFill& fill,
                   const std::function<void()>& chooseCamera);

// The widest image the image width field shows as a whole number: its form has eight digits,
// and a wider one would show as 2.1474836E9.
inline constexpr long kWidestImage = 99'999'999;
// The image width field's text for a photo's long side; empty when unknown (0) or wider than
// kWidestImage, which is then not filled in.
std::string ImageWidthText(long pixels);

// A focal length with as many decimals as it has, at most two: 50, 18.5, 4.67.
std::string FocalLengthText(double millimetres);
// A distance with three decimals.
std::string DistanceText(double metres);
// A length measured in the photo, with one decimal.
std::string MeasuredLengthText(double pixels);

} // namespace quorvex
