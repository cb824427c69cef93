// A scaled picture's sides are the stored sides times its scale, rounded either way: decoders
// round reduced sizes up or down.

#include "ReplyRules.h"

#include <cmath>

namespace quorvex::photohelper {
namespace {

constexpr int kMostImages = 2;

[[noreturn]] void Broken(const char* what) {
    throw ProtocolError(std::string("the photo helper broke the order of its replies: ") + what);
}

// The difference is taken in floating point, so no rounding is chosen here: 4001 stored at scale
// 0.5 gives 2000.5, which accepts 2000 and 2001 but not 1999. A scale that is not a number fails
// the comparison and is refused.
bool WithinOnePixel(long side, long stored, double scale) {
    return std::abs(double(side) - double(stored) * scale) <= 1;
}

} // namespace

// The flags are never reset, so one object serves one request. They are set as replies arrive, and
// a throw does not undo them.
void TReplyRules::Check(const TMessage& reply, bool withDescriptor) {
    if (finished_)
        Broken("a reply after the last");
    if (withDescriptor != (reply.Kind() == TKind::Image))
        Broken("a descriptor where none belongs, or an image without one");
    // This also guarantees that the stored sizes are filled in before an image or a failure is
    // checked against them.
    if (!read_ && reply.Kind() != TKind::Read)
        Broken("a reply before the record");
    switch (reply.Kind()) {
    case TKind::Open:
        Broken("a request from the helper");
    case TKind::Read: {
        if (read_)
            Broken("a second record");
        read_ = true;
        const TReadReply& read = *reply.As<TReadReply>();
        // A refusal ends the request, but its sizes must still pass the check below.
        finished_ = read.failure != 0;
        storedWidth_ = read.storedWidth;
        storedHeight_ = read.storedHeight;
        // The bit of value 4 swaps the sides: 4000 x 3000 stored must then be 3000 x 4000 upright.
        const bool turned = read.transformation & 4;
        if ((turned ? read.uprightWidth != storedHeight_ || read.uprightHeight != storedWidth_
                    : read.uprightWidth != storedWidth_ || read.uprightHeight != storedHeight_))
            Broken("an upright size that is not the stored one");
        break;
    }
    case TKind::Image:
        CheckImage(*reply.As<TImageReply>());
        break;
    case TKind::ImageFailed:
        if (imageFailed_)
            Broken("a second failure");
        imageFailed_ = true;
        CheckContradiction(*reply.As<TImageFailedReply>());
        break;
    case TKind::CropFactor:
        if (crop_)
            Broken("a second crop factor");
        crop_ = true;
        break;
    case TKind::Done:
        finished_ = true;
        break;
    }
}

// A picture can contradict only a size the record gave, and not once its full resolution came
// at that size.
void TReplyRules::CheckContradiction(const TImageFailedReply& failed) const {
    if (failed.contradicted != TContradicted::PixelSize)
        return;
    if (storedWidth_ <= 0 || storedHeight_ <= 0)
        Broken("a size contradicted that the record does not give");
    if (fullImage_)
        Broken("a size contradicted after the image of that size");
}

void TReplyRules::CheckImage(const TImageReply& image) {
    // Counting comes first, so the third image throws. A failure may follow a reduced image, but
    // no image may follow a failure.
    if (++images_ > kMostImages || fullImage_ || imageFailed_)
        Broken("an image too many");
    if (storedWidth_ <= 0 || storedHeight_ <= 0)
        Broken("an image of a picture without a size");
    // Only a scale of exactly 1 counts as full resolution, and it gets no rounding tolerance: both
    // sides must equal the stored ones.
    fullImage_ = image.scale == 1;
    const bool sized = fullImage_ ? image.width == storedWidth_ && image.height == storedHeight_
                                  : WithinOnePixel(image.width, storedWidth_, image.scale) &&
                                        WithinOnePixel(image.height, storedHeight_, image.scale);
    if (!sized)
        Broken("an image whose size is not the record's");
}

} // namespace quorvex::photohelper
