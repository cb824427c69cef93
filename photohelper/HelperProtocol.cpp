// Messages as length-checked fields in a fixed order; descriptors beside them as SCM_RIGHTS.

#include "HelperProtocol.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/socket.h>
#include <type_traits>
#include <unistd.h>

namespace quorvex::photohelper {
namespace {

// The number of ignored values one record may carry across.
constexpr std::uint32_t kMostIgnored = 1000;

class TWriter {
  public:
    template <typename T> void Put(T value) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Text(const std::string& text) {
        Put(static_cast<std::uint32_t>(text.size()));
        bytes_ += text;
    }
    void Number(const std::optional<double>& number) {
        Put(number.has_value());
        if (number)
            Put(*number);
    }
    std::string Take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

class TParser {
  public:
    explicit TParser(std::string_view bytes) : rest_(bytes) {}
    template <typename T> T Get() {
        T value;
        if (rest_.size() < sizeof value)
            throw TProtocolError("the photo helper sent a message cut short");
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return value;
    }
    double Finite() {
        const auto value = Get<double>();
        if (!std::isfinite(value))
            throw TProtocolError("the photo helper sent a number that is not finite");
        return value;
    }
    bool Flag() {
        const auto flag = Get<std::uint8_t>();
        if (flag > 1)
            throw TProtocolError("the photo helper sent a flag that is neither 0 nor 1");
        return flag == 1;
    }
    std::string Text() {
        const auto size = Get<std::uint32_t>();
        if (size > rest_.size())
            throw TProtocolError("the photo helper sent a message cut short");
        std::string text(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return text;
    }
    std::optional<double> Number() {
        if (!Flag())
            return std::nullopt;
        return Finite();
    }
    long NonNegative() {
        const auto value = Get<std::int64_t>();
        if (value < -1)
            throw TProtocolError("the photo helper sent a negative size");
        return static_cast<long>(value);
    }
    void End() const {
        if (!rest_.empty())
            throw TProtocolError("the photo helper sent more than one message");
    }

  private:
    std::string_view rest_;
};

void PutRecord(TWriter& out, const photo::PhotoRecord& r) {
    out.Text(r.mimeType);
    out.Put<std::uint8_t>(r.hasMetadata);
    out.Text(r.maker);
    out.Text(r.model);
    out.Text(r.lens);
    out.Number(r.focalLength);
    out.Number(r.focalLength35);
    out.Put<std::uint8_t>(r.distance.has_value());
    if (r.distance) {
        out.Put(r.distance->metres);
        out.Put(r.distance->nearMetres);
        out.Put(r.distance->farMetres);
        out.Put(static_cast<std::int32_t>(r.distance->source));
        out.Text(r.distance->key);
    }
    out.Put<std::int32_t>(r.orientation);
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
    if (in.Flag()) {
        photo::Distance d;
        d.metres = in.Finite();
        d.nearMetres = in.Finite();
        d.farMetres = in.Finite();
        const auto source = in.Get<std::int32_t>();
        if (source < 0 || source > static_cast<int>(photo::DistanceSource::XmpApproximateFocus))
            throw TProtocolError("the photo helper sent an unknown distance source");
        d.source = static_cast<photo::DistanceSource>(source);
        d.key = in.Text();
        r.distance = d;
    }
    r.orientation = in.Get<std::int32_t>();
    if (r.orientation < 1 || r.orientation > 8)
        throw TProtocolError("the photo helper sent an unknown orientation");
    for (long* size : {&r.exifWidth, &r.exifHeight, &r.pixelWidth, &r.pixelHeight})
        *size = in.NonNegative();
    const auto ignored = in.Get<std::uint32_t>();
    if (ignored > kMostIgnored)
        throw TProtocolError("the photo helper sent too many ignored values");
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
            throw TProtocolError("the photo helper sent too many unread parts");
        for (std::uint32_t i = 0; i < count; ++i)
            texts->push_back(in.Text());
    }
    return r;
}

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
    photo::LensProfile& lens = lookup.lens.emplace();
    lens.name = in.Text();
    lens.projection = in.Get<photo::LensProjection>();
    if (lens.projection > photo::LensProjection::FisheyeThoby)
        throw TProtocolError("the photo helper sent an unknown lens projection");
    if (in.Flag()) {
        photo::LensDistortion& distortion = lens.distortion.emplace();
        distortion.model = in.Get<photo::DistortionModel>();
        if (distortion.model < photo::DistortionModel::Poly3 ||
            distortion.model > photo::DistortionModel::PtLens)
            throw TProtocolError("the photo helper sent an unknown distortion model");
        for (double& term : distortion.terms) {
            term = in.Finite();
            if (std::fabs(term) > photo::kLargestDistortionTerm)
                throw TProtocolError("the photo helper sent a distortion no lens has");
        }
    }
    lens.focalLength = in.Finite();
    lens.realFocalLength = in.Finite();
    lens.calibrationCrop = in.Finite();
    lens.calibrationAspect = in.Finite();
    if (!(lens.focalLength > 0 && lens.focalLength <= 5000 && lens.realFocalLength > 0 &&
          lens.realFocalLength <= 5000 && lens.calibrationCrop > 0 && lens.calibrationCrop <= 100 &&
          lens.calibrationAspect >= 1 && lens.calibrationAspect <= 10))
        throw TProtocolError("the photo helper sent a lens calibration no camera has");
    return lookup;
}

} // namespace

std::string Encode(const TMessage& m) {
    TWriter out;
    out.Put(m.kind);
    out.Put(m.request);
    switch (m.kind) {
    case TKind::Open:
    case TKind::Done:
        break;
    case TKind::Read:
        out.Put<std::int32_t>(m.read.failure);
        out.Text(m.read.message);
        PutRecord(out, m.read.record);
        for (long size :
             {m.read.uprightWidth, m.read.uprightHeight, m.read.storedWidth, m.read.storedHeight})
            out.Put<std::int64_t>(size);
        out.Put<std::uint8_t>(m.read.fromPreview);
        out.Put<std::int32_t>(m.read.transformation);
        out.Put<std::int32_t>(m.read.reducedTo);
        break;
    case TKind::Image:
        for (long size :
             {m.image.width, m.image.height, m.image.bytesPerLine, m.image.missingFromRow})
            out.Put<std::int64_t>(size);
        out.Put<std::int32_t>(m.image.format);
        out.Put(m.image.scale);
        break;
    case TKind::CropFactor:
        out.Number(m.crop.factor);
        PutLens(out, m.crop.lens);
        break;
    case TKind::ImageFailed:
        out.Text(m.text);
        break;
    }
    return out.Take();
}

TMessage Decode(std::string_view bytes) {
    TParser in(bytes);
    TMessage m;
    m.kind = in.Get<TKind>();
    m.request = in.Get<std::uint32_t>();
    switch (m.kind) {
    case TKind::Open:
    case TKind::Done:
        break;
    case TKind::Read:
        m.read.failure = in.Get<std::int32_t>();
        m.read.message = in.Text();
        m.read.record = GetRecord(in);
        for (long* size : {&m.read.uprightWidth, &m.read.uprightHeight, &m.read.storedWidth,
                           &m.read.storedHeight})
            *size = in.NonNegative();
        m.read.fromPreview = in.Flag();
        m.read.transformation = in.Get<std::int32_t>();
        if (m.read.transformation < 0 || m.read.transformation > 7)
            throw TProtocolError("the photo helper sent an unknown orientation");
        m.read.reducedTo = in.Get<std::int32_t>();
        if (m.read.reducedTo != 0 && m.read.reducedTo != 1 && m.read.reducedTo != 2 &&
            m.read.reducedTo != 4 && m.read.reducedTo != 8)
            throw TProtocolError("the photo helper sent an unknown reduction");
        break;
    case TKind::Image:
        for (long* size :
             {&m.image.width, &m.image.height, &m.image.bytesPerLine, &m.image.missingFromRow})
            *size = in.NonNegative();
        m.image.format = in.Get<std::int32_t>();
        m.image.scale = in.Finite();
        if (m.image.width <= 0 || m.image.height <= 0 || m.image.bytesPerLine <= 0 ||
            !(m.image.scale > 0 && m.image.scale <= 1))
            throw TProtocolError("the photo helper sent an image without pixels");
        break;
    case TKind::CropFactor:
        m.crop.factor = in.Number();
        m.crop.lens = GetLens(in);
        break;
    case TKind::ImageFailed:
        m.text = in.Text();
        break;
    default:
        throw TProtocolError("the photo helper sent an unknown message");
    }
    in.End();
    return m;
}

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
        rights->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(rights), &descriptor, sizeof(int));
    }
    ssize_t sent;
    do
        sent = ::sendmsg(socket, &header, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(bytes.size());
}

std::optional<TReceived> Receive(int socket) {
    TReceived received;
    received.bytes.resize(kMaxMessageBytes);
    iovec part{received.bytes.data(), received.bytes.size()};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got;
    do
        got = ::recvmsg(socket, &header, MSG_CMSG_CLOEXEC);
    while (got < 0 && errno == EINTR);
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS &&
            c->cmsg_len == CMSG_LEN(sizeof(int)))
            std::memcpy(&received.descriptor, CMSG_DATA(c), sizeof(int));
    }
    if (got <= 0 || (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) {
        if (received.descriptor >= 0)
            ::close(received.descriptor);
        if (got > 0)
            errno = EMSGSIZE;
        return std::nullopt;
    }
    received.bytes.resize(static_cast<std::size_t>(got));
    return received;
}

} // namespace quorvex::photohelper
