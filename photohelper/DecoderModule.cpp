// The module stays loaded until the helper ends: its decoder and Qt's plugins hold on to it.

#include "DecoderModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace quorvex::photohelper {

TDecoderModule::TDecoderModule(std::string folder, double bound)
    : folder_(std::move(folder)), bound_(bound) {}

TDecoderModule::~TDecoderModule() = default;

// Loads the module on the first call and hands out the same decoder afterwards. A failed load
// leaves decoder_ empty, so the next call tries again. The caller borrows the pointer; this object
// owns the decoder.
IPictureDecoder* TDecoderModule::Decoder(std::string& why) {
    if (decoder_)
        return decoder_.get();
    const std::string path = folder_ + "/" + kDecoderModuleFile;
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using TEntry = IPictureDecoder* (*)(double);
    const auto entry =
        module != nullptr
            ? reinterpret_cast<TEntry>(::dlsym(module, "QuorvexMakeImagePluginDecoder"))
            : nullptr;
    if (entry == nullptr) {
        // dlerror reports the latest failure, of dlopen or of dlsym, and clears it, so it is read
        // once and kept.
        const char* error = ::dlerror();
        why = "This image cannot be shown: the program's decoders are missing (" +
              std::string(error != nullptr ? error : path) + ").";
        return nullptr;
    }
    decoder_.reset(entry(bound_));
    return decoder_.get();
}

std::string OwnFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    // readlink writes no terminating zero, so the length it returned bounds the string.
    std::string own(path, std::size_t(length));
    const std::size_t slash = own.rfind('/');
    return slash == std::string::npos ? "." : own.substr(0, slash);
}

} // namespace quorvex::photohelper
