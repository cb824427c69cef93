// The table of the photo reader's functions, as the static library links it.

#include "PhotoReaderModule.h"

namespace quorvex::photo {

const PhotoReader& LinkedPhotoReader() {
    static const PhotoReader reader{kPhotoReaderVersion, &ReadPhotoFile, &LargestPreview,
                                    &LensDatabaseCropFactor};
    return reader;
}

} // namespace quorvex::photo
