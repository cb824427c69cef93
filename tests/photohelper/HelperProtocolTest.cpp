// The messages between the calculator and the photo helper: what one side writes the other
// reads back unchanged, a descriptor crosses beside it, and anything else a helper might send
// (cut short, longer, unknown, not finite, an image without pixels) is refused as a whole.

#include "HelperProtocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvex;
using namespace quorvex::photohelper;

namespace {

TReadReply FullRead() {
    TReadReply m;
    m.message = "";
    photo::PhotoRecord& r = m.record;
    r.mimeType = "image/jpeg";
    r.hasMetadata = true;
    r.maker = "Canon";
    r.model = "Canon EOS 5D Mark II";
    r.lens = "EF24-105mm f/4L IS USM";
    r.focalLength = 24;
    r.focalLength35 = std::nullopt;
    r.fNumber = 5.6;
    r.distance = photo::Distance{2.5, 2.2, 2.8, photo::DistanceSource::CanonFocusRange,
                                 "Exif.CanonFi.FocusDistanceUpper"};
    r.orientation = 6;
    r.exifWidth = 5616;
    r.exifHeight = 3744;
    r.pixelWidth = 5616;
    r.pixelHeight = 3744;
    r.ignored = {{"Exif.Photo.SubjectDistance", "inf", "infinity"}};
    r.unread = {"ICC profile: Not a valid ICC Profile"};
    r.unreadDistances = {"Canon's second focus-distance record", "Leica's maker note"};
    r.distortionCorrectedBy = "Exif.OlympusCs.DistortionCorrection";
    m.uprightWidth = 3744;
    m.uprightHeight = 5616;
    m.storedWidth = 5616;
    m.storedHeight = 3744;
    m.fromPreview = true;
    m.transformation = 4;
    m.reducedTo = 2;
    return m;
}

TCropReply LensAnswer() {
    TCropReply m;
    m.factor = 1.587;
    m.lens.cameraMount = "Canon EF-S";
    photo::LensProfile& lens = m.lens.lens.emplace();
    lens.name = "Canon EF-S 18-55mm f/3.5-5.6 IS";
    lens.projection = photo::LensProjection::Rectilinear;
    lens.distortion =
        photo::LensDistortion{photo::DistortionModel::PtLens, {0.00644, -0.01245, -0.0348}};
    lens.focalLength = 18;
    lens.realFocalLength = 18.2;
    lens.calibrationCrop = 1.622;
    lens.calibrationAspect = 1.5;
    return m;
}

TEST(HelperProtocol, EveryMessageReadsBackAsWritten) {
    const TMessage message = Decode(Encode({7, FullRead()}));
    EXPECT_EQ(message.request, 7u);
    const TReadReply* read = message.As<TReadReply>();
    ASSERT_NE(read, nullptr);
    const photo::PhotoRecord& r = read->record;
    EXPECT_EQ(r.model, "Canon EOS 5D Mark II");
    EXPECT_EQ(r.lens, "EF24-105mm f/4L IS USM");
    EXPECT_EQ(r.focalLength, 24);
    EXPECT_FALSE(r.focalLength35);
    EXPECT_EQ(r.fNumber, 5.6);
    ASSERT_TRUE(r.distance);
    EXPECT_EQ(r.distance->farMetres, 2.8);
    EXPECT_EQ(r.distance->source, photo::DistanceSource::CanonFocusRange);
    EXPECT_EQ(r.distance->key, "Exif.CanonFi.FocusDistanceUpper");
    EXPECT_EQ(r.orientation, 6);
    EXPECT_EQ(r.pixelHeight, 3744);
    ASSERT_EQ(r.ignored.size(), 1u);
    EXPECT_EQ(r.ignored[0].reason, "infinity");
    EXPECT_EQ(r.unread, std::vector<std::string>{"ICC profile: Not a valid ICC Profile"});
    EXPECT_EQ(r.unreadDistances, (std::vector<std::string>{"Canon's second focus-distance record",
                                                           "Leica's maker note"}));
    EXPECT_EQ(r.distortionCorrectedBy, "Exif.OlympusCs.DistortionCorrection");
    EXPECT_EQ(read->uprightWidth, 3744);
    EXPECT_TRUE(read->fromPreview);
    EXPECT_EQ(read->transformation, 4);
    EXPECT_EQ(read->reducedTo, 2);

    const TMessage image = Decode(Encode({8, TImageReply{4000, 3000, 16000, 4, 0.25, 2750}}));
    ASSERT_NE(image.As<TImageReply>(), nullptr);
    EXPECT_EQ(image.request, 8u);
    EXPECT_EQ(image.As<TImageReply>()->bytesPerLine, 16000);
    EXPECT_EQ(image.As<TImageReply>()->scale, 0.25);
    EXPECT_EQ(image.As<TImageReply>()->missingFromRow, 2750);

    const TMessage crop = Decode(Encode({1, TCropReply{1.6, {}}}));
    ASSERT_NE(crop.As<TCropReply>(), nullptr);
    EXPECT_EQ(crop.As<TCropReply>()->factor, 1.6);
    EXPECT_FALSE(crop.As<TCropReply>()->lens.lens);
    const TMessage lensMessage = Decode(Encode({1, LensAnswer()}));
    ASSERT_NE(lensMessage.As<TCropReply>(), nullptr);
    const photo::LensLookup& lookup = lensMessage.As<TCropReply>()->lens;
    EXPECT_EQ(lookup.cameraMount, "Canon EF-S");
    ASSERT_TRUE(lookup.lens);
    EXPECT_EQ(lookup.lens->name, "Canon EF-S 18-55mm f/3.5-5.6 IS");
    ASSERT_TRUE(lookup.lens->distortion);
    EXPECT_EQ(lookup.lens->distortion->model, photo::DistortionModel::PtLens);
    EXPECT_EQ(lookup.lens->distortion->terms[2], -0.0348);
    EXPECT_EQ(lookup.lens->realFocalLength, 18.2);
    EXPECT_EQ(lookup.lens->calibrationCrop, 1.622);
    const std::string why = "This image cannot be shown: its data are damaged or incomplete.";
    const TMessage failed = Decode(Encode({1, TImageFailedReply{why}}));
    ASSERT_NE(failed.As<TImageFailedReply>(), nullptr);
    EXPECT_EQ(failed.As<TImageFailedReply>()->message, why);
    EXPECT_EQ(failed.As<TImageFailedReply>()->contradicted, TContradicted::Nothing);
    const TMessage contradicted =
        Decode(Encode({1, TImageFailedReply{why, TContradicted::PixelSize}}));
    ASSERT_NE(contradicted.As<TImageFailedReply>(), nullptr);
    EXPECT_EQ(contradicted.As<TImageFailedReply>()->contradicted, TContradicted::PixelSize);
    EXPECT_EQ(Decode(Encode({1, TDoneReply{}})).Kind(), TKind::Done);
    EXPECT_EQ(Decode(Encode({1, TOpenRequest{}})).Kind(), TKind::Open);
}

TEST(HelperProtocol, AnythingButAWrittenMessageIsRefused) {
    const std::string whole = Encode({7, FullRead()});
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_THROW(Decode(std::string_view(whole).substr(0, cut)), ProtocolError) << cut;
    EXPECT_THROW(Decode(whole + '\0'), ProtocolError) << "a second message after the first";

    std::string unknown = whole;
    unknown[0] = 99;
    EXPECT_THROW(Decode(unknown), ProtocolError);

    EXPECT_THROW(Decode(Encode({1, TImageReply{0, 3000, 16000, 4, 1, -1}})), ProtocolError)
        << "no pixels";
    EXPECT_THROW(Decode(Encode({1, TImageReply{4000, 3000, 16000, 4, 1.5, -1}})), ProtocolError)
        << "a scale above the full resolution";
    EXPECT_THROW(Decode(Encode({1, TCropReply{std::nan(""), {}}})), ProtocolError);
    EXPECT_THROW(Decode(Encode({1, TImageFailedReply{"", TContradicted(2)}})), ProtocolError)
        << "a contradiction of a value the record does not have";
    // A lens no camera has, which must not reach the correction's solver.
    const std::vector<std::pair<const char*, std::function<void(photo::LensProfile&)>>> lenses = {
        {"a term beyond any lens's", [](auto& l) { l.distortion->terms[0] = 1e6; }},
        {"a term not finite", [](auto& l) { l.distortion->terms[1] = INFINITY; }},
        {"an unknown model", [](auto& l) { l.distortion->model = photo::DistortionModel(9); }},
        {"an unknown projection", [](auto& l) { l.projection = photo::LensProjection(40); }},
        {"no focal length", [](auto& l) { l.focalLength = 0; }},
        {"a frame taller than wide", [](auto& l) { l.calibrationAspect = 0.5; }},
        {"no crop factor", [](auto& l) { l.calibrationCrop = -1; }},
    };
    for (const auto& [why, spoil] : lenses) {
        TCropReply lens = LensAnswer();
        spoil(*lens.lens.lens);
        EXPECT_THROW(Decode(Encode({1, lens})), ProtocolError) << why;
    }
    // Values the reader never takes, which would reach the fields and the panel as 0.00 mm or a
    // figure of 300 digits.
    const std::vector<std::pair<const char*, std::function<void(photo::PhotoRecord&)>>> records = {
        {"a focal length of 1e-300 mm", [](auto& r) { r.focalLength = 1e-300; }},
        {"a focal length of 1e300 mm", [](auto& r) { r.focalLength = 1e300; }},
        {"a 35 mm equivalent of 1e-300 mm", [](auto& r) { r.focalLength35 = 1e-300; }},
        {"a 35 mm equivalent for a 1 m diagonal", [](auto& r) { r.focalLength35 = 1; }},
        {"an f-number of 0", [](auto& r) { r.fNumber = 0; }},
        {"a distance of 1e-300 m", [](auto& r) { r.distance->metres = 1e-300; }},
        {"a range's near end of 1e-300 m", [](auto& r) { r.distance->nearMetres = 1e-300; }},
        {"a range's far end of 1e300 m", [](auto& r) { r.distance->farMetres = 1e300; }},
        {"a distance beyond its range", [](auto& r) { r.distance->metres = 3; }},
    };
    for (const auto& [why, spoil] : records) {
        TReadReply read = FullRead();
        spoil(read.record);
        EXPECT_THROW(Decode(Encode({1, read})), ProtocolError) << why;
    }
    TReadReply read = FullRead();
    read.record.orientation = 9;
    EXPECT_THROW(Decode(Encode({1, read})), ProtocolError);
    read = FullRead();
    read.reducedTo = 3;
    EXPECT_THROW(Decode(Encode({1, read})), ProtocolError) << "a reduction no decoder offers";
    read = FullRead();
    read.uprightWidth = -5;
    EXPECT_THROW(Decode(Encode({1, read})), ProtocolError);
}

TEST(HelperProtocol, DescriptorCrossesBesideItsMessage) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    const int file = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    ASSERT_TRUE(Send(ends[0], {3, TOpenRequest{}}, file));
    ASSERT_TRUE(Send(ends[0], {4, FullRead()}));

    TReceiver receiver;
    std::optional<TReceived> first = receiver.Receive(ends[1]);
    ASSERT_TRUE(first);
    ASSERT_GE(first->descriptor, 0);
    struct stat sent {
    }, got{};
    ::fstat(file, &sent);
    ::fstat(first->descriptor, &got);
    EXPECT_EQ(sent.st_ino, got.st_ino);
    EXPECT_EQ(Decode(first->bytes).request, 3u);
    EXPECT_FALSE(first->extraDescriptors);
    std::optional<TReceived> second = receiver.Receive(ends[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->descriptor, -1);
    EXPECT_EQ(Decode(second->bytes).As<TReadReply>()->record.maker, "Canon");

    ::close(ends[0]);
    EXPECT_FALSE(receiver.Receive(ends[1])) << "the other side closed";
    ::close(first->descriptor);
    ::close(file);
    ::close(ends[1]);
}

} // namespace
