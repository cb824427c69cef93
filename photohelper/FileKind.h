#pragma once
// What a file is by its own first bytes, before any metadata parser sees it: the container
// formats of videos and sound (ISO media with a video brand, RIFF AVI and WAVE, Matroska) are
// refused, whatever the file's name says. HEIF and AVIF photos and Canon's CR3 share the ISO
// media container and are photos.

#include <cstddef>
#include <string_view>

namespace quorvex::photohelper {

enum class TFileKind {
    Other,     // left to the metadata library and the decoders
    HeifImage, // ISO media with a HEIF or AVIF still-image brand
    Video,     // ISO media of another brand, AVI, Matroska or WebM
    Sound,     // RIFF WAVE
};

// `head`: the file's first bytes (at least 32 for the ISO media brands).
TFileKind FileKindOf(std::string_view head);

} // namespace quorvex::photohelper
