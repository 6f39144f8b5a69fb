/*
 * Runs the player as a child process, once writing PNG frames and once a video, and works out how
 * many frames it wrote and how long it took. Both benchmarks go through runPlayer, which waits for
 * the child and returns its exit status and printed text; playerLine then picks out the sentence
 * about the output. PNG frames are counted on disk, while the video's count is read from that
 * sentence. Scratch folders are removed at the end.
 */
#include "bench/OutputBench.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/FrameStats.h"

extern char** environ;

namespace bench {
namespace {

struct Run {
    // True only when the child ended by itself; a child killed by a signal, or one that never
    // started, leaves this false and status at -1.
    bool exited = false;
    int status = -1;
    std::string output;
};

// The player with these flags (and a fresh state folder), its standard output kept.
Run runPlayer(std::vector<std::string> arguments, const std::filesystem::path& scratch) {
    Run run;
    std::error_code error;
    std::filesystem::create_directories(scratch, error);
    const std::string outputFile = (scratch / "player-output.txt").string();
    // The fixed flags go in front, so the program path becomes argv[0], which posix_spawn is given
    // as the file to run.
    arguments.insert(arguments.begin(),
                     {CHALKWICK_PLAYER, "--headless", "--autoplay", "--state", (scratch / "state").string()});
    // These pointers borrow the strings in arguments, which must not change until the spawn. The
    // closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to a file, not a pipe, so the child can't stall on a full pipe while we sit in
    // waitpid.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number instead of setting errno; anything but 0 means there is
    // no child to wait for.
    if (spawned != 0) return run;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exited = true;
        run.status = WEXITSTATUS(status);
    }
    std::ifstream in(outputFile);
    for (std::string line; std::getline(in, line);) run.output += line + "\n";
    return run;
}

// "chalkwick: 1791 frames written to DIR" or "chalkwick: video written to FILE (1791 frames, ...)".
std::string playerLine(const std::string& output, const char* marker) {
    // In "a\nchalkwick: 3 frames written to D\n" the marker is at 15, the newline before it at 1
    // and the one after at 34, so 32 characters from index 2 are returned. runPlayer ends each
    // line with a newline, so end is found.
    const std::size_t at = output.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t start = output.rfind('\n', at);
    const std::size_t end = output.find('\n', at);
    return output.substr(start == std::string::npos ? 0 : start + 1,
                         end - (start == std::string::npos ? 0 : start + 1));
}

// The process id keeps two benchmarks running at once out of each other's folders.
std::filesystem::path scratchFolder(const char* what) {
    return std::filesystem::temp_directory_path() /
           ("chalkwick-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
}

}  // namespace

OutputSpeed benchFrameOutput(const std::string& folder) {
    OutputSpeed speed;
    const std::filesystem::path scratch = scratchFolder("frames");
    std::error_code error;
    // Emptied first, since PNGs left from an earlier run would be counted below. The folder is
    // deleted again at the end, so it must hold nothing worth keeping.
    std::filesystem::remove_all(folder, error);
    const Clock::time_point start = Clock::now();
    const Run run = runPlayer({"--frames", folder, "--every", "0.0333333"}, scratch);
    speed.wallSeconds = millisecondsSince(start) / 1000.0;
    speed.completed = run.exited && run.status == 0;
    // With the error code given, a missing folder yields an empty walk, not an exception, and the
    // count stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".png") ++speed.frames;
    speed.line = playerLine(run.output, "frames written to");
    std::filesystem::remove_all(folder, error);
    std::filesystem::remove_all(scratch, error);
    return speed;
}

OutputSpeed benchVideoOutput(const std::string& path) {
    OutputSpeed speed;
    const std::filesystem::path scratch = scratchFolder("video");
    const Clock::time_point start = Clock::now();
    const Run run = runPlayer({"--video", path}, scratch);
    speed.wallSeconds = millisecondsSince(start) / 1000.0;
    speed.completed = run.exited && run.status == 0;
    speed.line = playerLine(run.output, "video written to");
    if (const std::size_t open = speed.line.find(" ("); open != std::string::npos)
        speed.frames = std::atoll(speed.line.c_str() + open + 2);
    std::error_code error;
    std::filesystem::remove_all(scratch, error);
    return speed;
}

}  // namespace bench
