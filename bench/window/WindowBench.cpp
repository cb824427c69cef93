// Response of the real window: the five exit rules and a camera change, each from the user's
// key press to the end of the redraw it causes, on the offscreen platform.
//
// Data flow: main() makes the application and the catalogues (the shipped one and a generated
// 100,000-row one); each benchmark takes the window for its catalogue, shown, and per iteration
// types a value into a field untimed, then times Enter in that field (or an arrow key in the
// camera list) together with the delivery of the posted events, which paints every control the
// rule changed. The median of the single events is reported next to Google Benchmark's mean,
// and a closing summary sets each median against the goal.

#include "GeneratedCatalogue.h"
#include "PaintCounter.h"
#include "SilentDesktop.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kGoalMs = 1.0;

using quorvex::bench::TPaintCounter;
using quorvex::bench::TSilentDesktop;

TPaintCounter* paintCounter = nullptr;
fs::path largeCatalogue;
std::map<std::string, double> mediansMs;

struct TWindow {
    std::shared_ptr<TSilentDesktop> desktop = std::make_shared<TSilentDesktop>();
    std::unique_ptr<quorvex::TForm1> form;
};

// The window for a catalogue, shown and exposed, with the others hidden.
// Emptied by main() while the application still exists.
std::map<fs::path, TWindow> windows;

TWindow& WindowFor(const fs::path& catalogue) {
    for (auto& [path, window] : windows)
        if (path != catalogue)
            window.form->hide();
    TWindow& window = windows[catalogue];
    if (!window.form) {
        quorvex::TWindowServices services;
        services.desktop = window.desktop;
        services.catalogue = [catalogue] { return catalogue; };
        window.form = std::make_unique<quorvex::TForm1>(services);
    }
    window.form->show();
    window.form->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.form.get()))
        std::fprintf(stderr, "window-bench: the window was not exposed\n");
    QCoreApplication::processEvents();
    return window;
}

void SendKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Sets the inputs every rule can work from: a focal length, a real size and a distance, with
// the pixel size computed from them.
QLineEdit* Edit(quorvex::TForm1& form, const char* name) {
    return form.findChild<QLineEdit*>(QString::fromLatin1(name));
}

void SetScene(quorvex::TForm1& form) {
    Edit(form, "E_Brennweite_real")->setText(QStringLiteral("100"));
    SendKey(Edit(form, "E_Brennweite_real"), Qt::Key_Return);
    Edit(form, "E_Objektgr_m")->setText(QStringLiteral("2"));
    Edit(form, "E_Objektentf_m")->setText(QStringLiteral("10"));
    SendKey(Edit(form, "E_Objektentf_m"), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Times `event` once per iteration after `prepare` (untimed); the redraw is part of the event.
template <class Prepare, class Event>
void TimeEvents(benchmark::State& state, const char* name, const TWindow& window, Prepare prepare,
                Event event) {
    std::vector<double> seconds;
    long paints = 0;
    const int boxesBefore = window.desktop->boxes;
    for (auto _ : state) {
        prepare(seconds.size());
        QCoreApplication::sendPostedEvents();
        const long paintsBefore = paintCounter->paints;
        const Clock::time_point start = Clock::now();
        event(seconds.size());
        QCoreApplication::sendPostedEvents();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        paints += paintCounter->paints - paintsBefore;
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    if (window.desktop->boxes != boxesBefore) {
        state.SkipWithError("a message box was opened");
        return;
    }
    if (paints == 0) {
        state.SkipWithError("nothing was painted");
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2] * 1e3;
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = seconds[seconds.size() * 9 / 10] * 1e3;
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
    mediansMs[name] = median;
}

// Enter in `field` after typing one of two values in turn.
void ExitRule(benchmark::State& state, const char* name, const char* field, const char* first,
              const char* second) {
    TWindow& window = WindowFor(SHIPPED_CATALOGUE);
    SetScene(*window.form);
    QLineEdit* edit = Edit(*window.form, field);
    const QString values[] = {QString::fromLatin1(first), QString::fromLatin1(second)};
    TimeEvents(
        state, name, window, [&](std::size_t i) { edit->setText(values[i % 2]); },
        [&](std::size_t) { SendKey(edit, Qt::Key_Return); });
}

// The user moves through the closed camera list with the arrow keys, one camera per event.
void CameraChange(benchmark::State& state, const char* name, const fs::path& catalogue) {
    TWindow& window = WindowFor(catalogue);
    SetScene(*window.form);
    auto* list = window.form->findChild<QComboBox*>(QStringLiteral("CB_Kamera"));
    list->setCurrentIndex(list->count() / 2);
    TimeEvents(
        state, name, window, [](std::size_t) {},
        [&](std::size_t i) { SendKey(list, i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up); });
}

void E_Bildbreite_PixExit(benchmark::State& state) {
    ExitRule(state, __func__, "E_Bildbreite_Pix", "3000", "4000");
}
void E_Brennweite_realExit(benchmark::State& state) {
    ExitRule(state, __func__, "E_Brennweite_real", "100", "105");
}
void E_Objektgr_PixExit(benchmark::State& state) {
    ExitRule(state, __func__, "E_Objektgr_Pix", "500", "520");
}
void E_Objektentf_mExit(benchmark::State& state) {
    ExitRule(state, __func__, "E_Objektentf_m", "10", "12");
}
void E_Objektgr_mExit(benchmark::State& state) {
    ExitRule(state, __func__, "E_Objektgr_m", "2", "3");
}
void CB_KameraChange_shipped(benchmark::State& state) {
    CameraChange(state, __func__, SHIPPED_CATALOGUE);
}
void CB_KameraChange_100000_rows(benchmark::State& state) {
    CameraChange(state, __func__, largeCatalogue);
}

} // namespace

BENCHMARK(E_Bildbreite_PixExit)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(E_Brennweite_realExit)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(E_Objektgr_PixExit)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(E_Objektentf_mExit)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(E_Objektgr_mExit)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CB_KameraChange_shipped)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CB_KameraChange_100000_rows)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char* argv[]) {
    // The window is measured without a display server in the way.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TPaintCounter counter;
    paintCounter = &counter;
    application.installEventFilter(&counter);

    std::string pattern = (fs::temp_directory_path() / "window-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("window-bench: mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;
    largeCatalogue = dir / "cameras.txt";
    WriteGeneratedCatalogue(largeCatalogue);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windows.clear();
    fs::remove_all(dir);

    std::printf("\nResponse, median of single events including the redraw (goal < %.0f ms):\n",
                kGoalMs);
    for (const auto& [name, median] : mediansMs)
        std::printf("  %-32s %8.3f ms  %s\n", name.c_str(), median,
                    median < kGoalMs ? "met" : "MISSED");
    return 0;
}
