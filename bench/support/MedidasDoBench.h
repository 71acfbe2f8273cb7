#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

#include <QFile>

// What every benchmark reports beside its figures.

// CPU time of the calling thread: unlike the wall clock, it does not grow with the load of a
// shared machine.
inline qint64 cpuDaThreadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The machine's load over the last minute, beside every figure.
inline double cargaDaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toDouble();
}

inline double quantil(std::vector<double> v, double f)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(f * double(v.size())))];
}
