// Wall-clock and process CPU time of calls, in milliseconds, added up, and the wall-clock
// time of each call: the side-by-side benchmarks time two kinds of work in turn with one
// stopwatch each.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>
#include <type_traits>
#include <utility>

struct Stopwatch {
    double wallMs = 0;
    double cpuMs = 0;
    std::vector<double> wallSamples;
    std::vector<double> cpuSamples;

    // The median wall-clock time of a call (a stall of the machine in one call moves the
    // sum, not this); 0 before any call.
    double MedianWallMs() const
    {
        if (wallSamples.empty())
            return 0;
        std::vector<double> sorted = wallSamples;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

    // The least CPU time of a call: what the work itself costs, whatever else ran; 0
    // before any call.
    double BestCpuMs() const
    {
        return cpuSamples.empty() ? 0 : *std::min_element(cpuSamples.begin(), cpuSamples.end());
    }

    // Runs f once, adds its times, and returns what f returns.
    template <class F>
    decltype(auto) Time(F&& f)
    {
        timespec cpu0{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
        const auto wall0 = std::chrono::steady_clock::now();
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            std::forward<F>(f)();
            Add(wall0, cpu0);
        } else {
            auto result = std::forward<F>(f)();
            Add(wall0, cpu0);
            return result;
        }
    }

private:
    void Add(std::chrono::steady_clock::time_point wall0, const timespec& cpu0)
    {
        timespec cpu1{};
        const auto wall1 = std::chrono::steady_clock::now();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
        const double wall = std::chrono::duration<double, std::milli>(wall1 - wall0).count();
        wallMs += wall;
        wallSamples.push_back(wall);
        const double cpu = double(cpu1.tv_sec - cpu0.tv_sec) * 1e3 + double(cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
        cpuMs += cpu;
        cpuSamples.push_back(cpu);
    }
};
