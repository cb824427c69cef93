// The module stays loaded until the helper ends: its decoder and Qt's plugins hold on to it.

#include "DecoderModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace quorvex::photohelper {

// Resolves the decoder's entry point once and makes the decoder on first demand. Load() fills
// entry_ and loadError_ inside call_once, which holds back concurrent callers until it finishes,
// so Decoder() can read both without a lock after its own Load().
TDecoderModule::TDecoderModule(std::string folder, double bound)
    : folder_(std::move(folder)), bound_(bound) {}

TDecoderModule::~TDecoderModule() = default;

void TDecoderModule::Load() {
    std::call_once(loaded_, [this] {
        // A failed load also uses up the flag: later calls do not retry and report the same
        // loadError_.
        const std::string path = folder_ + "/" + kDecoderModuleFile;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        entry_ = module != nullptr
                     ? reinterpret_cast<TEntry>(::dlsym(module, "QuorvexMakeImagePluginDecoder"))
                     : nullptr;
        if (entry_ == nullptr) {
            // Covers a failed dlopen and a missing symbol alike.
            const char* error = ::dlerror();
            loadError_ = error != nullptr ? error : path;
        }
    });
}

IPictureDecoder* TDecoderModule::Decoder(std::string& why) {
    if (decoder_)
        return decoder_.get();
    Load();
    if (entry_ == nullptr) {
        why =
            "This image cannot be shown: the program's decoders are missing (" + loadError_ + ").";
        return nullptr;
    }
    decoder_.reset(entry_(bound_));
    return decoder_.get();
}

std::string OwnFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    // readlink writes no terminating zero, so the length must bound the string.
    std::string own(path, std::size_t(length));
    const std::size_t slash = own.rfind('/');
    return slash == std::string::npos ? "." : own.substr(0, slash);
}

} // namespace quorvex::photohelper
