// Side-by-side timing for the benchmarks: the project's way and a reference
// that does the same work at its physical limit run alternately (project,
// reference, project, reference ...), so that both see the same machine
// load. The verdict is the wall-clock ratio of each pair, reported as the
// minimum and the median over the pairs. The processor time of each side
// (user + system, every thread of the process, the embedded database engine
// included) is reported beside it: on a busy machine it moves much less than
// the wall clock.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace voxa::bench {

struct Sample {
    double wall = 0; // seconds
    double cpu = 0;  // seconds of processor time
};

struct Pair {
    Sample project, reference;
    double ratio() const { return reference.wall > 0 ? project.wall / reference.wall : 0; }
    double cpuRatio() const { return reference.cpu > 0 ? project.cpu / reference.cpu : 0; }
};

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double minimum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

inline double cpuSeconds(const rusage& u)
{
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return cpuSeconds(u);
}

// Wall-clock and processor time of a call made in this process.
inline Sample measure(const std::function<void()>& work)
{
    const double cpu0 = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    Sample s;
    s.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    s.cpu = processCpuSeconds() - cpu0;
    return s;
}

inline double seconds(const std::function<void()>& work)
{
    return measure(work).wall;
}

// Runs `project` and `reference` alternately `runs` times each.
inline std::vector<Pair> alternate(int runs, const std::function<Sample()>& project,
                                   const std::function<Sample()>& reference, const char* projectName = "project",
                                   const char* referenceName = "reference")
{
    std::vector<Pair> pairs;
    for (int i = 0; i < runs; ++i) {
        Pair p;
        p.project = project();
        p.reference = reference();
        std::printf("  run %d: %s %.3f s (cpu %.3f s), %s %.3f s (cpu %.3f s), ratio %.2f\n", i + 1, projectName,
                    p.project.wall, p.project.cpu, referenceName, p.reference.wall, p.reference.cpu, p.ratio());
        std::fflush(stdout);
        pairs.push_back(p);
    }
    return pairs;
}

// Prints the times of both sides and the ratios; answers whether the median
// wall-clock ratio meets the target.
inline bool printRatio(const char* what, const std::vector<Pair>& pairs, double target,
                       const char* projectName = "project", const char* referenceName = "reference")
{
    std::vector<double> ratios, cpuRatios, project, reference;
    for (const Pair& p : pairs) {
        ratios.push_back(p.ratio());
        cpuRatios.push_back(p.cpuRatio());
        project.push_back(p.project.wall);
        reference.push_back(p.reference.wall);
    }
    const double med = median(ratios);
    std::printf("%-10s min %.3f s  median %.3f s\n", projectName, minimum(project), median(project));
    std::printf("%-10s min %.3f s  median %.3f s\n", referenceName, minimum(reference), median(reference));
    const bool met = med <= target;
    std::printf("ratio %s: min %.2f  median %.2f  (target <= %.2f: %s); processor time: min %.2f  median %.2f\n",
                what, minimum(ratios), med, target, met ? "met" : "MISSED", minimum(cpuRatios), median(cpuRatios));
    return met;
}

} // namespace voxa::bench
