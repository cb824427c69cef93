#pragma once
// Which catalogue camera took a photo, or the row to add for a camera the catalogue lacks.
//
// Data flow: the window passes the photo's record, its upright size and a way to ask the lens
// database for the camera's crop factor; MatchCamera looks for the camera's catalogue rows
// by name. Without a row, the sensor width follows from a crop factor (the lens database's, else
// the photo's 35 mm equivalent over its focal length) by the diagonal rule, in the camera's frame
// where the photo records one it was cut from (else in the photo's own), and the camera's name,
// image width and sensor width are what the list in memory adds as its row.

#include "Katalog.h"
#include "PhotoRecord.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvex::photo {

struct CameraChoice {
    enum class Kind {
        CatalogueRow, // one camera of the catalogue (or several that agree): select it
        NewRow,       // not in the catalogue, sensor width derived: add a row and select it
        Ambiguous,    // several catalogue cameras fit and disagree: select none of them
        Unknown,      // neither found nor derivable: the sensor width is unknown
    };
    Kind kind = Kind::Unknown;
    std::size_t item = 0;                // CatalogueRow
    std::string name;                    // CatalogueRow, NewRow: the camera's catalogue name
    long imageWidth = 0;                 // NewRow: pixels, of the frame the width belongs to
    double sensorWidth = 0;              // NewRow: mm
    double crop = 0;                     // NewRow: the crop factor it came from
    bool cropFromLensDatabase = false;   // NewRow: else from the 35 mm equivalent
    long frameLongSide = 0;              // NewRow: the recorded frame the width belongs to, in
    long frameShortSide = 0;             // pixels; 0 when it is the photo's own
    std::vector<std::string> candidates; // Ambiguous: the names that fit
};

// The two steps of ChooseCamera, for a caller that gets the lens database's answer later: the
// catalogue's row (or its disagreeing rows, or Unknown for a photo that names no camera), and
// nullopt when the camera has no row and one must be derived.
std::optional<CameraChoice> MatchCatalogueCamera(const TKatalog& katalog,
                                                 const PhotoRecord& record);
CameraChoice DeriveCamera(const TKatalog& katalog, const PhotoRecord& record, long longSide,
                          long shortSide, std::optional<double> lensDatabaseCrop);

// `longSide` and `shortSide`: the photo's size in pixels as the decoder gives it.
// `lensDatabaseCrop` is asked only when the catalogue has no row for the camera.
CameraChoice ChooseCamera(const TKatalog& katalog, const PhotoRecord& record, long longSide,
                          long shortSide,
                          const std::function<std::optional<double>()>& lensDatabaseCrop);

// The photo's camera as one name: maker and model with every blank as "_", the maker left out
// where the model already starts with it. (A row added for the camera is named by
// NewCatalogueName, which knows the catalogue's makers.)
std::string NewCameraName(const std::string& maker, const std::string& model);

} // namespace quorvex::photo
