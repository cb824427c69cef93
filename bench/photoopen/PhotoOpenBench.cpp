// Opening a photo in the real window (offscreen): from the drop to the filled fields and the
// photo window showing its first pixels being on their way. One iteration opens a generated 24 MP
// JPEG through TForm1's photo command and runs the event loop until the photo helper's record
// has filled the fields. The first photo of a window starts the helper process and is timed on
// its own (OpenFirstPhoto); the next ones find it running. Between iterations the photo's
// decoding is let finish, untimed, so each opening starts from a quiet helper.
//
// Goals: a median under 20 ms with the helper running, under 60 ms for the first photo.
//
// DecodeThroughHelper times the pictures alone, through a running helper: from the request to
// the first (reduced) image and to the full resolution mapped in this process, each against
// Qt's own full decode of the same file in this process (QImageReader). Goals: the first view
// within 0.3 times Qt's full decode, the full resolution within 1.0 times.

#include "BenchPhoto.h"
#include "PhotoHelper.h"
#include "PhotoHelperPlace.h"
#include "PhotoOpener.h"
#include "SilentDesktop.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <utility>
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::vector<double> qtFullMs, firstViewMs, fullMs;

void QtFullDecode(benchmark::State& state, const QString& photo) {
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QImageReader reader(photo);
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
        const double ms = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
        qtFullMs.push_back(ms);
        if (image.isNull())
            state.SkipWithError("Qt did not decode the photo");
    }
}

void DecodeThroughHelper(benchmark::State& state, const QString& photo) {
    quorvex::TPhotoHelper helper(quorvex::InstalledPhotoHelper());
    QElapsedTimer timer;
    double first = 0, full = 0;
    bool done = false;
    QObject::connect(&helper, &quorvex::TPhotoHelper::ImageRead,
                     [&](const QImage& image, double scale, long) {
                         const double ms = timer.nsecsElapsed() / 1e6;
                         if (first == 0)
                             first = ms;
                         if (scale >= 1 && !image.isNull())
                             full = ms;
                     });
    QObject::connect(&helper, &quorvex::TPhotoHelper::Finished, [&] { done = true; });
    QObject::connect(&helper, &quorvex::TPhotoHelper::Failed, [&] { done = true; });
    bool warm = false;
    for (auto _ : state) {
        do { // the first request starts the helper, which is not what is timed here
            first = full = 0;
            done = false;
            QString why;
            timer.start();
            if (!helper.Read(photo, why)) {
                state.SkipWithError(qPrintable(why));
                return;
            }
            while (!done)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } while (!std::exchange(warm, true));
        state.SetIterationTime(full / 1000);
        if (full == 0) {
            state.SkipWithError("the helper gave no full resolution");
            return;
        }
        firstViewMs.push_back(first);
        fullMs.push_back(full);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const fs::path folder =
        fs::temp_directory_path() / ("quorvex-open-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const QString photo = QString::fromStdString(quorvex::bench::MakePhoto(folder).string());

    benchmark::RegisterBenchmark("OpenPhoto/24MP-JPEG", OpenPhoto, photo)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
    benchmark::RegisterBenchmark("QtFullDecode/24MP-JPEG", QtFullDecode, photo)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    benchmark::RegisterBenchmark("DecodeThroughHelper/24MP-JPEG", DecodeThroughHelper, photo)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    benchmark::RunSpecifiedBenchmarks();
    fs::remove_all(folder);
    bool decodeMet = true;
    if (!qtFullMs.empty() && !fullMs.empty()) {
        const double qt = Median(qtFullMs), first = Median(firstViewMs), full = Median(fullMs);
        const bool firstMet = first <= 0.3 * qt, fullMet = full <= 1.0 * qt;
        decodeMet = firstMet && fullMet;
        std::printf("\nQt's full decode of the 24 MP JPEG: median %.1f ms\n"
                    "through the helper: first view %.1f ms = %.2fx (goal <= 0.3x: %s), full "
                    "resolution %.1f ms = %.2fx (goal <= 1.0x: %s)\n",
                    qt, first, first / qt, firstMet ? "met" : "MISSED", full, full / qt,
                    fullMet ? "met" : "MISSED");
    }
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
