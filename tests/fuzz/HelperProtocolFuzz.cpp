// Fuzz target for the calculator's reading of the photo helper's messages (a helper a photo has
// taken over may send anything). Input: one message's bytes; or, after a first byte 0xFF, a
// sequence of replies to one request, each as a flags byte (bit 0: a descriptor beside it), its
// length in two bytes (least significant first) and its bytes.
//
// One message: Decode either refuses the bytes with ProtocolError or gives a message that
// Encode writes back to exactly these bytes: nothing is read past the message, nothing is left
// unread, and every value taken is one Encode can write.
//
// A sequence: each message that decodes goes to the request's reply rules (ReplyRules.h) until
// they refuse one; what they let through never breaks them: a record first and once, at most
// two images, each with its descriptor and none after the full one, at most one crop factor
// and one failure (one that contradicts the record's size only where the record gives a size
// and no full image came), nothing after the last reply.

#include "FuzzSupport.h"
#include "HelperProtocol.h"
#include "ReplyRules.h"

#include <string>

namespace {

using namespace quorvex::photohelper;
using quorvex::fuzz::Fail;

void OneMessage(std::string_view input) {
    TMessage message;
    try {
        message = Decode(input);
    } catch (const ProtocolError&) {
        return;
    }
    if (Encode(message) != input)
        Fail("the message written back differs from the one read", input);
}

void Sequence(std::string_view input, std::string_view whole) {
    TReplyRules rules;
    int taken = 0, images = 0, crops = 0, failures = 0;
    bool finished = false, full = false, sized = false;
    while (input.size() >= 3) {
        const bool descriptor = (static_cast<unsigned char>(input[0]) & 1) != 0;
        const std::size_t length = static_cast<unsigned char>(input[1]) |
                                   std::size_t(static_cast<unsigned char>(input[2])) << 8;
        input.remove_prefix(3);
        const std::string_view bytes = input.substr(0, length);
        input.remove_prefix(bytes.size());
        TMessage message;
        try {
            message = Decode(bytes);
        } catch (const ProtocolError&) {
            continue; // the calculator ends the helper here; the rules never see it
        }
        try {
            rules.Check(message, descriptor);
        } catch (const ProtocolError&) {
            return;
        }
        const TKind kind = message.Kind();
        if (finished)
            Fail("a reply taken after the last", whole);
        if (taken++ == 0 && kind != TKind::Read)
            Fail("a first reply that is not the record", whole);
        if (taken > 1 && kind == TKind::Read)
            Fail("a second record taken", whole);
        if (kind == TKind::Read)
            sized = message.As<TReadReply>()->storedWidth > 0 &&
                    message.As<TReadReply>()->storedHeight > 0;
        if (descriptor != (kind == TKind::Image))
            Fail("a descriptor taken where none belongs, or an image without one", whole);
        if (kind == TKind::Image) {
            if (++images > 2 || full)
                Fail("an image too many taken", whole);
            full = message.As<TImageReply>()->scale == 1;
        }
        if (kind == TKind::CropFactor && ++crops > 1)
            Fail("a second crop factor taken", whole);
        if (kind == TKind::ImageFailed && ++failures > 1)
            Fail("a second failure taken", whole);
        if (kind == TKind::ImageFailed &&
            message.As<TImageFailedReply>()->contradicted == TContradicted::PixelSize &&
            (full || !sized))
            Fail("a size contradicted after its image, or of a record without one", whole);
        finished =
            kind == TKind::Done || (kind == TKind::Read && message.As<TReadReply>()->failure != 0);
        if (finished != rules.Finished())
            Fail("the rules' end differs from the last reply's", whole);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!input.empty() && static_cast<unsigned char>(input[0]) == 0xFF)
        Sequence(input.substr(1), input);
    else
        OneMessage(input);
    return 0;
}
