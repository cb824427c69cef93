// Peak memory of calculator and photo helper together while a photo is read and decoded: the
// benchmarks' photos of a real photo's statistics (BenchPhoto.h, BenchHeic.h), 24 MP baseline and
// progressive JPEGs and a 12 MP HEIC as one picture and as a phone's tiles, and a grey PNG of 400
// megapixels (one byte a pixel: within the bound of 1 GiB) against the bytes of one decoded
// picture (a progressive JPEG's against the picture and its coefficients, which its decode keeps
// once at full size, counted by libjpeg from its header), and two files
// made to exhaust a decoder against the goal of 1.3 GB: a lossless WebP whose header says 16384 ×
// 16384 pixels, and a progressive JPEG of 16384 × 16384 whose coefficients alone take 768 MiB (both
// made from small pictures by changing their headers; a decoder's memory depends on the header, and
// the missing data decode as grey).
//
// Data flow: each file goes to a new TPhotoHelper (the calculator's side, in this process); a
// 1 ms timer adds the anonymous and shared memory of this process and of the helper as their
// proportional set sizes (PSS) count it, which count the shared picture once, and the pages of
// the pictures the helper is still writing (unmapped memfds, which no PSS counts), until the
// helper has finished; the largest sum is the peak. Libraries' pages are left out (Memory()).
// Each picture that arrives is read through, as the window's painting reads it, so that the
// calculator's side shows what mapping it costs.

#include "BenchHeic.h"
#include "BenchPhoto.h"
#include "JpegFloor.h"
#include "PhotoHelper.h"
#include "PhotoHelperPlace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <tuple>

namespace {

constexpr double kMiB = 1 << 20;
constexpr double kBombGoalBytes = 1.3e9;

// Where the pages read are summed, so that the compiler keeps the reading.
volatile unsigned pagesRead = 0;

// A process's memory in bytes, as its proportional set size counts it (shared pages divided among
// the processes that map them), of anonymous and shared memory alone (the heap, the mapped
// pictures); 0 when it is gone. The pages of libraries and other files are left out: their share
// depends on how many other processes of the machine map the same libraries, and no photo adds
// to them.
double Memory(qint64 pid) {
    QFile rollup(pid == 0 ? QStringLiteral("/proc/self/smaps_rollup")
                          : QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = rollup.readAll();
    double bytes = 0;
    for (const char* field : {"Pss_Anon", "Pss_Shmem"}) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("\n%1:\\s+(\\d+) kB").arg(QLatin1String(field)))
                .match(text);
        bytes += match.hasMatch() ? match.captured(1).toDouble() * 1024 : 0;
    }
    return bytes;
}

// The inodes of the pictures this process maps.
QSet<qulonglong> MappedPictures() {
    QSet<qulonglong> inodes;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return inodes;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("memfd:quorvex-photo")) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 4)
                inodes.insert(fields[4].toULongLong());
        }
    return inodes;
}

// The bytes of the pictures the helper is writing into shared memory and has not sent yet: its
// memfds' own pages, which it writes without mapping them and which no process's PSS counts
// until the calculator maps them. A picture the calculator maps already, whose descriptor the
// helper has not closed yet, is in the calculator's PSS and not counted again.
double UnsentPictures(qint64 pid) {
    const QSet<qulonglong> mapped = MappedPictures();
    double bytes = 0;
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::System)) {
        if (!entry.symLinkTarget().contains(QLatin1String("memfd:quorvex-photo")))
            continue;
        struct stat status {};
        if (::stat(QFile::encodeName(entry.filePath()).constData(), &status) == 0 &&
            !mapped.contains(qulonglong(status.st_ino)))
            bytes += double(status.st_blocks) * 512;
    }
    return bytes;
}

struct TPeak {
    double bytes = 0;      // calculator and helper
    double calculator = 0; // the calculator's side alone, over its own before the photo
    QString outcome;
};

TPeak Open(const QString& path) {
    quorvex::TPhotoHelper helper(quorvex::InstalledPhotoHelper());
    TPeak peak;
    bool done = false;
    unsigned touched = 0;
    QImage shown; // kept, as the window keeps the picture it shows
    QObject::connect(&helper, &quorvex::TPhotoHelper::ImageRead,
                     [&](const QImage& image, double scale, long) {
                         // Read every page of the mapped picture, as the window's painting does.
                         const uchar* bits = image.constBits();
                         for (qsizetype at = 0; at < image.sizeInBytes(); at += 4096)
                             touched += bits[at];
                         pagesRead = touched;
                         shown = image;
                         peak.outcome = QStringLiteral("shown at %1 x %2 (scale %3)")
                                            .arg(image.width())
                                            .arg(image.height())
                                            .arg(scale);
                     });
    QObject::connect(&helper, &quorvex::TPhotoHelper::ImageFailed,
                     [&](const QString& why) { peak.outcome = why; });
    QObject::connect(&helper, &quorvex::TPhotoHelper::Failed, [&](const QString& why) {
        peak.outcome = QStringLiteral("reading it ") + why;
        done = true;
    });
    QObject::connect(&helper, &quorvex::TPhotoHelper::Finished, [&] { done = true; });
    const double idle = Memory(0);
    QTimer sample;
    const auto measure = [&] {
        const double own = Memory(0);
        const qint64 pid = helper.ProcessId();
        peak.bytes = std::max(peak.bytes, own + Memory(pid) + (pid > 0 ? UnsentPictures(pid) : 0));
        peak.calculator = std::max(peak.calculator, own - idle);
    };
    QObject::connect(&sample, &QTimer::timeout, measure);
    sample.start(1);
    QString why;
    if (!helper.Read(path, why))
        return {0, 0, why};
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    measure(); // the last picture may have come with the end of the request
    return peak;
}

// The bytes of a JPEG's DCT coefficients, as libjpeg counts them from its header: 64 of each
// component's blocks of 8 x 8, of a JCOEF each.
double CoefficientBytes(const std::string& path) {
    const std::string jpeg = quorvex::bench::FileBytes(path);
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    quorvex::bench::ReadJpegHeader(jpeg, info, errors);
    double bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        const double blocksWide = std::ceil(double(info.image_width) * component.h_samp_factor /
                                            info.max_h_samp_factor / 8);
        const double blocksHigh = std::ceil(double(info.image_height) * component.v_samp_factor /
                                            info.max_v_samp_factor / 8);
        // Rounded up to whole MCUs, as libjpeg allocates them.
        const double wide =
            std::ceil(blocksWide / component.h_samp_factor) * component.h_samp_factor;
        const double high =
            std::ceil(blocksHigh / component.v_samp_factor) * component.v_samp_factor;
        bytes += wide * high * 64 * sizeof(JCOEF);
    }
    ::jpeg_destroy_decompress(&info);
    return bytes;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

bool Run(const QString& command) {
    return std::system(command.toLocal8Bit().constData()) == 0;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    const QList<QByteArray> fields = file.readLine().split(' ');
    return fields.size() >= 3 ? (fields[0] + ' ' + fields[1] + ' ' + fields[2]).toStdString()
                              : "unknown";
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const std::filesystem::path photos = quorvex::bench::PhotoFolder();
    const QString baseline = QString::fromStdString(quorvex::bench::MakePhoto(photos).string());
    const QString progressive =
        QString::fromStdString(quorvex::bench::MakePhoto(photos, {6000, 4000, true}).string());
    const QString heic =
        QString::fromStdString(quorvex::bench::MakeHeic(photos, {4032, 3024, false}).string());
    const QString tiledHeic =
        QString::fromStdString(quorvex::bench::MakeHeic(photos, {4032, 3024, true}).string());
    const QString smallProgressive = folder.filePath("small-progressive.jpg");
    const QString webpBomb = folder.filePath("bomb.webp");
    const QString jpegBomb = folder.filePath("bomb.jpg");
    const QString grey = folder.filePath("grey.png");
    if (!Run("convert -size 64x64 gradient:navy-orange -interlace JPEG -sampling-factor 2x2 " +
             smallProgressive) ||
        !Run("convert -size 16x16 xc:white -define webp:lossless=true " + webpBomb) ||
        !Run(QStringLiteral(GREY_PNG_SCRIPT " 20000 20000 ") + grey)) {
        std::fprintf(stderr, "could not make the photos (ImageMagick needed)\n");
        return 2;
    }
    QByteArray webp = ReadAll(webpBomb);
    QByteArray jpeg = ReadAll(smallProgressive);
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
    if (webp.mid(12, 4) != "VP8L" || frame < 0) {
        std::fprintf(stderr, "unexpected pictures from ImageMagick\n");
        return 2;
    }
    const std::uint32_t bits = qFromLittleEndian<std::uint32_t>(webp.constData() + 21);
    qToLittleEndian(16383u | (16383u << 14) | (bits & 0xF0000000u), webp.data() + 21);
    jpeg.replace(frame + 5, 4, QByteArray("\x40\x00\x40\x00", 4)); // height, width
    if (!WriteAll(webpBomb, webp) || !WriteAll(jpegBomb, jpeg))
        return 2;

    std::printf(
        "peak memory of calculator + helper while reading and decoding (anonymous and shared, "
        "as PSS counts it; load average %s):\n",
        LoadAverage().c_str());
    bool met = true;
    // Goal: within 1.3x one decoded picture.
    for (const auto& [name, path, onePicture] :
         {std::tuple{"24 MP baseline JPEG", baseline, 6000.0 * 4000 * 4},
          std::tuple{"12 MP HEIC", heic, 4032.0 * 3024 * 4},
          std::tuple{"12 MP tiled HEIC", tiledHeic, 4032.0 * 3024 * 4}}) {
        const TPeak peak = Open(path);
        const bool within = peak.bytes <= 1.3 * onePicture;
        met = met && within;
        std::printf("  %-26s %7.0f MiB = %.2fx one decoded picture (%.0f MiB; goal <= 1.3x: %s), "
                    "the calculator's side +%.0f MiB; %s\n",
                    name, peak.bytes / kMiB, peak.bytes / onePicture, onePicture / kMiB,
                    Verdict(within), peak.calculator / kMiB, qPrintable(peak.outcome));
    }
    {
        // What a progressive file's decode must hold: the picture and its coefficients, once.
        const double onePicture = 6000.0 * 4000 * 4;
        const double coefficients = CoefficientBytes(progressive.toStdString());
        const TPeak peak = Open(progressive);
        const bool within = peak.bytes <= 1.3 * (onePicture + coefficients);
        met = met && within;
        std::printf("  %-26s %7.0f MiB = %.2fx one decoded picture (%.0f MiB) and its coefficients "
                    "once (%.0f MiB) (goal <= 1.3x: %s), the calculator's side +%.0f MiB; %s\n",
                    "24 MP progressive JPEG", peak.bytes / kMiB,
                    peak.bytes / (onePicture + coefficients), onePicture / kMiB,
                    coefficients / kMiB, Verdict(within), peak.calculator / kMiB,
                    qPrintable(peak.outcome));
    }
    {
        const double onePicture = 20000.0 * 20000;
        const TPeak peak = Open(grey);
        std::printf("  %-26s %7.0f MiB = %.2fx one decoded picture (%.0f MiB; no goal), the "
                    "calculator's side +%.0f MiB; %s\n",
                    "400 MP grey PNG", peak.bytes / kMiB, peak.bytes / onePicture,
                    onePicture / kMiB, peak.calculator / kMiB, qPrintable(peak.outcome));
    }
    for (const auto& [name, path] : {std::pair{"WebP bomb 16384 x 16384", webpBomb},
                                     std::pair{"progressive bomb 16384^2", jpegBomb}}) {
        const TPeak peak = Open(path);
        const bool within = peak.bytes <= kBombGoalBytes;
        met = met && within;
        std::printf("  %-26s %7.0f MiB = %.2f GB (goal <= 1.3 GB: %s); %s\n", name,
                    peak.bytes / kMiB, peak.bytes / 1e9, Verdict(within), qPrintable(peak.outcome));
    }
    return met ? 0 : 1;
}
