// Reading a photo's metadata: a 24 MP JPEG (6000 x 4000) with the Exif, maker note, thumbnail
// and XMP a camera and an editor write, generated in a temporary directory with ImageMagick and
// the exiv2 command-line tool. Times ReadPhotoFile (metadata and the image's own size), finding
// the camera in the shipped catalogue, and the first and later lens database questions.
//
// Goal: opening a photo and filling the calculator takes a median under 20 ms in all; the
// reading and matching here are the library's share of it, printed at the end. The program
// fails when that share alone uses up the whole budget.

#include "BenchPhoto.h"
#include "CameraMatch.h"
#include "Kameraliste.h"
#include "ReadPhoto.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void ReadPhoto(benchmark::State& state, const fs::path& photo) {
    for (auto _ : state) {
        const auto result = quorvex::photo::ReadPhotoFile(photo);
        if (result.failure != quorvex::photo::ReadFailure::None || !result.record.distance ||
            result.record.pixelWidth != 6000)
            state.SkipWithError("the photo was not read as written");
        benchmark::DoNotOptimize(result);
    }
}

void MatchCamera(benchmark::State& state, const quorvex::TKatalog& katalog) {
    for (auto _ : state) {
        const auto rows = quorvex::MatchCamera(katalog, "Canon", "Canon EOS 5D Mark II");
        if (rows.size() != 1)
            state.SkipWithError("the camera was not found");
        benchmark::DoNotOptimize(rows);
    }
}

void LensDatabase(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            quorvex::photo::LensDatabaseCropFactor("Canon", "Canon EOS 5D Mark II"));
}

// The median reported for each benchmark, in ms.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    // Plain text: the figures are read in logs as often as on a terminal.
    MedianReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime(); // in ms, the unit set
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const fs::path folder =
        fs::temp_directory_path() / ("quorvex-photo-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path photo = quorvex::bench::MakePhoto(folder);
    const quorvex::TKatalog katalog = quorvex::LoadKameraListe(QUORVEX_SHIPPED_CATALOGUE);

    // The lens database is read on the first question only.
    const auto start = Clock::now();
    (void)quorvex::photo::LensDatabaseCropFactor("Canon", "Canon EOS 5D Mark II");
    const double firstLensQuestion =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    benchmark::RegisterBenchmark("ReadPhotoFile/24MP-JPEG", ReadPhoto, photo)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("MatchCamera/shipped-catalogue", MatchCamera, std::cref(katalog))
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("LensDatabaseCropFactor/loaded", LensDatabase)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    fs::remove_all(folder);

    const double read = reporter.medians["ReadPhotoFile/24MP-JPEG"];
    const double match = reporter.medians["MatchCamera/shipped-catalogue"];
    const double share = read + match;
    std::printf("\nfirst lens database question (loads it): %.1f ms\n", firstLensQuestion);
    std::printf("library's share of opening a photo (read + match, medians): %.2f ms of the "
                "20 ms goal (%.0f %%)\n",
                share, share / 20 * 100);
    return share < 20 ? 0 : 1;
}
