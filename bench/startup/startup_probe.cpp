// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up probe: starts two programs alternately, many times, on the X
// display in $DISPLAY and measures for each start the time from the process
// being started to the first top-level window being mapped and to its first
// paint, the resident memory once painted and two seconds after the start
// (when the start-up sound has played). Prints the medians and the ratios of
// the first program to the second.
//
//   startup_probe RUNS -- PROGRAM_A ARGS... -- PROGRAM_B ARGS...
//
// Without a window manager a top-level window is a child of the root window,
// so its MapNotify reaches a client that watches the root's substructure.
// The first paint is seen in the window's top-left corner, where both programs
// draw their menu bar: Xvfb runs with a black root (-br) and Qt leaves a new
// window's background alone, so the corner stays black until the program has
// drawn its first frame.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Sample {
    double mapMilliseconds = 0;
    double milliseconds = 0;
    double residentMiB = 0;
    double settledResidentMiB = 0;
};

// When the memory of a program that has settled is read: the start-up sound
// has played by then.
constexpr std::chrono::seconds SettledAfter(2);

double residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

pid_t start(const std::vector<char*>& command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execv(command[0], command.data());
        std::perror(command[0]);
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool timedOut(Clock::time_point started)
{
    return Clock::now() - started > std::chrono::seconds(20);
}

// Waits for the next top-level map and returns the mapped window; none after
// the timeout or when the program ended first.
xcb_window_t waitForMap(xcb_connection_t* x, pid_t pid, Clock::time_point started)
{
    const int fd = xcb_get_file_descriptor(x);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            xcb_window_t mapped = XCB_NONE;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            if (mapped != XCB_NONE)
                return mapped;
        }
        if (timedOut(started) || waitpid(pid, nullptr, WNOHANG) == pid)
            return XCB_NONE;
        pollfd wait { fd, POLLIN, 0 };
        poll(&wait, 1, 50);
    }
}

// Polls the window's corner pixel until it is no longer black.
bool waitForPaint(xcb_connection_t* x, xcb_window_t window, Clock::time_point started)
{
    while (!timedOut(started)) {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 4, 4, 1, 1, ~0u), nullptr);
        bool painted = false;
        if (image) {
            const uint8_t* data = xcb_get_image_data(image);
            for (int i = 0; i < xcb_get_image_data_length(image); ++i)
                painted = painted || data[i] != 0;
            std::free(image);
        }
        if (painted)
            return true;
        usleep(500);
    }
    return false;
}

Sample measure(xcb_connection_t* x, const std::vector<char*>& command)
{
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(command);
    const xcb_window_t window = waitForMap(x, pid, started);
    if (window == XCB_NONE) {
        std::fprintf(stderr, "startup_probe: %s mapped no window\n", command[0]);
        stop(pid);
        std::exit(1);
    }
    Sample sample;
    sample.mapMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    if (!waitForPaint(x, window, started)) {
        std::fprintf(stderr, "startup_probe: %s painted nothing\n", command[0]);
        stop(pid);
        std::exit(1);
    }
    sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    sample.residentMiB = residentMiB(pid);
    std::this_thread::sleep_until(started + SettledAfter);
    sample.settledResidentMiB = residentMiB(pid);
    stop(pid);
    // Let the unmap and destroy events of this program pass before the next.
    xcb_flush(x);
    usleep(100 * 1000);
    while (xcb_generic_event_t* event = xcb_poll_for_event(x))
        std::free(event);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
}

int main(int argc, char** argv)
{
    std::vector<std::vector<char*>> commands;
    int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            commands.emplace_back();
            continue;
        }
        if (!commands.empty())
            commands.back().push_back(argv[i]);
    }
    if (runs < 1 || commands.size() != 2 || commands[0].empty() || commands[1].empty()) {
        std::fprintf(stderr, "usage: startup_probe RUNS -- PROGRAM_A ARGS... -- PROGRAM_B ARGS...\n");
        return 2;
    }
    for (auto& command : commands)
        command.push_back(nullptr);

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // One start of each first, unmeasured, so both find the disk cache warm.
    measure(x, commands[0]);
    measure(x, commands[1]);
    std::vector<double> maps[2], times[2], memory[2], settled[2];
    for (int run = 0; run < runs; ++run)
        for (int which = 0; which < 2; ++which) {
            const Sample sample = measure(x, commands[which]);
            maps[which].push_back(sample.mapMilliseconds);
            times[which].push_back(sample.milliseconds);
            memory[which].push_back(sample.residentMiB);
            settled[which].push_back(sample.settledResidentMiB);
        }
    const double mapA = median(maps[0]), mapB = median(maps[1]);
    const double timeA = median(times[0]), timeB = median(times[1]);
    const double memoryA = median(memory[0]), memoryB = median(memory[1]);
    const double settledA = median(settled[0]), settledB = median(settled[1]);
    std::printf(
        "%-12s %10s %12s %12s %14s\n", "", "mapped (ms)", "painted (ms)", "memory (MiB)", "at 2 s (MiB)");
    std::printf("%-12s %10.1f %12.1f %12.1f %14.1f\n", "program", mapA, timeA, memoryA, settledA);
    std::printf("%-12s %10.1f %12.1f %12.1f %14.1f\n", "yardstick", mapB, timeB, memoryB, settledB);
    std::printf("%-12s %10.2f %12.2f %12.2f %14.2f\n", "ratio", mapA / mapB, timeA / timeB, memoryA / memoryB,
        settledA / settledB);
    std::printf("(medians of %d interleaved starts each)\n", runs);
    xcb_disconnect(x);
    return 0;
}
