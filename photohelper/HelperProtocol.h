#pragma once
// The messages between the calculator and its photo helper process, and their bytes on the
// socket between them. Plain C++: the calculator's side and the helper's side both include it.
//
// Data flow: the calculator sends Open with the photo's checked file descriptor; the helper
// answers with one Read (the metadata record and the image's size), then for a picture it can
// show one Image per decoded resolution (reduced first, full last, each with a shared memory
// descriptor holding the pixels), the lens database's CropFactor (with the camera's mount and
// the lens's profile), and Done; or ImageFailed when
// the picture cannot be shown (saying which of the record's values the picture's own data
// contradict, which the calculator then does not take from the photo). Every reply names the
// request it belongs to, so that the replies of a photo since replaced are dropped. A message that
// does not parse is the helper's fault and ends it.

#include "LensProfile.h"
#include "PhotoRecord.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace quorvex::photohelper {

enum class TKind : std::uint8_t {
    Open = 1,        // calculator -> helper, with the photo's descriptor
    Read = 2,        // the metadata and the image's size
    Image = 3,       // one decoded resolution, with its shared memory descriptor
    CropFactor = 4,  // the lens database's crop factor, camera mount and lens for the photo
    ImageFailed = 5, // the picture cannot be shown; the record stays valid
    Done = 6,        // nothing more follows for this request
};

// Why the helper refused a file before or while reading its metadata (photo::ReadFailure's
// values, kept as their numbers on the wire).
struct TReadReply {
    int failure = 0; // 0: read
    std::string message;
    photo::PhotoRecord record;
    long uprightWidth = 0; // the picture's size as users see it; 0 when unknown
    long uprightHeight = 0;
    bool fromPreview = false; // the picture is the file's largest embedded preview
    long storedWidth = 0;     // the picture as decoded, before its orientation
    long storedHeight = 0;
    int transformation = 0; // bits: 1 mirror, 2 flip, 4 quarter turn clockwise
    // 1: the picture comes at full resolution; 2, 4 or 8: only reduced by that factor, as its
    // full resolution is beyond the bound; 0: not at all.
    int reducedTo = 1;
};

struct TImageReply {
    long width = 0;
    long height = 0;
    long bytesPerLine = 0;
    int format = 0;   // the pixel format's number in the window's image library
    double scale = 1; // the width over the stored width; 1 for the full resolution, always last
    long missingFromRow = -1; // the first row the file's data did not reach; -1 when complete
};

struct TCropReply {
    std::optional<double> factor;
    photo::LensLookup lens;
};

struct TOpenRequest {};
// The record's value that a picture's own data contradict, so that it is not this photo's.
enum class TContradicted : std::uint8_t {
    Nothing = 0,
    PixelSize = 1, // the decoded picture is not the size the record (and its header) gave
};
struct TImageFailedReply {
    std::string message; // why, for the user
    TContradicted contradicted = TContradicted::Nothing;
};
struct TDoneReply {};

// One message: its kind is the payload it carries, in TKind's order.
using TPayload =
    std::variant<TOpenRequest, TReadReply, TImageReply, TCropReply, TImageFailedReply, TDoneReply>;

struct TMessage {
    std::uint32_t request = 0;
    TPayload payload;

    TKind Kind() const { return static_cast<TKind>(payload.index() + 1); }
    // The payload when it is a T, else nullptr.
    template <typename T> const T* As() const { return std::get_if<T>(&payload); }
};

struct ProtocolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bound on one decoded picture unless the calculator gives another (--max-decoded-bytes):
// 1 GiB, about 268 megapixels at four bytes per pixel, a gigapixel of 8-bit grey.
inline constexpr std::int64_t kDefaultMaxDecodedBytes = std::int64_t(1) << 30;

// The helper's exit codes that the calculator tells apart; any other end is a failure.
inline constexpr int kExitProtocol = 2;   // a request that does not parse
inline constexpr int kExitMemory = 3;     // the address space limit reached
inline constexpr int kExitTooLong = 4;    // the CPU time limit for one photo reached
inline constexpr int kExitUnconfined = 5; // the confinement could not be loaded: nothing read

// The largest message either side sends or accepts.
inline constexpr std::size_t kMaxMessageBytes = 1 << 20;

std::string Encode(const TMessage& message);
// Throws ProtocolError on anything but a message Encode wrote.
TMessage Decode(std::string_view bytes);

// One message over a SOCK_SEQPACKET socket, with at most one descriptor beside it. Send returns
// false when the other side is gone.
bool Send(int socket, const TMessage& message, int descriptor = -1);

struct TReceived {
    std::string_view bytes; // in the receiver's buffer, until its next Receive
    int descriptor = -1;    // the first descriptor beside the message, owned by the caller
    // More than one descriptor came with the message: the others are closed already, and the
    // message is not one the other side's Send writes.
    bool extraDescriptors = false;
};

// One side's receiving end: one buffer for every message it reads. Every descriptor that comes
// with a message is closed but the first, which the caller owns.
class TReceiver {
  public:
    TReceiver();
    // Blocks unless the socket is non-blocking; nullopt at the end of the stream or on an error
    // (errno tells which; EAGAIN: nothing waiting; EMSGSIZE: a message longer than any message).
    std::optional<TReceived> Receive(int socket);

  private:
    std::string buffer_;
};

} // namespace quorvex::photohelper
