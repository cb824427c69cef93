// The photo window on large JPEGs with a real photo's statistics: time from opening to the photo
// first shown against libjpeg's own quarter-size decode of the same file, peak memory over the
// program's idle memory, and the redraw of a line end dragged with the loupe at 100 %. Offscreen.
//
// Data flow: the parent takes the benchmarks' 24 and 45 megapixel photos, then runs itself once
// per measurement (--decode FILE, --window FILE), so that every figure comes from a fresh process
// whose peak memory belongs to that measurement alone; it prints the medians against the goals
// and the machine's load, since other programs share the processor. The window child decodes the
// file as the photo helper does (a quarter-size image first, then the full resolution) and hands
// the images to the window as the program does, so that its figures hold the decoding too.

#include "BenchPhoto.h"
#include "JpegFloor.h"
#include "MeasureView.h"
#include "PaintCounter.h"
#include "PhotoGeometry.h"
#include "PhotoWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr double kFirstShownGoal = 1.2; // of libjpeg's quarter-size decode of the same file
constexpr double kPeakMemoryGoal = 1.2; // of one decoded full-resolution image
constexpr double kDragGoalMs = 16;      // per mouse move
constexpr int kDragMoves = 60;
// The reduction of the first image: as the helper's for a 24 or 45 megapixel JPEG, whose long
// side stays above 1280 pixels.
constexpr int kFirstReduction = 4;

qint64 ProcStatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key) {
            qint64 kb = 0;
            status >> kb;
            return kb;
        }
    return -1;
}

std::string LoadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    loadavg >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Child: libjpeg's quarter-size decode of the file, in µs: the floor of the first view, which the
// window child decodes at that size. The second of two decodes, so that the floor does not hold
// a fresh process's first page faults and symbol look-ups.
int Decode(const QString& path) {
    const std::string file = QFile::encodeName(path).toStdString();
    quorvex::bench::LibjpegDecodeMs(file, kFirstReduction);
    const double ms = quorvex::bench::LibjpegDecodeMs(file, kFirstReduction);
    std::printf("%lld\n", static_cast<long long>(ms * 1000));
    return ms > 0 ? 0 : 1;
}

// Child: the window's figures, one line: first shown (µs), full resolution (µs), idle and peak
// memory (kB), median and slowest drag move (µs).
int Window(int argc, char* argv[], const QString& path) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The helper's own bound is far above Qt's default, which a 45 megapixel photo exceeds.
    QImageReader::setAllocationLimit(0);
    QApplication application(argc, argv);
    quorvex::TPhotoWindow window;
    window.resize(1000, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(100);

    // The peak is measured from here: writing 5 resets the kernel's high-water mark.
    std::ofstream("/proc/self/clear_refs") << "5";
    const qint64 idleKb = ProcStatusKb("VmRSS:");
    QSignalSpy shown(&window, &quorvex::TPhotoWindow::PhotoShown);
    QSignalSpy finished(&window, &quorvex::TPhotoWindow::DecodingFinished);
    QElapsedTimer timer;
    timer.start();
    QImageReader header(path);
    header.setAutoTransform(false);
    const QSize stored = header.size();
    window.BeginPhoto(path);
    window.SetGeometry(quorvex::GeometryOf(stored, int(header.transformation())));
    QImageReader first(path);
    first.setAutoTransform(false);
    first.setScaledSize(QSize((stored.width() + kFirstReduction - 1) / kFirstReduction,
                              (stored.height() + kFirstReduction - 1) / kFirstReduction));
    const QImage reduced = first.read();
    if (reduced.isNull())
        return 1;
    window.AddImage(reduced, double(reduced.width()) / stored.width());
    if (!shown.wait(60000))
        return 1;
    const qint64 firstShown = timer.nsecsElapsed() / 1000;
    QImageReader full(path);
    full.setAutoTransform(false);
    const QImage image = full.read();
    if (image.isNull())
        return 1;
    window.AddImage(image, 1);
    if (finished.isEmpty())
        return 1;
    const qint64 fullResolution = timer.nsecsElapsed() / 1000;
    if (!window.FullResolutionShown())
        return 1;

    quorvex::TMeasureView& view = *window.View();
    view.SetZoom(1);
    QApplication::processEvents();
    QWidget* viewport = view.viewport();
    const QPoint press(viewport->width() / 4, viewport->height() / 4);
    QTest::mousePress(viewport, Qt::LeftButton, {}, press);
    // A move shorter than the drag distance draws nothing yet: the line is started untimed, so
    // that every timed move drags its end.
    const QPoint start = press + QPoint(QApplication::startDragDistance() + 7, 0);
    QTest::mouseMove(viewport, start);
    QApplication::processEvents();
    quorvex::bench::TPaintCounter counter;
    viewport->installEventFilter(&counter);
    std::vector<qint64> moves;
    for (int i = 1; i <= kDragMoves; ++i) {
        const QPoint at = start + QPoint(i * 7, i * 4);
        QElapsedTimer move;
        move.start();
        QTest::mouseMove(viewport, at);
        QApplication::processEvents(); // delivers the update: the repaint of line and loupe
        moves.push_back(move.nsecsElapsed() / 1000);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {},
                        start + QPoint(kDragMoves * 7, kDragMoves * 4));
    if (counter.paints < kDragMoves) {
        std::fprintf(stderr, "only %ld redraws for %d moves\n", counter.paints, kDragMoves);
        return 1;
    }
    std::sort(moves.begin(), moves.end());
    const qint64 peakKb = ProcStatusKb("VmHWM:");
    std::printf("%lld %lld %lld %lld %lld %lld\n", static_cast<long long>(firstShown),
                static_cast<long long>(fullResolution), static_cast<long long>(idleKb),
                static_cast<long long>(peakKb), static_cast<long long>(moves[moves.size() / 2]),
                static_cast<long long>(moves.back()));
    return 0;
}

std::vector<long long> RunChild(const QString& mode, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed: %s\n", qPrintable(mode), qPrintable(path),
                     child.readAllStandardError().constData());
        return {};
    }
    std::vector<long long> values;
    for (const QByteArray& word : child.readAllStandardOutput().simplified().split(' '))
        values.push_back(word.toLongLong());
    return values;
}

long long Median(std::vector<long long> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string(argv[1]) == "--decode")
        return Decode(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--window")
        return Window(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication application(argc, argv);
    std::printf("Photo window against libjpeg's quarter-size decode; %d runs each, medians; load "
                "average %s before\n",
                kRuns, LoadAverage().c_str());
    bool allMet = true;
    const std::filesystem::path folder = quorvex::bench::PhotoFolder();
    for (const QSize size : {QSize(6000, 4000), QSize(8256, 5504)}) {
        const QString path = QString::fromStdString(
            quorvex::bench::MakePhoto(folder, {size.width(), size.height(), false}).string());
        std::vector<long long> decodes, firsts, fulls, overIdle, dragMedian, dragSlowest;
        for (int run = 0; run < kRuns; ++run) {
            const auto decode = RunChild(QStringLiteral("--decode"), path);
            const auto window = RunChild(QStringLiteral("--window"), path);
            if (decode.size() != 1 || window.size() != 6)
                return 1;
            decodes.push_back(decode[0]);
            firsts.push_back(window[0]);
            fulls.push_back(window[1]);
            overIdle.push_back(window[3] - window[2]);
            dragMedian.push_back(window[4]);
            dragSlowest.push_back(window[5]);
        }
        const double decodeMs = Median(decodes) / 1000.0, firstMs = Median(firsts) / 1000.0;
        const double imageMb = double(size.width()) * size.height() * 4 / (1 << 20);
        const double overIdleMb = Median(overIdle) / 1024.0;
        const double dragMs = Median(dragMedian) / 1000.0;
        const double slowestMs = *std::max_element(dragSlowest.begin(), dragSlowest.end()) / 1000.0;
        const bool firstMet = firstMs <= kFirstShownGoal * decodeMs;
        const bool memoryMet = overIdleMb <= kPeakMemoryGoal * imageMb;
        const bool dragMet = slowestMs < kDragGoalMs;
        allMet = allMet && firstMet && memoryMet && dragMet;
        std::printf("\n%.1f MP JPEG (%d x %d), libjpeg's 1/4 decode %.0f ms\n",
                    size.width() * double(size.height()) / 1e6, size.width(), size.height(),
                    decodeMs);
        std::printf("  first shown      %6.0f ms = %.2fx the decode (goal <= %.1fx): %s; full "
                    "resolution after %.0f ms\n",
                    firstMs, firstMs / decodeMs, kFirstShownGoal, Verdict(firstMet),
                    Median(fulls) / 1000.0);
        std::printf("  peak over idle   %6.1f MB = %.2fx one decoded image of %.1f MB (goal <= "
                    "%.1fx): %s\n",
                    overIdleMb, overIdleMb / imageMb, imageMb, kPeakMemoryGoal, Verdict(memoryMet));
        std::printf("  loupe drag, 100 %%: median %.1f ms, slowest %.1f ms a move over %d moves "
                    "(goal < %.0f ms): %s\n",
                    dragMs, slowestMs, kDragMoves, kDragGoalMs, Verdict(dragMet));
    }
    std::printf("\nload average %s after\n", LoadAverage().c_str());
    return allMet ? 0 : 1;
}
