// Photo record + catalogue -> the camera to select, or a row to add (see PhotoCamera.h).

#include "PhotoCamera.h"

#include "CameraMatch.h"
#include "CameraRow.h"
#include "PhotoFill.h"
#include "PhotoValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace quorvex::photo {
namespace {

std::optional<double> CropFromFocalLengths(const PhotoRecord& record) {
    if (!record.focalLength || !record.focalLength35)
        return std::nullopt;
    const double crop = *record.focalLength35 / *record.focalLength;
    // A focal length of 0 divides to infinity or NaN and is dropped here; 75 mm equivalent over 50
    // mm gives 1.5.
    return std::isfinite(crop) && crop > 0 ? std::optional(crop) : std::nullopt;
}

struct Frame {
    long longSide = 0;
    long shortSide = 0;
};

// The camera's frame as Exif records it, where the photo is a part of it other than the whole:
// a crop leaves the camera's pixel size in Exif. A frame the photo does not fit in (an
// enlargement, a stale or made-up size) says nothing about the sensor.
std::optional<Frame> RecordedFrame(const PhotoRecord& record, long longSide, long shortSide) {
    const Frame frame{std::max(record.exifWidth, record.exifHeight),
                      std::min(record.exifWidth, record.exifHeight)};
    if (frame.shortSide <= 0 || frame.longSide > kWidestImage || longSide > frame.longSide ||
        shortSide > frame.shortSide || (longSide == frame.longSide && shortSide == frame.shortSide))
        return std::nullopt;
    return frame;
}

} // namespace

std::string NewCameraName(const std::string& maker, const std::string& model) {
    std::string name;
    if (model.empty())
        name = maker;
    else if (maker.empty() || StartsWithIgnoringCase(model, maker))
        name = model;
    else
        name = maker + " " + model;
    for (char& c : name)
        if (IsBlankLike(c))
            c = '_';
    return name;
}

std::optional<CameraChoice> MatchCatalogueCamera(const TKatalog& katalog,
                                                 const PhotoRecord& record) {
    CameraChoice choice;
    if (record.maker.empty() && record.model.empty())
        return choice;

    const std::vector<std::size_t> rows = MatchCamera(katalog, record.maker, record.model);
    if (const std::optional<std::size_t> row = SingleCamera(katalog, rows)) {
        choice.kind = CameraChoice::Kind::CatalogueRow;
        choice.item = *row;
        choice.name = std::string(CameraRowName(katalog.ItemRow(*row)));
        return choice;
    }
    if (!rows.empty()) {
        choice.kind = CameraChoice::Kind::Ambiguous;
        for (std::size_t row : rows)
            choice.candidates.emplace_back(CameraRowName(katalog.ItemRow(row)));
        return choice;
    }
    return std::nullopt;
}

CameraChoice DeriveCamera(const TKatalog& katalog, const PhotoRecord& record, long longSide,
                          long shortSide, std::optional<double> lensDatabaseCrop) {
    CameraChoice choice;
    const bool fromLensDatabase = lensDatabaseCrop.has_value();
    const std::optional<double> crop =
        fromLensDatabase ? lensDatabaseCrop : CropFromFocalLengths(record);
    const std::optional<Frame> recorded = RecordedFrame(record, longSide, shortSide);
    const Frame frame = recorded.value_or(Frame{longSide, shortSide});
    const std::optional<double> width =
        crop ? SensorWidthFromCrop(*crop, frame.longSide, frame.shortSide) : std::nullopt;
    // A row's image width goes into the image width field, which shows no wider one whole.
    if (!width || frame.longSide > kWidestImage)
        return choice;
    choice.kind = CameraChoice::Kind::NewRow;
    choice.name = NewCatalogueName(katalog, record.maker, record.model);
    choice.sensorWidth = *width;
    choice.crop = *crop;
    choice.cropFromLensDatabase = fromLensDatabase;
    if (recorded) {
        choice.frameLongSide = recorded->longSide;
        choice.frameShortSide = recorded->shortSide;
    }
    // The camera's row is for its full image, the one its sensor width belongs to.
    choice.imageWidth = std::max(frame.longSide, frame.shortSide);
    return choice;
}

CameraChoice ChooseCamera(const TKatalog& katalog, const PhotoRecord& record, long longSide,
                          long shortSide,
                          const std::function<std::optional<double>()>& lensDatabaseCrop) {
    if (std::optional<CameraChoice> matched = MatchCatalogueCamera(katalog, record))
        return *matched;
    return DeriveCamera(katalog, record, longSide, shortSide,
                        lensDatabaseCrop ? lensDatabaseCrop() : std::nullopt);
}

} // namespace quorvex::photo
