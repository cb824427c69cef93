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

TMessage FullRead() {
    TMessage m;
    m.kind = TKind::Read;
    m.request = 7;
    m.read.message = "";
    photo::PhotoRecord& r = m.read.record;
    r.mimeType = "image/jpeg";
    r.hasMetadata = true;
    r.maker = "Canon";
    r.model = "Canon EOS 5D Mark II";
    r.lens = "EF24-105mm f/4L IS USM";
    r.focalLength = 24;
    r.focalLength35 = std::nullopt;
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
    m.read.uprightWidth = 3744;
    m.read.uprightHeight = 5616;
    m.read.storedWidth = 5616;
    m.read.storedHeight = 3744;
    m.read.fromPreview = true;
    m.read.transformation = 4;
    m.read.reducedTo = 2;
    return m;
}

TMessage LensAnswer() {
    TMessage m;
    m.kind = TKind::CropFactor;
    m.crop.factor = 1.587;
    m.crop.lens.cameraMount = "Canon EF-S";
    photo::LensProfile& lens = m.crop.lens.lens.emplace();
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
    const TMessage read = Decode(Encode(FullRead()));
    EXPECT_EQ(read.kind, TKind::Read);
    EXPECT_EQ(read.request, 7u);
    const photo::PhotoRecord& r = read.read.record;
    EXPECT_EQ(r.model, "Canon EOS 5D Mark II");
    EXPECT_EQ(r.lens, "EF24-105mm f/4L IS USM");
    EXPECT_EQ(r.focalLength, 24);
    EXPECT_FALSE(r.focalLength35);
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
    EXPECT_EQ(read.read.uprightWidth, 3744);
    EXPECT_TRUE(read.read.fromPreview);
    EXPECT_EQ(read.read.transformation, 4);
    EXPECT_EQ(read.read.reducedTo, 2);

    TMessage image;
    image.kind = TKind::Image;
    image.request = 8;
    image.image = {4000, 3000, 16000, 4, 0.25, 2750};
    const TMessage imageBack = Decode(Encode(image));
    EXPECT_EQ(imageBack.image.bytesPerLine, 16000);
    EXPECT_EQ(imageBack.image.scale, 0.25);
    EXPECT_EQ(imageBack.image.missingFromRow, 2750);

    TMessage crop;
    crop.kind = TKind::CropFactor;
    crop.crop.factor = 1.6;
    EXPECT_EQ(Decode(Encode(crop)).crop.factor, 1.6);
    EXPECT_FALSE(Decode(Encode(crop)).crop.lens.lens);
    const TMessage lensBack = Decode(Encode(LensAnswer()));
    EXPECT_EQ(lensBack.crop.lens.cameraMount, "Canon EF-S");
    ASSERT_TRUE(lensBack.crop.lens.lens);
    const photo::LensProfile& lens = *lensBack.crop.lens.lens;
    EXPECT_EQ(lens.name, "Canon EF-S 18-55mm f/3.5-5.6 IS");
    ASSERT_TRUE(lens.distortion);
    EXPECT_EQ(lens.distortion->model, photo::DistortionModel::PtLens);
    EXPECT_EQ(lens.distortion->terms[2], -0.0348);
    EXPECT_EQ(lens.realFocalLength, 18.2);
    EXPECT_EQ(lens.calibrationCrop, 1.622);
    TMessage failed;
    failed.kind = TKind::ImageFailed;
    failed.text = "This image cannot be shown: its data are damaged or incomplete.";
    EXPECT_EQ(Decode(Encode(failed)).text, failed.text);
}

TEST(HelperProtocol, AnythingButAWrittenMessageIsRefused) {
    const std::string whole = Encode(FullRead());
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_THROW(Decode(std::string_view(whole).substr(0, cut)), TProtocolError) << cut;
    EXPECT_THROW(Decode(whole + '\0'), TProtocolError) << "a second message after the first";

    std::string unknown = whole;
    unknown[0] = 99;
    EXPECT_THROW(Decode(unknown), TProtocolError);

    TMessage image;
    image.kind = TKind::Image;
    image.image = {0, 3000, 16000, 4, 1, -1};
    EXPECT_THROW(Decode(Encode(image)), TProtocolError) << "no pixels";
    image.image = {4000, 3000, 16000, 4, 1.5, -1};
    EXPECT_THROW(Decode(Encode(image)), TProtocolError) << "a scale above the full resolution";
    TMessage crop;
    crop.kind = TKind::CropFactor;
    crop.crop.factor = std::nan("");
    EXPECT_THROW(Decode(Encode(crop)), TProtocolError);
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
        TMessage lens = LensAnswer();
        spoil(*lens.crop.lens.lens);
        EXPECT_THROW(Decode(Encode(lens)), TProtocolError) << why;
    }
    TMessage read = FullRead();
    read.read.record.orientation = 9;
    EXPECT_THROW(Decode(Encode(read)), TProtocolError);
    read = FullRead();
    read.read.reducedTo = 3;
    EXPECT_THROW(Decode(Encode(read)), TProtocolError) << "a reduction no decoder offers";
    read = FullRead();
    read.read.uprightWidth = -5;
    EXPECT_THROW(Decode(Encode(read)), TProtocolError);
}

TEST(HelperProtocol, DescriptorCrossesBesideItsMessage) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    const int file = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    TMessage open;
    open.kind = TKind::Open;
    open.request = 3;
    ASSERT_TRUE(Send(ends[0], open, file));
    ASSERT_TRUE(Send(ends[0], FullRead()));

    std::optional<TReceived> first = Receive(ends[1]);
    ASSERT_TRUE(first);
    ASSERT_GE(first->descriptor, 0);
    struct stat sent {
    }, got{};
    ::fstat(file, &sent);
    ::fstat(first->descriptor, &got);
    EXPECT_EQ(sent.st_ino, got.st_ino);
    EXPECT_EQ(Decode(first->bytes).request, 3u);
    std::optional<TReceived> second = Receive(ends[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->descriptor, -1);
    EXPECT_EQ(Decode(second->bytes).read.record.maker, "Canon");

    ::close(ends[0]);
    EXPECT_FALSE(Receive(ends[1])) << "the other side closed";
    ::close(first->descriptor);
    ::close(file);
    ::close(ends[1]);
}

} // namespace
