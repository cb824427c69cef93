// Fuzz target for the calculator's reading of the photo helper's messages (a helper a photo has
// taken over may send anything). Input: one message's bytes.
//
// Decode either refuses the bytes with TProtocolError or gives a message that Encode writes
// back to exactly these bytes: nothing is read past the message, nothing is left unread, and
// every value taken is one Encode can write.

#include "FuzzSupport.h"
#include "HelperProtocol.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvex::photohelper;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TMessage message;
    try {
        message = Decode(input);
    } catch (const TProtocolError&) {
        return 0;
    }
    if (Encode(message) != input)
        quorvex::fuzz::Fail("the message written back differs from the one read", input);
    return 0;
}
