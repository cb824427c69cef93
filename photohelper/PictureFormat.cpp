// One row for each format read: its signature at the file's start and the reader's name for it.
// A signature is the fixed bytes that every file of the format begins with; the decoder then checks
// the rest of the header itself.

#include "PictureFormat.h"

#include "FileKind.h"

#include <array>

namespace quorvex::photohelper {
namespace {

using namespace std::string_view_literals;

struct TSignature {
    TPictureFormat format;
    std::string_view readerName;
    std::size_t offset; // where `bytes` stand in the file
    std::string_view bytes;
};

constexpr std::array kSignatures = {
    TSignature{TPictureFormat::Jpeg, "jpeg", 0, "\xFF\xD8\xFF"sv},
    TSignature{TPictureFormat::Png, "png", 0, "\x89PNG\r\n\x1A\n"sv},
    // RIFF, the chunk's size, then the form type.
    TSignature{TPictureFormat::Webp, "webp", 8, "WEBP"sv},
    TSignature{TPictureFormat::Tiff, "tiff", 0, "II*\0"sv},
    TSignature{TPictureFormat::Tiff, "tiff", 0, "MM\0*"sv},
    TSignature{TPictureFormat::Bmp, "bmp", 0, "BM"sv},
    TSignature{TPictureFormat::Gif, "gif", 0, "GIF87a"sv},
    TSignature{TPictureFormat::Gif, "gif", 0, "GIF89a"sv},
};

bool HasSignature(std::string_view head, const TSignature& signature) {
    if (signature.format == TPictureFormat::Webp && !head.starts_with("RIFF"))
        return false;
    return head.size() >= signature.offset + signature.bytes.size() &&
           head.substr(signature.offset, signature.bytes.size()) == signature.bytes;
}

} // namespace

TPictureFormat PictureFormatOf(std::string_view head) {
    // The ISO media brands are FileKind's: a video's container is never a picture.
    if (FileKindOf(head) == TFileKind::HeifImage)
        return TPictureFormat::Heif;
    for (const TSignature& signature : kSignatures)
        if (HasSignature(head, signature))
            return signature.format;
    return TPictureFormat::Unknown;
}

std::string_view ReaderFormatName(TPictureFormat format) {
    for (const TSignature& signature : kSignatures)
        if (signature.format == format)
            return signature.readerName;
    return {};
}

} // namespace quorvex::photohelper
