#pragma once
// How many processors this process may run on: those of its CPU affinity mask
// (sched_getaffinity, which taskset, cpusets and container runtimes narrow), and no
// more than its cgroup's CPU quota allows (cpu.max of cgroup v2, cpu.cfs_quota_us of
// v1; a quota of 2.5 CPUs counts as 3). At least 1.
namespace desktop {

int availableProcessors();

// The whole CPUs that a quota text "QUOTA PERIOD" (microseconds, as cpu.max holds it)
// grants, rounded up; 0 for no quota ("max 100000", "-1 100000", or no quota at all).
int processorsOfQuota(const char* quotaText);

}  // namespace desktop
