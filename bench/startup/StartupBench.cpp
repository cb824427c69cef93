// Start-up and memory of Quorvex against the floor of any Qt Widgets program.
//
// Data flow: a private Xvfb is started; three configurations (the minimal Qt program, Quorvex
// with the shipped catalogue, Quorvex with a generated 100,000-row catalogue) are launched in
// turn, the order rotating every round, so that a change of machine load falls on all of them
// alike. Each launch gives the time from start to the window's MapNotify and the peak resident
// memory; the medians and their ratios to the minimal program are printed with their goals.
//
// Usage: startup-bench [--runs N] [--program PATH] [--minimal PATH] [--catalogue PATH]

#include "GeneratedCatalogue.h"
#include "MapWatcher.h"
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

// The defaults serve a run with no arguments. ParseOptions makes program and minimal absolute;
// catalogue stays as given.
struct TOptions {
    int runs = 15;
    fs::path program = QUORVEX_PROGRAM;
    fs::path minimal = MINIMAL_QT_PROGRAM;
    fs::path catalogue = SHIPPED_CATALOGUE;
};

// One row of the report. Launches with the same program differ only in workDir, and seconds and
// rssKiB gain one entry each per counted launch.
struct TConfiguration {
    std::string name;
    fs::path program;
    fs::path workDir;
    std::vector<double> seconds;
    std::vector<long> rssKiB;
};

// Reads the arguments as name and value pairs; a repeated option takes its last value. An unknown
// name, a name without a value or a run count below 1 gives nullopt, which main answers with the
// usage text.
std::optional<TOptions> ParseOptions(int argc, char* argv[]) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string value = argv[++i];
        if (arg == "--runs")
            options.runs = std::atoi(value.c_str());
        else if (arg == "--program")
            options.program = value;
        else if (arg == "--minimal")
            options.minimal = value;
        else if (arg == "--catalogue")
            options.catalogue = value;
        else
            return std::nullopt;
    }
    // atoi gives 0 for text that is no number, so "--runs abc" ends here too. At least one run is
    // also what Median needs later.
    if (options.runs < 1)
        return std::nullopt;
    // The programs run in other directories.
    options.program = fs::absolute(options.program);
    // The catalogue needs no such step: this process alone opens that path, to count and copy it,
    // and it stays in its own directory.
    options.minimal = fs::absolute(options.minimal);
    return options;
}

// Counts newline characters, so a last line without one is left out: "a\nb" gives 1. The figure
// only labels the report.
long CountRows(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
}

// Takes a copy, so the caller's values keep their launch order. The list must not be empty. With
// 15 values the result is the eighth smallest, index 7; an even count averages the middle two, and
// for long that division drops the fraction: 101 and 104 give 102.
template <class T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The first three fields of /proc/loadavg are the averages over 1, 5 and 15 minutes; they stay
// text and are printed just as the kernel wrote them.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Compares the unrounded ratio, and equality counts as met. A ratio of 1.1504 is therefore printed
// as 1.150 and still missed against a goal of 1.15.
const char* Verdict(double ratio, double goal) {
    return ratio <= goal ? "met" : "MISSED";
}

// Prepares the directories, measures, then prints. A missing file or a failed launch returns 1; a
// missed goal is only printed and still returns 0, so a script has to read the verdicts from the
// output.
int Run(const TOptions& options) {
    for (const fs::path& file : {options.program, options.minimal, options.catalogue})
        if (!fs::exists(file)) {
            std::fprintf(stderr, "startup-bench: %s not found\n", file.c_str());
            return 1;
        }

    // mkdtemp replaces the six X in place, so pattern holds the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "startup-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("startup-bench: mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;
    // Both directories hold a file named cameras.txt, so the working directory alone decides which
    // catalogue a launch gets.
    fs::create_directories(dir / "shipped");
    fs::create_directories(dir / "large");
    fs::copy_file(options.catalogue, dir / "shipped" / "cameras.txt");
    WriteGeneratedCatalogue(dir / "large" / "cameras.txt");
    const long shippedRows = CountRows(options.catalogue);

    // The order matters to the report: entry 0 is the base of every ratio, and entries 1 and 2 are
    // read by index for the goals.
    std::vector<TConfiguration> configurations = {
        {"minimal Qt Widgets program", options.minimal, dir / "shipped", {}, {}},
        {"Quorvex, shipped catalogue (" + std::to_string(shippedRows) + " rows)",
         options.program,
         dir / "shipped",
         {},
         {}},
        {"Quorvex, generated catalogue (" + std::to_string(kGeneratedRows) + " rows)",
         options.program,
         dir / "large",
         {},
         {}},
    };

    const std::string loadBefore = LoadAverage();
    // Kept outside the try block because the report names the display after the server object is
    // gone.
    std::string display;
    try {
        // Declared before the watcher, so it is destroyed after it: the watcher's connection
        // closes while the server still exists.
        TXServer server;
        display = server.Display();
        TMapWatcher watcher(server.Display());
        const std::vector<std::string> environment = ChildEnvironment(server.Display());
        const fs::path log = dir / "program.log";

        // One launch of each first fills the file system and font caches; it is not counted.
        for (const TConfiguration& c : configurations)
            watcher.Launch(c.program, c.workDir, environment, log);
        const std::size_t count = configurations.size();
        for (int round = 0; round < options.runs; ++round)
            for (std::size_t k = 0; k < count; ++k) {
                // Round 0 runs 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2, 0, 1. With 15
                // rounds each configuration takes each place five times.
                TConfiguration& c = configurations[(k + static_cast<std::size_t>(round)) % count];
                // Launch returns once the program has ended and been reaped, so two measured
                // programs never run side by side.
                const TLaunch launch = watcher.Launch(c.program, c.workDir, environment, log);
                c.seconds.push_back(launch.secondsToMap);
                c.rssKiB.push_back(launch.peakRssKiB);
            }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup-bench: %s\n", error.what());
        // Each start truncates the log, so it holds the output of the last program started. It
        // must be read before the directory is removed.
        std::ifstream log(dir / "program.log");
        std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(log), {}).c_str());
        fs::remove_all(dir);
        return 1;
    }
    fs::remove_all(dir);

    std::printf("Start-up (process start to window mapped) and peak resident memory, median of %d "
                "rotating runs on Xvfb %s\n",
                options.runs, display.c_str());
    std::printf("load average before: %s, after: %s (%ld cores)\n", loadBefore.c_str(),
                LoadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-45s %9s %9s %9s %7s  %9s %7s\n", "", "start ms", "min ms", "max ms", "ratio",
                "peak MiB", "ratio");
    // The ratios below divide median by median; they are not medians of per-round ratios.
    const double baseTime = Median(configurations[0].seconds);
    const double baseRss = static_cast<double>(Median(configurations[0].rssKiB));
    for (const TConfiguration& c : configurations) {
        const double time = Median(c.seconds);
        const double rss = static_cast<double>(Median(c.rssKiB));
        // These are iterators into c.seconds itself, which Median has left untouched.
        const auto [fastest, slowest] = std::minmax_element(c.seconds.begin(), c.seconds.end());
        std::printf("%-45s %9.1f %9.1f %9.1f %7.3f  %9.1f %7.3f\n", c.name.c_str(), time * 1e3,
                    *fastest * 1e3, *slowest * 1e3, time / baseTime, rss / 1024, rss / baseRss);
    }

    // The generated catalogue has a goal for time only; its memory ratio appears just in the
    // table.
    const double shippedTime = Median(configurations[1].seconds) / baseTime;
    const double largeTime = Median(configurations[2].seconds) / baseTime;
    const double shippedRss = static_cast<double>(Median(configurations[1].rssKiB)) / baseRss;
    std::printf("goal: start-up ratio, shipped catalogue      %.3f <= 1.15  %s\n", shippedTime,
                Verdict(shippedTime, 1.15));
    std::printf("goal: start-up ratio, 100000-row catalogue   %.3f <= 1.50  %s\n", largeTime,
                Verdict(largeTime, 1.5));
    std::printf("goal: peak memory ratio, shipped catalogue   %.3f <= 1.15  %s\n", shippedRss,
                Verdict(shippedRss, 1.15));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::optional<TOptions> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--program PATH] [--minimal PATH] "
                     "[--catalogue PATH]\n",
                     argv[0]);
        // Status 2 marks wrong usage, apart from the 1 of a measurement that failed.
        return 2;
    }
    return Run(*options);
}
