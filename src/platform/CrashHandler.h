#pragma once

namespace Platform::Crash {

// What the process was dying of. The strings live in static storage owned by the
// handler; `frames` holds at most `maxFrames` entries.
struct Report
{
    static constexpr int maxFrames = 8;
    const char *name = nullptr;
    const char *reason = nullptr; // null when there is none
    const char *frames[maxFrames] = {};
    int frameCount = 0;
};

// Called once, on the dying thread, possibly inside a signal handler: it may use
// async-signal-safe calls only (write(2), no allocation, no locks).
using Reporter = void (*)(const Report &);

// Installs std::set_terminate and handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and
// SIGABRT. After reporting, the process ends the way it would have without us.
void install(Reporter reporter);

} // namespace Platform::Crash
