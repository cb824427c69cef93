#pragma once
// The image plugin decoder (PictureDecode.h) is a module below the helper's folder, loaded at the
// first picture that needs it: a JPEG photo then never loads Qt's GUI library, libheif and their
// codecs, whose loading was most of the helper's start.
//
// Data flow: the helper's own folder (found at start, before its confinement) -> on the first
// Decoder() call, dlopen of the module and its one entry point -> the decoder, kept for the
// helper's life.

#include "Picture.h"

#include <memory>
#include <string>

namespace quorvex::photohelper {

// Below the helper's folder: a shared object directly in a library folder's child would be
// registered with the system's library cache on installation.
inline constexpr char kDecoderModuleFile[] = "modules/quorvex-picture-decoders.so";

class TDecoderModule {
  public:
    TDecoderModule(std::string folder, double bound);
    ~TDecoderModule();
    TDecoderModule(const TDecoderModule&) = delete;
    TDecoderModule& operator=(const TDecoderModule&) = delete;

    // nullptr with `why` for the user when the module cannot be loaded (a broken installation).
    IPictureDecoder* Decoder(std::string& why);

  private:
    std::string folder_;
    double bound_;
    std::unique_ptr<IPictureDecoder> decoder_;
};

// The folder of the running program.
std::string OwnFolder();

} // namespace quorvex::photohelper

// The module's entry point.
extern "C" quorvex::photohelper::IPictureDecoder* QuorvexMakeImagePluginDecoder(double bound);
