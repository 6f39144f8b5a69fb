/*
 * Turns a recorded tour into a picture by writing a data file and a gnuplot script, then running
 * gnuplot as a child process and waiting for it. The data must be written first, because the
 * largest frame time and the last game time found on the way set the axis ranges in the script.
 * Each step that fails fills in the problem text and returns an empty path.
 */
#include "bench/TourChart.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace bench {
namespace {

// Screen names are class names, but the script quotes them anyway.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Quotes and backslashes are dropped rather than escaped, so the text cannot end the script's
    // string early: a"b comes out as "ab".
    for (char c : text)
        if (c != '"' && c != '\\') out.push_back(c);
    return out + "\"";
}

}  // namespace

std::string drawTourChart(const TourResult& tour, const std::string& folder, double lineMs,
                          std::string& problem) {
    std::error_code error;
    // The error is not looked at here; a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path data = std::filesystem::path(folder) / "tour-frames.dat";
    const std::filesystem::path script = std::filesystem::path(folder) / "tour-frames.gp";
    const std::filesystem::path picture = std::filesystem::path(folder) / "tour-frames.png";
    double worst = 0.0;
    double end = 0.0;
    {
        // One block per screen (gnuplot's "index"), frames in game-time order within it.
        std::ofstream out(data);
        for (std::size_t screen = 0; screen < tour.screens.size(); ++screen) {
            out << "# " << tour.screens[screen].name << "\n";
            for (const TourFrame& frame : tour.frames) {
                // The whole frame list is scanned once per screen, which gathers a screen's frames
                // into one block even when the tour visited it several times.
                if (frame.screen != screen) continue;
                out << frame.gameSeconds << " " << frame.frameMs << "\n";
                worst = std::max(worst, frame.frameMs);
                end = std::max(end, frame.gameSeconds);
            }
            // Two blank lines end a data block for gnuplot, which is what lets the script select a
            // screen by its index.
            out << "\n\n";
        }
        if (!out) {
            problem = "cannot write " + data.string();
            return {};
        }
    }
    {
        // The enclosing block closes the stream, and so flushes the script, before gnuplot reads
        // it.
        std::ofstream out(script);
        // The ranges keep the marked line in view and are never empty: with lineMs 16 and a worst
        // frame of 12.5 the y axis ends at 17.6, and a tour without frames still gets an x axis of
        // one second.
        out << "set terminal pngcairo size 1600,600 font 'sans,10'\n"
            << "set output " << quoted(picture.string()) << "\n"
            << "set title 'Chalkwick tour: frame time (input + update + render) against game time'\n"
            << "set xlabel 'game time (s)'\nset ylabel 'frame time (ms)'\n"
            << "set xrange [0:" << std::max(1.0, end) << "]\n"
            << "set yrange [0:" << std::max(worst, lineMs) * 1.1 << "]\n"
            << "set key outside right top\nset grid ytics\n"
            << "set arrow from graph 0, first " << lineMs << " to graph 1, first " << lineMs
            << " nohead lc rgb '#d62728' lw 2 dt 2\n"
            << "set label " << quoted(std::to_string(static_cast<int>(lineMs)) + " ms: one frame at 60 Hz")
            << " at graph 0.01, first " << lineMs * 1.03 << " tc rgb '#d62728'\n"
            << "plot ";
        for (std::size_t screen = 0; screen < tour.screens.size(); ++screen) {
            if (screen > 0) out << ", \\\n     ";
            // Small dots for the frames; the key gets a big one of the same colour (NaN draws nothing).
            const std::size_t colour = screen + 1;
            out << quoted(data.string()) << " index " << screen << " using 1:2 with points pt 7 ps 0.5 lc "
                << colour << " notitle, NaN with points pt 7 ps 2 lc " << colour << " title "
                << quoted(tour.screens[screen].name);
        }
        out << "\n";
        if (!out) {
            problem = "cannot write " + script.string();
            return {};
        }
    }
    // An old picture has to go first, or the existence check below could take it for the result of
    // this run.
    std::filesystem::remove(picture, error);
    // No shell: the program and the script's path go straight to exec.
    std::string program = "gnuplot";
    // exec wants mutable char pointers, so the path is held in a local string that outlives the
    // spawn call.
    std::string scriptPath = script.string();
    char* argv[] = {program.data(), scriptPath.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        problem = "gnuplot is not installed (apt-get install gnuplot-nox); the data is in " + data.string();
        return {};
    }
    int status = 0;
    // Success needs a normal exit with status 0 and the picture on disk. A child that could not
    // start the program may also end up here, with exit status 127.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !std::filesystem::exists(picture)) {
        problem = "gnuplot failed on " + script.string();
        return {};
    }
    return picture.string();
}

}  // namespace bench
