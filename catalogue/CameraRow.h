#pragma once
// One row of the camera catalogue, "Name ImageWidth SensorWidth" (e.g. "Nikon_D90 4288 23,60"):
// the one place that reads a row's parts and writes a row.
//
// Data flow: the catalogue's rows (Katalog.h) -> the name for the list and for matching a photo's
// camera, the image width and sensor width texts for the calculator's fields, the image width as
// a number for the photo panel; a camera derived from a photo (name, image width, sensor width in
// mm) -> a row in the same form for the list in memory.
//
// A row is bytes: a byte with a code from 0 to 32 is trimmed around each part, and only the
// space itself separates the parts.

#include <string>
#include <string_view>

namespace quorvex {

// The two values of a camera row, as texts for their fields.
struct TCameraRowTexts {
    std::string imageWidth;  // empty when the row has no second value
    std::string sensorWidth; // every comma turned into the decimal separator
    bool complete = false;   // false: "camera.txt: incorrect data"
};

// Splits one row: the name up to the first blank, then the image width up to the next blank, then
// the sensor width as the rest; bytes 0 to 32 around each part are dropped.
TCameraRowTexts SplitCameraRow(std::string_view row, std::string_view decimalSeparator);

// The camera's name: the trimmed row up to its first blank; empty when the row has no blank (a
// row without values names no camera).
std::string_view CameraRowName(std::string_view row);

// The row's list item: its name with the blank that ends it; empty when the row has no blank.
std::string CameraRowItem(std::string_view row);

// The image width in pixels as a number: the leading digits of the image width text; 0 when
// there are none (or no image width).
long CameraRowImageWidth(std::string_view row);

// A row for a camera the catalogue lacks: the sensor width with two decimals and a decimal
// comma, as the catalogue writes them, whatever the locale.
std::string ComposeCameraRow(std::string_view name, long imageWidth, double sensorWidthMm);

} // namespace quorvex
