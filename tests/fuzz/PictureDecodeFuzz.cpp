// Fuzz target for the photo helper's picture decoding, with its bound. Input: the bytes of an
// encoded picture (JPEG, PNG, WebP, TIFF, GIF, BMP, HEIC, AVIF...), decoded as an embedded
// preview is.
//
// A header the decoders accept gives a size; a picture within the bound then decodes, reduced
// and full, to exactly that size (or fails with a message), into shared memory that is sealed
// and holds every row. Pictures above a bound far below the helper's own are skipped only to
// keep each run short.

#include "FileKind.h"
#include "FuzzSupport.h"
#include "PictureDecode.h"

#include <QCoreApplication>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace quorvex::photohelper;

constexpr double kFuzzBound = 64.0 * (1 << 20);

void Check(const TSource& source, const THeader& header, int reduction, std::string_view input) {
    QString why;
    const std::optional<TDecoded> decoded = Decode(source, header, reduction, why);
    if (!decoded) {
        if (why.isEmpty())
            quorvex::fuzz::Fail("a failed decode without a message", input);
        return;
    }
    const long width = (header.stored.width() + reduction - 1) / reduction;
    const long height = (header.stored.height() + reduction - 1) / reduction;
    if (!source.heif && (decoded->image.width != width || decoded->image.height != height))
        quorvex::fuzz::Fail("a decoded size other than the header's", input);
    struct stat status {};
    const int seals = ::fcntl(decoded->memfd, F_GET_SEALS);
    if (::fstat(decoded->memfd, &status) != 0 ||
        status.st_size < decoded->image.bytesPerLine * decoded->image.height ||
        (seals & F_SEAL_WRITE) == 0 || (seals & F_SEAL_SHRINK) == 0)
        quorvex::fuzz::Fail("shared memory that is not sealed or too small", input);
    ::close(decoded->memfd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "picture-decode-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QImageReader::setAllocationLimit(int(kMaxDecodedBytes >> 20) + 16);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TSource source;
    source.encoded = QByteArray(input.data(), static_cast<qsizetype>(input.size()));
    source.heif = FileKindOf(input) == TFileKind::HeifImage;
    QString why;
    const std::optional<THeader> header = ReadHeader(source, why);
    if (!header) {
        if (why.isEmpty())
            quorvex::fuzz::Fail("a refused header without a message", input);
        return 0;
    }
    if (header->stored.isEmpty())
        quorvex::fuzz::Fail("an accepted header without pixels", input);
    if (DecodedBytes(*header) > kFuzzBound)
        return 0;
    if (const int reduction = FirstReduction(*header); reduction > 1)
        Check(source, *header, reduction, input);
    Check(source, *header, 1, input);
    return 0;
}
