// The loadable module's one exported symbol (PhotoReaderModule.h).

#include "PhotoReaderModule.h"

extern "C" __attribute__((visibility("default"))) const quorvex::photo::PhotoReader*
quorvex_photo_reader(int version) {
    if (version != quorvex::photo::kPhotoReaderVersion)
        return nullptr;
    return &quorvex::photo::LinkedPhotoReader();
}
