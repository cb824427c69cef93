// The module's one exported function: the decoder, owned by the caller.

#include "DecoderModule.h"
#include "PictureDecode.h"

extern "C" __attribute__((visibility("default"))) quorvex::photohelper::IPictureDecoder*
QuorvexMakeImagePluginDecoder(double bound) {
    return quorvex::photohelper::MakeImagePluginDecoder(bound).release();
}
