// What a user waits for when a photo is opened from the file manager: from `quorvex PHOTO` to the
// photo painted in the photo window, on a private Xvfb, against
// the floor measured in the same rounds: the minimal Qt program's start-up (process start to its
// window mapped) and libjpeg-turbo's decode of the same file in this process, at 1/4 and at full
// size, and for HEICs libheif's full decode of the same file. The photos are the benchmark photos
// of a real photo's statistics (BenchPhoto.h, BenchHeic.h): 24 MP, 45 MP and 24 MP progressive
// JPEGs, a 12 MP HEIC coded as one picture and a phone's tiled one, both with a thumbnail.
//
// Goals: the first picture within start-up + 1.2 times libjpeg's 1/4 decode (progressive:
// 150 ms); a HEIC's within start-up + libheif's full decode / 1.5 (1.5 times sooner than the full
// decode, after the same start). The full resolution, which the window shows no different at its
// first zoom, is timed through the helper by photo-open-bench against the full decodes.
//
// Usage: photo-shown-bench [--runs N]

#include "BenchHeic.h"
#include "BenchPhoto.h"
#include "HeifFloor.h"
#include "JpegFloor.h"
#include "MapWatcher.h"
#include "PaintWatcher.h"
#include "XServer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TPhotoRun {
    const char* name;
    quorvex::bench::TPhotoKind kind;
    std::optional<quorvex::bench::THeicKind> heic; // a HEIC of this kind instead of a JPEG
    fs::path path;
    std::vector<double> first, floor; // the floor: libjpeg's 1/4 decode, libheif's full one
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 8;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0)
        runs = std::max(1, std::atoi(argv[2]));
    else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
        return 2;
    }
    std::vector<TPhotoRun> photos = {
        {"24 MP JPEG", {6000, 4000, false}, {}, {}, {}, {}},
        {"45 MP JPEG", {8256, 5504, false}, {}, {}, {}, {}},
        {"24 MP progressive JPEG", {6000, 4000, true}, {}, {}, {}, {}},
        {"12 MP HEIC", {}, quorvex::bench::THeicKind{4032, 3024, false}, {}, {}, {}},
        {"12 MP tiled HEIC", {}, quorvex::bench::THeicKind{4032, 3024, true}, {}, {}, {}},
    };
    const fs::path folder = quorvex::bench::PhotoFolder();
    for (TPhotoRun& photo : photos)
        photo.path = photo.heic ? quorvex::bench::MakeHeic(folder, *photo.heic)
                                : quorvex::bench::MakePhoto(folder, photo.kind);

    std::string pattern = (fs::temp_directory_path() / "photo-shown-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("photo-shown-bench: mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;
    fs::copy_file(SHIPPED_CATALOGUE, dir / "cameras.txt");
    // Remembered window places and choices of this run's own.
    const fs::path home = dir / "home";
    fs::create_directories(home);

    const std::string loadBefore = LoadAverage();
    std::vector<double> startup;
    try {
        TXServer server;
        std::vector<std::string> environment = ChildEnvironment(server.Display());
        environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        TMapWatcher maps(server.Display());
        TPaintWatcher paints(server.Display());
        const fs::path log = dir / "program.log";
        // Untimed: the file system and font caches, the photos read once.
        maps.Launch(MINIMAL_QT_PROGRAM, dir, environment, log);
        paints.Launch(QUORVEX_PROGRAM, photos.front().path, dir, environment, log);
        for (int round = 0; round < runs; ++round) {
            startup.push_back(maps.Launch(MINIMAL_QT_PROGRAM, dir, environment, log).secondsToMap *
                              1e3);
            for (TPhotoRun& photo : photos) {
                photo.floor.push_back(photo.heic ? quorvex::bench::LibheifDecodeMs(photo.path)
                                                 : quorvex::bench::LibjpegDecodeMs(photo.path, 4));
                const TPhotoShown shown =
                    paints.Launch(QUORVEX_PROGRAM, photo.path, dir, environment, log);
                photo.first.push_back(shown.firstSeconds * 1e3);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "photo-shown-bench: %s\n", error.what());
        std::ifstream log(dir / "program.log");
        std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(log), {}).c_str());
        fs::remove_all(dir);
        return 1;
    }
    fs::remove_all(dir);

    const double start = Median(startup);
    std::printf("From exec to the photo painted in the photo window, medians of %d rounds on Xvfb\n"
                "load average before: %s, after: %s (%ld cores)\n"
                "start-up of the minimal Qt program: %.1f ms\n",
                runs, loadBefore.c_str(), LoadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN),
                start);
    std::printf("%-24s %9s  %s\n", "ms", "floor", "first picture painted");
    bool met = true;
    for (const TPhotoRun& photo : photos) {
        const double floor = Median(photo.floor), first = Median(photo.first);
        const double goal = photo.heic               ? start + floor / 1.5
                            : photo.kind.progressive ? 150
                                                     : start + 1.2 * floor;
        met = met && first <= goal;
        if (photo.heic)
            std::printf("%-24s %9.1f  %6.1f = start-up + %.2fx libheif's full decode (goal %6.1f) "
                        "%s\n",
                        photo.name, floor, first, (first - start) / floor, goal,
                        Verdict(first <= goal));
        else
            std::printf("%-24s %9.1f  %6.1f = start-up + %.2fx libjpeg's 1/4 decode (goal %6.1f) "
                        "%s\n",
                        photo.name, floor, first, (first - start) / floor, goal,
                        Verdict(first <= goal));
    }
    std::printf("goals: first picture <= start-up + 1.2x libjpeg's 1/4 decode (progressive: "
                "<= 150 ms); a HEIC's <= start-up + libheif's full decode / 1.5\n");
    return met ? 0 : 1;
}
