// Launch figures: from nothing to the menu, in this process (a world stepped through StartGame until
// the main procedure shows the menu form, and on until the splash and the scene-change cover have
// gone and the menu takes taps) and as a whole `frimble --headless` process run for exactly the
// frames that take it to the open menu, with its peak resident memory. Headless runs step a fixed
// 1/60 s frame without waiting, so the game's own waits (the splash's fade-in and fill, the 0.2 s of
// each scene change, the cover's fade-out) cost frames, not wall time; the counters give the frames
// and the game time they stand for.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"

extern char** environ;

using frimble::bench::HeadlessGame;

namespace {

void BM_LaunchToMenuInProcess(benchmark::State& state) {
    int menuFrames = 0, interactiveFrames = 0;
    for (auto _ : state) {
        HeadlessGame game;
        if (!game.Ok()) {
            state.SkipWithError(game.Error().c_str());
            return;
        }
        if (!game.StepUntil(HeadlessGame::MenuOpen)) {
            state.SkipWithError("the menu never opened");
            return;
        }
        menuFrames = game.frames();
        if (!game.StepUntil(HeadlessGame::MenuInteractive)) {
            state.SkipWithError("the menu never took taps");
            return;
        }
        interactiveFrames = game.frames();
    }
    state.counters["menu_frames"] = menuFrames;
    state.counters["menu_game_ms"] = menuFrames * 1000.0 / 60.0;
    state.counters["interactive_frames"] = interactiveFrames;
    state.counters["interactive_game_ms"] = interactiveFrames * 1000.0 / 60.0;
}
BENCHMARK(BM_LaunchToMenuInProcess)->Unit(benchmark::kMillisecond);

// The game's executable beside this one's build folder: <build>/app/frimble.
std::filesystem::path GameExecutable() {
    if (const char* path = std::getenv("FRIMBLE_EXECUTABLE"))
        return path;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "frimble";
}

// Runs the executable headless for `frames` frames on a fresh data folder; false with `error` when it
// failed or its summary does not show the menu form. `peakKb` is its peak resident set, `cpuMs` the
// processor time it used (user and system).
bool RunToMenu(const std::filesystem::path& exe, int frames, long& peakKb, double& cpuMs,
               std::string& error) {
    engine::fixture::TempFolder data{"frimble-launch-"};
    const std::string out = (data / "summary.txt").string();
    std::vector<std::string> args{exe.string(), "--headless", "--frames",          std::to_string(frames),
                                  "--summary",  "--data-dir", data.path().string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = "can not start " + exe.string();
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the game did not end cleanly";
        return false;
    }
    peakKb = usage.ru_maxrss;
    cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::ifstream in(out);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    nlohmann::json summary = nlohmann::json::parse(last, nullptr, false);
    const auto& forms = summary["forms"];
    if (!summary.is_object() || !forms.is_array() ||
        std::find(forms.begin(), forms.end(), "MenuMainForm") == forms.end()) {
        error = "the summary does not show the menu form: " + last;
        return false;
    }
    return true;
}

void BM_LaunchToMenuProcess(benchmark::State& state) {
    const std::filesystem::path exe = GameExecutable();
    int frames = 0;
    {
        HeadlessGame game;
        if (!game.Ok() || !game.StepUntil(HeadlessGame::MenuOpen)) {
            state.SkipWithError("the game does not reach the menu in this process");
            return;
        }
        frames = game.frames();
    }
    long peakKb = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        long runPeak = 0;
        double runCpu = 0;
        std::string error;
        if (!RunToMenu(exe, frames, runPeak, runCpu, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        peakKb = std::max(peakKb, runPeak);
        cpuMs += runCpu;
    }
    state.counters["frames"] = frames;
    state.counters["peak_rss_MB"] = peakKb / 1024.0;
    state.counters["process_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LaunchToMenuProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
