// Measuring with the photo window open (offscreen): what the live result line adds to a
// calculator rule, a line end moved, and Enter in the photo window (the rule in the line's mode,
// the list's new row and the result line), each up to the end of the events it posts, with the
// lens's distortion corrected; then a line end moved over the hundred lines Enter measured.
//
// Data flow: main() writes a 3000 x 2000 JPEG whose Exif names a full-frame camera and a
// distorting lens of the lens database (so that every line's ends are corrected) and opens it
// in the real window with a line drawn across 1234.5 pixels; each benchmark times single
// events, untimed set-up between them, and reports the median against the goal of a rule, 1 ms.
// The rule alone, without a photo, is window-bench's E_Objektentf_mExit.

#include "MeasureView.h"
#include "PhotoOpener.h"
#include "PhotoWindow.h"
#include "SilentDesktop.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr double kGoalMs = 1.0;

quorvex::TForm1* form = nullptr;
std::map<std::string, std::vector<double>> samples;

void Time(benchmark::State& state, const std::string& name, const std::function<void()>& setUp,
          const std::function<void()>& event) {
    for (auto _ : state) {
        setUp();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        event();
        QCoreApplication::processEvents();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        samples[name].push_back(ms);
    }
}

void SendEnter(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Keys go to the active window, as a user's do: a key sent to a widget of another window would
// also fire the active window's shortcuts (Enter in the photo window measures).
void Activate(QWidget* window) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        std::fprintf(stderr, "measuring-bench: a window could not be activated\n");
}

void RuleWithPhotoLine(benchmark::State& state) {
    Activate(form);
    auto* distance = form->findChild<QLineEdit*>(QStringLiteral("E_Objektentf_m"));
    int i = 0;
    Time(
        state, "E_Objektentf_mExit with a photo line",
        [&] { distance->setText(QString::number(10 + (i++ % 7))); }, [&] { SendEnter(distance); });
}

// With the correction on, then off: the difference is the correction's own cost. Last, over
// the hundred lines the Enter benchmark leaves in the view.
void LineEndMoved(benchmark::State& state, bool corrected, const char* name) {
    quorvex::TPhotoWindow* window = form->Photos().Window();
    quorvex::TMeasureView* view = window->View();
    window->findChild<QCheckBox*>(QStringLiteral("CorrectLensDistortion"))->setChecked(corrected);
    int i = 0;
    Time(
        state, name, [] {},
        [&] {
            const double step = i++ % 50;
            view->SetLine({100, 1000}, {1334.5 + step, 1000 + step / 7});
        });
}

void EnterInPhotoWindow(benchmark::State& state) {
    quorvex::TPhotoWindow* window = form->Photos().Window();
    Activate(window);
    auto* distance = form->findChild<QLineEdit*>(QStringLiteral("E_Objektentf_m"));
    // A new line measures a size; the distance it needs is there.
    Time(
        state, "Enter in the photo window", [&] { distance->setText(QStringLiteral("10")); },
        [&] { window->AcceptLength(); });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // One of the camera's smaller image sizes, as its record says.
    const std::string tags =
        "exiv2 -M'set Exif.Image.Make Canon' -M'set Exif.Image.Model Canon EOS 5D Mark II' "
        "-M'set Exif.Photo.FocalLength 17/1' -M'set Exif.Photo.LensModel EF17-40mm f/4L USM' "
        "-M'set Exif.Photo.PixelXDimension 3000' -M'set Exif.Photo.PixelYDimension 2000' "
        "-M'set Exif.Photo.SubjectDistance 10/1' '" +
        photo.toStdString() + "'";
    if (!image.save(photo, "JPEG") || std::system(tags.c_str()) != 0) {
        std::fprintf(stderr, "measuring-bench: the photo could not be written\n");
        return 2;
    }
    quorvex::TWindowServices services;
    services.desktop = std::make_shared<quorvex::bench::TSilentDesktop>();
    services.catalogue = [] { return std::filesystem::path(SHIPPED_CATALOGUE); };
    auto owner = std::make_unique<quorvex::TForm1>(services);
    form = owner.get();
    form->show();
    form->OpenPhoto(photo);
    // The photo helper reads and decodes after OpenPhoto returns.
    quorvex::TPhotoWindow* window = nullptr;
    if (!QTest::qWaitFor([&] { return !form->Photos().Reading(); }, 30000) ||
        (window = form->Photos().Window()) == nullptr || !window->FullResolutionShown()) {
        std::fprintf(stderr, "measuring-bench: the photo was not decoded\n");
        return 2;
    }
    // The check box is a remembered choice: on for the bench, the user's put back after it.
    auto* correct = window->findChild<QCheckBox*>(QStringLiteral("CorrectLensDistortion"));
    const bool chosen = correct->isChecked();
    correct->setChecked(true);
    window->View()->SetLine({100, 1000}, {1334.5, 1000});
    QCoreApplication::processEvents();
    auto* result = window->findChild<QLabel*>(QStringLiteral("PhotoResult"));
    if (!result || !result->text().contains(QStringLiteral("lens distortion corrected"))) {
        std::fprintf(stderr, "measuring-bench: the line is not corrected for the lens: %s\n",
                     result ? qPrintable(result->text()) : "no result line");
        return 2;
    }

    benchmark::RegisterBenchmark("E_Objektentf_mExit/with_photo_line", RuleWithPhotoLine)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LineEndMoved/corrected", LineEndMoved, true, "a line end moved")
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LineEndMoved/uncorrected", LineEndMoved, false,
                                 "a line end moved, correction off")
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    // Every Enter adds a row to the list: a hundred, more than a photo gets.
    benchmark::RegisterBenchmark("EnterInPhotoWindow", EnterInPhotoWindow)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(100);
    benchmark::RegisterBenchmark("LineEndMoved/over_100_lines", LineEndMoved, true,
                                 "a line end moved over 100 lines")
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    correct->setChecked(chosen);
    owner.reset();

    bool met = !samples.empty();
    std::printf("\nResponse, median of single events including the events they post (goal < "
                "%.0f ms):\n",
                kGoalMs);
    for (auto& [name, times] : samples) {
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        met = met && median < kGoalMs;
        std::printf("  %-40s %.3f ms  %s\n", name.c_str(), median,
                    median < kGoalMs ? "met" : "MISSED");
    }
    return met ? 0 : 1;
}
