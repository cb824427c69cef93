// Opening a photo in the real window (offscreen): from the drop to the filled fields and the
// photo window showing its first pixels being on their way. One iteration opens a generated 24 MP
// JPEG through TForm1's photo command and runs the event loop until the photo helper's record
// has filled the fields. The first photo of a window starts the helper process and is timed on
// its own (OpenFirstPhoto); the next ones find it running. Between iterations the photo's
// decoding is let finish, untimed, so each opening starts from a quiet helper.
//
// Goals: a median under 20 ms with the helper running, under 60 ms for the first photo.
//
// The pictures alone, through a running helper, for a 24 MP and a 45 MP JPEG and a progressive
// 24 MP one: from the request to the first (reduced) view and to the full resolution mapped in
// this process, against the floor measured in the same rounds, interleaved: libjpeg-turbo's
// decode of the same file in this process, at 1/4 and at full size (JpegFloor.h). Goals: the
// first view within 1.2 times libjpeg's 1/4 decode (progressive: 150 ms), the full resolution
// within 1.3 times its full decode. The same for a 12 MP HEIC and a phone's tiled one, each with
// its thumbnail (BenchHeic.h), against libheif's full decode of the file in this process: the
// first view 1.5 times sooner; the full resolution is printed beside it, without a goal.

#include "BenchHeic.h"
#include "BenchPhoto.h"
#include "HeifFloor.h"
#include "JpegFloor.h"
#include "PhotoHelper.h"
#include "PhotoHelperPlace.h"
#include "PhotoOpener.h"
#include "SilentDesktop.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kGoalMs = 20.0;
constexpr double kFirstGoalMs = 60.0;

using quorvex::bench::TSilentDesktop;

std::vector<double> samples;
double firstMs = 0; // the window's first photo, the helper's start included

void OpenPhoto(benchmark::State& state, const QString& photo) {
    auto desktop = std::make_shared<TSilentDesktop>();
    quorvex::TWindowServices services;
    services.desktop = desktop;
    services.catalogue = [] { return fs::path(SHIPPED_CATALOGUE); };
    quorvex::TForm1 form(services);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    auto* width = form.findChild<QLineEdit*>(QStringLiteral("E_Bildbreite_Pix"));
    bool first = true;
    for (auto _ : state) {
        width->setText(QStringLiteral("1"));
        const auto start = Clock::now();
        form.OpenPhoto(photo);
        while (width->text() != QStringLiteral("6000") && desktop->boxes == 0 &&
               form.Photos().Reading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        if (first)
            firstMs = ms;
        else
            samples.push_back(ms);
        first = false;
        if (width->text() != QStringLiteral("6000") || desktop->boxes != 0) {
            state.SkipWithError("the photo did not fill the fields");
            return;
        }
        if (!QTest::qWaitFor([&] { return !form.Photos().Reading(); }, 30000)) {
            state.SkipWithError("the photo window did not finish decoding");
            return;
        }
    }
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct TDecodeRun {
    const char* name;
    quorvex::bench::TPhotoKind kind;
    std::optional<quorvex::bench::THeicKind> heic; // a HEIC of this kind instead of a JPEG
    QString path;
    std::vector<double> floorFull, floorQuarter, first, full;
};

// One request through a running helper: the milliseconds to the first image and to the full
// resolution; false when the helper gave no full resolution.
bool ThroughHelper(quorvex::TPhotoHelper& helper, const QString& photo, double& first,
                   double& full) {
    QElapsedTimer timer;
    first = full = 0;
    bool done = false;
    const QMetaObject::Connection images = QObject::connect(
        &helper, &quorvex::TPhotoHelper::ImageRead, [&](const QImage& image, double scale, long) {
            const double ms = timer.nsecsElapsed() / 1e6;
            if (first == 0)
                first = ms;
            if (scale >= 1 && !image.isNull())
                full = ms;
        });
    const QMetaObject::Connection finished =
        QObject::connect(&helper, &quorvex::TPhotoHelper::Finished, [&] { done = true; });
    const QMetaObject::Connection failed =
        QObject::connect(&helper, &quorvex::TPhotoHelper::Failed, [&] { done = true; });
    QString why;
    timer.start();
    if (helper.Read(photo, why))
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(images);
    QObject::disconnect(finished);
    QObject::disconnect(failed);
    return full > 0;
}

// Rounds over every photo: libjpeg's two decodes and the helper's, in turn, so that a change of
// the machine's load falls on all alike. False when a goal is missed.
bool CompareDecodes(std::vector<TDecodeRun>& runs, int rounds) {
    quorvex::TPhotoHelper helper(quorvex::InstalledPhotoHelper());
    double first = 0, full = 0;
    ThroughHelper(helper, runs.front().path, first, full); // starts the helper, untimed
    for (int round = 0; round < rounds; ++round)
        for (TDecodeRun& run : runs) {
            const std::string path = run.path.toStdString();
            if (run.heic) {
                run.floorFull.push_back(quorvex::bench::LibheifDecodeMs(path));
            } else {
                run.floorFull.push_back(quorvex::bench::LibjpegDecodeMs(path, 1));
                run.floorQuarter.push_back(quorvex::bench::LibjpegDecodeMs(path, 4));
            }
            if (!ThroughHelper(helper, run.path, first, full)) {
                std::fprintf(stderr, "%s: the helper gave no full resolution\n", run.name);
                return false;
            }
            run.first.push_back(first);
            run.full.push_back(full);
        }
    bool met = true;
    std::printf("\nmedians of %d rounds, ms        full decode  libjpeg 1/4  first view     "
                "full resolution\n",
                rounds);
    for (const TDecodeRun& run : runs) {
        const double floorFull = Median(run.floorFull), floorQuarter = Median(run.floorQuarter);
        const double firstMs = Median(run.first), fullMs = Median(run.full);
        if (run.heic) {
            const bool firstMet = firstMs <= floorFull / 1.5;
            met = met && firstMet;
            std::printf("%-30s %12.1f %12s %7.1f = 1/%.1f %s  %7.1f = %.2fx\n", run.name, floorFull,
                        "", firstMs, floorFull / firstMs, firstMet ? "met" : "MISSED", fullMs,
                        fullMs / floorFull);
            continue;
        }
        const bool firstMet = run.kind.progressive ? firstMs <= 150 : firstMs <= 1.2 * floorQuarter;
        const bool fullMet = fullMs <= 1.3 * floorFull;
        met = met && firstMet && fullMet;
        std::printf("%-30s %12.1f %12.1f %7.1f = %.2fx %s  %7.1f = %.2fx %s\n", run.name, floorFull,
                    floorQuarter, firstMs, firstMs / floorQuarter, firstMet ? "met" : "MISSED",
                    fullMs, fullMs / floorFull, fullMet ? "met" : "MISSED");
    }
    std::printf("full decode: libjpeg's (libheif's for a HEIC, to RGBA) in this process\n"
                "goals: first view <= 1.2x libjpeg's 1/4 decode (progressive: <= 150 ms; HEIC: "
                "1.5x sooner than libheif's full decode), full resolution <= 1.3x libjpeg's full "
                "decode (HEIC: no goal)\n");
    return met;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const fs::path folder = quorvex::bench::PhotoFolder();
    const QString photo = QString::fromStdString(quorvex::bench::MakePhoto(folder).string());
    std::vector<TDecodeRun> runs = {
        {"24 MP JPEG", {6000, 4000, false}, {}, {}, {}, {}, {}, {}},
        {"45 MP JPEG", {8256, 5504, false}, {}, {}, {}, {}, {}, {}},
        {"24 MP progressive JPEG", {6000, 4000, true}, {}, {}, {}, {}, {}, {}},
        {"12 MP HEIC", {}, quorvex::bench::THeicKind{4032, 3024, false}, {}, {}, {}, {}, {}},
        {"12 MP tiled HEIC", {}, quorvex::bench::THeicKind{4032, 3024, true}, {}, {}, {}, {}, {}},
    };
    for (TDecodeRun& run : runs)
        run.path = QString::fromStdString((run.heic ? quorvex::bench::MakeHeic(folder, *run.heic)
                                                    : quorvex::bench::MakePhoto(folder, run.kind))
                                              .string());

    benchmark::RegisterBenchmark("OpenPhoto/24MP-JPEG", OpenPhoto, photo)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("load average: %s\n", LoadAverage().c_str());
    const bool decodeMet = CompareDecodes(runs, 7);
    std::printf("load average: %s\n", LoadAverage().c_str());
    if (samples.empty())
        return 1;
    std::sort(samples.begin(), samples.end());
    const double median = samples[samples.size() / 2];
    std::printf("\nopening a 24 MP JPEG and filling the fields: median %.2f ms, min %.2f, max %.2f "
                "(goal < %.0f ms: %s)\n",
                median, samples.front(), samples.back(), kGoalMs,
                median < kGoalMs ? "met" : "MISSED");
    std::printf("the first photo, the helper's start included: %.2f ms (goal < %.0f ms: %s)\n",
                firstMs, kFirstGoalMs, firstMs < kFirstGoalMs ? "met" : "MISSED");
    return median < kGoalMs && firstMs < kFirstGoalMs && decodeMet ? 0 : 1;
}
