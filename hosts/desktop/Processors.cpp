/*
 * Finds how many processors the process can use: its affinity mask, narrowed by any cgroup quota.
 * quotaProcessors looks under the usual mount points of cgroup v2 and v1, and tightestQuota walks
 * up from the process's own cgroup. Throughout, 0 means no quota: a file that cannot be read gives
 * empty text, which processorsOfQuota turns into 0.
 */
#include "hosts/desktop/Processors.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace desktop {
namespace {

std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// This process's cgroup path for `controller` ("cpu"), or for cgroup v2 (""), from
// /proc/self/cgroup; nothing found gives "/" when `controller` is empty, else "".
std::string ownCgroup(const std::string& controller) {
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);) {
        // A line looks like "4:cpu,cpuacct:/app": the controllers stand between the first two
        // colons, the path after the second.
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        std::stringstream controllers(line.substr(first + 1, second - first - 1));
        for (std::string each; std::getline(controllers, each, ',');) {
            if (each == controller) return line.substr(second + 1);
        }
        // The v2 line, such as "0::/app", has an empty controller list, so the loop above does not
        // run for it.
        if (controller.empty() && second == first + 1) return line.substr(second + 1);
    }
    return "";
}

// The tightest quota of `file` in the cgroup at `root` + `path` and every cgroup above it.
int tightestQuota(const std::string& root, std::string path, bool v1) {
    // A parent's quota also binds its children. "/a/b" is tried as "/a/b", "/a" and then the root
    // itself.
    int tightest = 0;
    for (;;) {
        const std::string folder = root + (path == "/" ? "" : path);
        const std::string quota =
            v1 ? firstLine(folder + "/cpu.cfs_quota_us") + " " + firstLine(folder + "/cpu.cfs_period_us")
               : firstLine(folder + "/cpu.max");
        const int cpus = processorsOfQuota(quota.c_str());
        if (cpus > 0 && (tightest == 0 || cpus < tightest)) tightest = cpus;
        if (path.empty() || path == "/") break;
        path = path.substr(0, path.find_last_of('/'));
        if (path.empty()) path = "/";
    }
    return tightest;
}

int quotaProcessors() {
    const std::string v2 = ownCgroup("");
    int v2Quota = 0, v1Quota = 0;
    if (!v2.empty()) {
        v2Quota = tightestQuota("/sys/fs/cgroup", v2, false);
        if (v2Quota == 0) v2Quota = tightestQuota("/sys/fs/cgroup/unified", v2, false);
    }
    if (const std::string v1 = ownCgroup("cpu"); !v1.empty()) {
        v1Quota = tightestQuota("/sys/fs/cgroup/cpu", v1, true);
        if (v1Quota == 0) v1Quota = tightestQuota("/sys/fs/cgroup/cpu,cpuacct", v1, true);
    }
    // The minimum needs both to be present; otherwise the maximum picks the one that is not 0.
    if (v2Quota > 0 && v1Quota > 0) return std::min(v2Quota, v1Quota);
    return std::max(v2Quota, v1Quota);
}

}  // namespace

int processorsOfQuota(const char* quotaText) {
    double quota = 0, period = 0;
    if (std::sscanf(quotaText, "%lf %lf", &quota, &period) != 2 || quota <= 0 || period <= 0) return 0;
    // Rounds up and never below 1: 50000 of 100000 is half a CPU and counts as 1.
    return std::max(1, static_cast<int>(std::ceil(quota / period)));
}

int availableProcessors() {
    int processors = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) processors = CPU_COUNT(&set);
    // The fallback when the mask could not be read; it may itself answer 0, hence the final floor
    // of 1.
    if (processors <= 0) processors = static_cast<int>(std::thread::hardware_concurrency());
    if (const int quota = quotaProcessors(); quota > 0) processors = std::min(processors, quota);
    return std::max(1, processors);
}

}  // namespace desktop
