#pragma once
// The image plugin decoder (PictureDecode.h) is a module below the helper's folder, loaded at the
// first picture that needs it: a JPEG photo then never loads Qt's GUI library, libheif and their
// codecs, whose loading was most of the helper's start.
//
// Data flow: the helper's own folder (found at start, before its confinement) -> dlopen of the
// module and its one entry point, by Load() in any thread (while a photo's metadata is read) or
// by the first Decoder() call -> on that call, the decoder made by the entry point in the
// helper's main thread, kept for the helper's life.

#include "Picture.h"

#include <memory>
#include <mutex>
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

    // Loads the module and finds its entry point, once; safe beside Decoder() in other threads.
    void Load();
    // nullptr with `why` for the user when the module cannot be loaded (a broken installation).
    // The main thread's alone: the decoder starts the image library there.
    IPictureDecoder* Decoder(std::string& why);

  private:
    using TEntry = IPictureDecoder* (*)(double);
    std::string folder_;
    double bound_;
    std::once_flag loaded_;
    TEntry entry_ = nullptr;
    std::string loadError_;
    std::unique_ptr<IPictureDecoder> decoder_;
};

// The folder of the running program.
std::string OwnFolder();

} // namespace quorvex::photohelper

// The module's entry point.
extern "C" quorvex::photohelper::IPictureDecoder* QuorvexMakeImagePluginDecoder(double bound);
