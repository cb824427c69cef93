#pragma once
// Whether a photo still has the frame its camera gave it, or was cropped, resized or stitched
// since: the photo window warns only in the second case.
//
// Data flow: the decoded picture's size, the pixel size the photo's own metadata records
// (which the camera wrote, and which an editor often leaves as it was) and the catalogue's
// image width for its camera -> JudgeFrame. The photo's own record is the witness: a decoded
// size unlike it means an edit. The catalogue's width is only a hint, since the catalogue
// gives many cameras' widths approximately: a long side within kCatalogueWidthTolerance of it
// is the camera's own; one well short of it, in a camera's aspect and as the photo records
// it, is one of the camera's smaller image sizes.

namespace quorvex::photo {

// A fraction of the catalogue's width.
inline constexpr double kCatalogueWidthTolerance = 0.04;

enum class FrameVerdict {
    AsTaken, // the camera's frame, or nothing to judge by
    Changed, // cropped, resized or stitched
};

struct FrameSizes {
    long decodedLong = 0, decodedShort = 0;   // pixels, as decoded
    long recordedLong = 0, recordedShort = 0; // the metadata's own pixel size; 0 when none
    long catalogueWidth = 0;                  // the camera's image width in the catalogue
};

FrameVerdict JudgeFrame(const FrameSizes& sizes);

} // namespace quorvex::photo
