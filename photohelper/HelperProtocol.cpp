// Messages as length-checked fields in a fixed order; descriptors beside them as SCM_RIGHTS.

#include "HelperProtocol.h"

#include "PhotoValues.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/socket.h>
#include <type_traits>
#include <unistd.h>
#include <variant>

namespace quorvex::photohelper {
namespace {

// The number of ignored values one record may carry across.
constexpr std::uint32_t kMostIgnored = 1000;
// Descriptors one message may bring that are seen and closed (beyond its one).
constexpr std::size_t kMostDescriptorsSeen = 64;

// Appends fields as raw bytes, with no names, tags or padding between them. The order of calls is
// the whole format, so each Put function here needs a Get function reading the same types in the
// same order, and both processes must agree on byte order and type sizes.
class TWriter {
  public:
    template <typename T> void Put(T value) {
        // Refuses structs, strings and pointers at compile time, because their raw bytes would
        // carry padding or addresses that mean nothing in the other process.
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Text(const std::string& text) {
        Put(static_cast<std::uint32_t>(text.size()));
        bytes_ += text;
    }
    // One presence byte, then the eight bytes of the double only if there is one: an empty
    // optional takes 1 byte, a set one 9. TParser::Number reads the same shape.
    void Number(const std::optional<double>& number) {
        Put(number.has_value());
        if (number)
            Put(*number);
    }
    std::string Take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

// Reads fields off the front of a view and shortens it as it goes. It does not own the bytes, so
// they must outlive the parser. A getter that meets bad input throws ProtocolError, which abandons
// the whole message.
class TParser {
  public:
    explicit TParser(std::string_view bytes) : rest_(bytes) {}
    template <typename T> T Get() {
        T value;
        if (rest_.size() < sizeof value)
            throw ProtocolError("the photo helper sent a message cut short");
        // A field can start at any offset, for instance right after a text of odd length, so the
        // value is copied out instead of being read through a cast pointer.
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return value;
    }
    // Refuses NaN and both infinities, so range checks made later compare ordinary numbers. An
    // infinite value put in by the writer would therefore fail to decode.
    double Finite() {
        const auto value = Get<double>();
        if (!std::isfinite(value))
            throw ProtocolError("the photo helper sent a number that is not finite");
        return value;
    }
    // Read as an integer first, since a bool holding any byte but 0 or 1 would be undefined
    // behaviour.
    bool Flag() {
        const auto flag = Get<std::uint8_t>();
        if (flag > 1)
            throw ProtocolError("the photo helper sent a flag that is neither 0 nor 1");
        return flag == 1;
    }
    std::string Text() {
        const auto size = Get<std::uint32_t>();
        // Must come before the two steps below: substr would silently clip an overlong size, and
        // remove_prefix past the end is undefined. It also keeps a false length such as 4294967295
        // from asking for memory the message does not back.
        if (size > rest_.size())
            throw ProtocolError("the photo helper sent a message cut short");
        std::string text(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return text;
    }
    std::optional<double> Number() {
        if (!Flag())
            return std::nullopt;
        return Finite();
    }
    // Lets -1 through as well as zero and up, because TImageReply::missingFromRow uses -1 for a
    // complete picture. Callers that need a real size check for it themselves, as GetImage does.
    long NonNegative() {
        const auto value = Get<std::int64_t>();
        if (value < -1)
            throw ProtocolError("the photo helper sent a negative size");
        return static_cast<long>(value);
    }
    // Called once the payload is read: bytes left over mean the two sides disagree about the
    // format, even if every field so far looked valid.
    void End() const {
        if (!rest_.empty())
            throw ProtocolError("the photo helper sent more than one message");
    }

  private:
    std::string_view rest_;
};

// Mirrors GetRecord field by field; a field added, removed or moved here must change there at the
// same place.
void PutRecord(TWriter& out, const photo::PhotoRecord& r) {
    out.Text(r.mimeType);
    out.Put<std::uint8_t>(r.hasMetadata);
    out.Text(r.maker);
    out.Text(r.model);
    out.Text(r.lens);
    out.Number(r.focalLength);
    out.Number(r.focalLength35);
    out.Number(r.fNumber);
    out.Put<std::uint8_t>(r.distance.has_value());
    if (r.distance) {
        out.Put(r.distance->metres);
        out.Put(r.distance->nearMetres);
        out.Put(r.distance->farMetres);
        // Sent as a 32-bit integer, so that the reader can check the range before it turns the
        // number into the enum.
        out.Put(static_cast<std::int32_t>(r.distance->source));
        out.Text(r.distance->key);
    }
    out.Put<std::int32_t>(r.orientation);
    // A long differs in size between platforms, so sizes travel as 64 bits.
    for (long size : {r.exifWidth, r.exifHeight, r.pixelWidth, r.pixelHeight})
        out.Put<std::int64_t>(size);
    out.Put(static_cast<std::uint32_t>(r.ignored.size()));
    for (const photo::IgnoredValue& value : r.ignored) {
        out.Text(value.key);
        out.Text(value.value);
        out.Text(value.reason);
    }
    out.Text(r.distortionCorrectedBy);
    for (const std::vector<std::string>* texts : {&r.unread, &r.unreadDistances}) {
        out.Put(static_cast<std::uint32_t>(texts->size()));
        for (const std::string& text : *texts)
            out.Text(text);
    }
}

photo::PhotoRecord GetRecord(TParser& in) {
    photo::PhotoRecord r;
    r.mimeType = in.Text();
    r.hasMetadata = in.Flag();
    r.maker = in.Text();
    r.model = in.Text();
    r.lens = in.Text();
    r.focalLength = in.Number();
    r.focalLength35 = in.Number();
    r.fNumber = in.Number();
    if (in.Flag()) {
        photo::Distance d;
        d.metres = in.Finite();
        d.nearMetres = in.Finite();
        d.farMetres = in.Finite();
        const auto source = in.Get<std::int32_t>();
        // The bound is the last source accepted: an enumerator added after it is refused until
        // this line names the new one.
        if (source < 0 || source > static_cast<int>(photo::DistanceSource::XmpApproximateFocus))
            throw ProtocolError("the photo helper sent an unknown distance source");
        d.source = static_cast<photo::DistanceSource>(source);
        d.key = in.Text();
        r.distance = d;
    }
    r.orientation = in.Get<std::int32_t>();
    if (r.orientation < 1 || r.orientation > 8)
        throw ProtocolError("the photo helper sent an unknown orientation");
    for (long* size : {&r.exifWidth, &r.exifHeight, &r.pixelWidth, &r.pixelHeight})
        *size = in.NonNegative();
    const auto ignored = in.Get<std::uint32_t>();
    // Checked before the loop, so a false count cannot make the list grow without limit: 1000
    // passes, 1001 throws. Each entry also uses up at least 12 bytes, the lengths of its three
    // texts, so a count the message does not back ends in a cut-short error.
    if (ignored > kMostIgnored)
        throw ProtocolError("the photo helper sent too many ignored values");
    for (std::uint32_t i = 0; i < ignored; ++i) {
        photo::IgnoredValue value;
        value.key = in.Text();
        value.value = in.Text();
        value.reason = in.Text();
        r.ignored.push_back(std::move(value));
    }
    r.distortionCorrectedBy = in.Text();
    for (std::vector<std::string>* texts : {&r.unread, &r.unreadDistances}) {
        const auto count = in.Get<std::uint32_t>();
        if (count > kMostIgnored)
            throw ProtocolError("the photo helper sent too many unread parts");
        for (std::uint32_t i = 0; i < count; ++i)
            texts->push_back(in.Text());
    }
    // Runs last because it judges the finished record; the checks above cover only what a single
    // field shows by itself. An empty string means that nothing is out of range.
    if (const std::string fault = photo::RecordOutOfRange(r); !fault.empty())
        throw ProtocolError("the photo helper sent " + fault);
    return r;
}

// The camera mount is sent even when no lens was found. The flag after it tells GetLens whether a
// profile follows, and a second flag does the same for the distortion.
void PutLens(TWriter& out, const photo::LensLookup& lookup) {
    out.Text(lookup.cameraMount);
    out.Put<std::uint8_t>(lookup.lens.has_value());
    if (!lookup.lens)
        return;
    const photo::LensProfile& lens = *lookup.lens;
    out.Text(lens.name);
    out.Put(lens.projection);
    out.Put<std::uint8_t>(lens.distortion.has_value());
    if (lens.distortion) {
        out.Put(lens.distortion->model);
        // The number of terms is not sent. GetLens fills as many as a new LensDistortion holds, so
        // both sides must be built with the same number.
        for (double term : lens.distortion->terms)
            out.Put(term);
    }
    for (double value :
         {lens.focalLength, lens.realFocalLength, lens.calibrationCrop, lens.calibrationAspect})
        out.Put(value);
}

// Only values a lens can have: a hostile helper's terms must not reach the correction's solver
// as numbers no calibration gives.
photo::LensLookup GetLens(TParser& in) {
    photo::LensLookup lookup;
    lookup.cameraMount = in.Text();
    if (!in.Flag())
        return lookup;
    // Filled in place through the reference; if a later check throws, the half-read lookup is
    // discarded with it.
    photo::LensProfile& lens = lookup.lens.emplace();
    lens.name = in.Text();
    lens.projection = in.Get<photo::LensProjection>();
    if (lens.projection > photo::LensProjection::FisheyeThoby)
        throw ProtocolError("the photo helper sent an unknown lens projection");
    if (in.Flag()) {
        photo::LensDistortion& distortion = lens.distortion.emplace();
        distortion.model = in.Get<photo::DistortionModel>();
        // Bounded on both sides: a lens without distortion is told by the flag above, not by a
        // model below Poly3.
        if (distortion.model < photo::DistortionModel::Poly3 ||
            distortion.model > photo::DistortionModel::PtLens)
            throw ProtocolError("the photo helper sent an unknown distortion model");
        for (double& term : distortion.terms)
            term = in.Finite();
    }
    lens.focalLength = in.Finite();
    lens.realFocalLength = in.Finite();
    lens.calibrationCrop = in.Finite();
    lens.calibrationAspect = in.Finite();
    if (const std::string fault = photo::LensOutOfRange(lens); !fault.empty())
        throw ProtocolError("the photo helper sent " + fault);
    return lookup;
}

// Open and Done carry nothing beyond the kind and request number, 5 bytes in all. The empty
// overloads are still needed, as std::visit in Encode must compile for every payload type.
void Put(TWriter&, const TOpenRequest&) {}
void Put(TWriter&, const TDoneReply&) {}

void Put(TWriter& out, const TReadReply& read) {
    out.Put<std::int32_t>(read.failure);
    out.Text(read.message);
    PutRecord(out, read.record);
    for (long size : {read.uprightWidth, read.uprightHeight, read.storedWidth, read.storedHeight})
        out.Put<std::int64_t>(size);
    out.Put<std::uint8_t>(read.fromPreview);
    out.Put<std::int32_t>(read.transformation);
    out.Put<std::int32_t>(read.reducedTo);
}

void Put(TWriter& out, const TImageReply& image) {
    for (long size : {image.width, image.height, image.bytesPerLine, image.missingFromRow})
        out.Put<std::int64_t>(size);
    out.Put<std::int32_t>(image.format);
    out.Put(image.scale);
}

void Put(TWriter& out, const TCropReply& crop) {
    out.Number(crop.factor);
    PutLens(out, crop.lens);
}

void Put(TWriter& out, const TImageFailedReply& failed) {
    out.Text(failed.message);
    out.Put(failed.contradicted);
}

TReadReply GetRead(TParser& in) {
    TReadReply read;
    read.failure = in.Get<std::int32_t>();
    read.message = in.Text();
    read.record = GetRecord(in);
    for (long* size :
         {&read.uprightWidth, &read.uprightHeight, &read.storedWidth, &read.storedHeight})
        *size = in.NonNegative();
    read.fromPreview = in.Flag();
    read.transformation = in.Get<std::int32_t>();
    // Three bits give 0 to 7; for example 6 is a flip with a quarter turn, while 8 would set a bit
    // that has no meaning.
    if (read.transformation < 0 || read.transformation > 7)
        throw ProtocolError("the photo helper sent an unknown orientation");
    read.reducedTo = in.Get<std::int32_t>();
    if (read.reducedTo != 0 && read.reducedTo != 1 && read.reducedTo != 2 && read.reducedTo != 4 &&
        read.reducedTo != 8)
        throw ProtocolError("the photo helper sent an unknown reduction");
    return read;
}

TImageFailedReply GetImageFailed(TParser& in) {
    TImageFailedReply failed;
    failed.message = in.Text();
    failed.contradicted = in.Get<TContradicted>();
    if (failed.contradicted > TContradicted::PixelSize)
        throw ProtocolError("the photo helper sent an unknown contradiction");
    return failed;
}

TImageReply GetImage(TParser& in) {
    TImageReply image;
    for (long* size : {&image.width, &image.height, &image.bytesPerLine, &image.missingFromRow})
        *size = in.NonNegative();
    image.format = in.Get<std::int32_t>();
    image.scale = in.Finite();
    // NonNegative let 0 and -1 through, so the sizes that must be real are checked again here,
    // while missingFromRow may stay -1. A scale of 0.5 or 1 passes; 0 or 1.5 does not.
    if (image.width <= 0 || image.height <= 0 || image.bytesPerLine <= 0 ||
        !(image.scale > 0 && image.scale <= 1))
        throw ProtocolError("the photo helper sent an image without pixels");
    return image;
}

} // namespace

// The kind byte and the Put overload both follow from the payload the variant holds, so they
// cannot disagree: a TCropReply has index 3 and goes out as kind 4.
std::string Encode(const TMessage& m) {
    TWriter out;
    out.Put(m.Kind());
    out.Put(m.request);
    std::visit([&](const auto& payload) { Put(out, payload); }, m.payload);
    return out.Take();
}

// Turns bytes back into a message, or throws. The kind is not stored: assigning the payload sets
// the variant's index, from which Kind() works it out again.
TMessage Decode(std::string_view bytes) {
    TParser in(bytes);
    TMessage m;
    const auto kind = in.Get<TKind>();
    m.request = in.Get<std::uint32_t>();
    switch (kind) {
    case TKind::Open:
        m.payload = TOpenRequest{};
        break;
    case TKind::Read:
        m.payload = GetRead(in);
        break;
    case TKind::Image:
        m.payload = GetImage(in);
        break;
    case TKind::CropFactor:
        // The braces matter: they guarantee that the factor is read before the lens, which the
        // arguments of an ordinary function call would not.
        m.payload = TCropReply{in.Number(), GetLens(in)};
        break;
    case TKind::ImageFailed:
        m.payload = GetImageFailed(in);
        break;
    case TKind::Done:
        m.payload = TDoneReply{};
        break;
    default:
        throw ProtocolError("the photo helper sent an unknown message");
    }
    in.End();
    return m;
}

// A negative descriptor sends the bytes alone. Otherwise the kernel gives the receiver its own
// duplicate, and the caller still has to close the one it passed.
bool Send(int socket, const TMessage& message, int descriptor) {
    const std::string bytes = Encode(message);
    iovec part{const_cast<char*>(bytes.data()), bytes.size()};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (descriptor >= 0) {
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        cmsghdr* rights = CMSG_FIRSTHDR(&header);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        // CMSG_LEN counts the header and the data without the trailing padding, whereas CMSG_SPACE
        // above includes it. With the padded size here, the receiver could count a descriptor too
        // many.
        rights->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(rights), &descriptor, sizeof(int));
    }
    ssize_t sent;
    // Tries again when a signal interrupts the call. MSG_NOSIGNAL makes a closed peer an ordinary
    // error instead of a SIGPIPE that would end the process.
    do
        sent = ::sendmsg(socket, &header, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(bytes.size());
}

// Allocated once at the full limit and reused: a message of exactly kMaxMessageBytes fits, and one
// byte more is reported as truncated.
TReceiver::TReceiver() : buffer_(kMaxMessageBytes, '\0') {}

std::optional<TReceived> TReceiver::Receive(int socket) {
    iovec part{buffer_.data(), buffer_.size()};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    // Room for more descriptors than a message carries, so that extra ones are seen and closed
    // here; the kernel closes any beyond this room itself.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMostDescriptorsSeen)] = {};
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got;
    // MSG_CMSG_CLOEXEC marks descriptors close-on-exec as they arrive, leaving no moment in which
    // another thread's fork and exec could inherit them.
    do
        got = ::recvmsg(socket, &header, MSG_CMSG_CLOEXEC);
    while (got < 0 && errno == EINTR);
    TReceived received;
    if (got >= 0) {
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS ||
                c->cmsg_len < CMSG_LEN(0))
                continue;
            // The count comes from the length of the data: with a 16-byte header, a cmsg_len of 24
            // leaves 8 bytes, so two 4-byte descriptors.
            const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < count; ++i) {
                int descriptor;
                std::memcpy(&descriptor, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
                if (received.descriptor < 0) {
                    received.descriptor = descriptor;
                } else {
                    ::close(descriptor);
                    received.extraDescriptors = true;
                }
            }
        }
        // The control data did not fit, so more came than the loop could see; the caller is told
        // just as if the extras had been closed above.
        if ((header.msg_flags & MSG_CTRUNC) != 0)
            received.extraDescriptors = true;
    }
    // Nothing is returned on these paths, so the caller never learns of a descriptor that came
    // along; it must be closed here or it would leak. A truncated message is dropped whole.
    if (got <= 0 || (header.msg_flags & MSG_TRUNC) != 0) {
        if (received.descriptor >= 0)
            ::close(received.descriptor);
        // recvmsg itself succeeded and left errno unset, so the reason is supplied here, after the
        // close that might have changed it.
        if (got > 0)
            errno = EMSGSIZE;
        return std::nullopt;
    }
    // A view, not a copy: the next Receive overwrites these bytes, so decode them or copy them
    // first.
    received.bytes = std::string_view(buffer_.data(), static_cast<std::size_t>(got));
    return received;
}

} // namespace quorvex::photohelper
