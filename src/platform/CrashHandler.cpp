#include "platform/CrashHandler.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <typeinfo>
#include <unistd.h>

namespace Platform::Crash {
namespace {

constexpr int kCapture = Report::maxFrames + 4;

Reporter g_reporter = nullptr;
std::atomic<bool> g_reported{false};
int g_pipe[2] = {-1, -1};
char g_symbols[16384];
char g_altStack[64 * 1024];

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "SIGNAL";
    }
}

// "binary(symbol+0x1c) [0x4005d4]" -> "symbol+0x1c"; without a symbol, "binary[0x4005d4]".
// Works in place on the line; no allocation.
char *shortFrame(char *line)
{
    char *open = std::strchr(line, '(');
    char *close = open ? std::strchr(open, ')') : nullptr;
    if (open && close && close > open + 1 && open[1] != '+') {
        *close = '\0';
        return open + 1;
    }
    if (char *slash = std::strrchr(line, '/'))
        line = slash + 1;
    if (open)
        std::memmove(open, close ? close + 1 : open, std::strlen(close ? close + 1 : open) + 1);
    for (char *p = line; *p; ++p) {
        if (*p == ' ')
            std::memmove(p, p + 1, std::strlen(p + 1) + 1);
    }
    return line;
}

// Fills the report's frames from this thread's stack, skipping `skip` innermost frames.
// backtrace_symbols_fd does not allocate, so the symbols go through a pipe made at install.
void collectFrames(Report &report, int skip)
{
    void *addresses[kCapture + 4];
    const int total = backtrace(addresses, kCapture + 4);
    const int first = skip < total ? skip : total;
    int count = total - first;
    if (count > Report::maxFrames)
        count = Report::maxFrames;
    if (count <= 0 || g_pipe[1] < 0)
        return;
    backtrace_symbols_fd(addresses + first, count, g_pipe[1]);
    ssize_t got = 0;
    for (;;) {
        const ssize_t n = read(g_pipe[0], g_symbols + got, sizeof g_symbols - 1 - size_t(got));
        if (n <= 0)
            break;
        got += n;
        if (size_t(got) >= sizeof g_symbols - 1)
            break;
    }
    g_symbols[got] = '\0';
    char *cursor = g_symbols;
    while (report.frameCount < count && *cursor) {
        char *end = std::strchr(cursor, '\n');
        if (end)
            *end = '\0';
        report.frames[report.frameCount++] = shortFrame(cursor);
        if (!end)
            break;
        cursor = end + 1;
    }
}

void onSignal(int sig)
{
    if (!g_reported.exchange(true) && g_reporter) {
        Report report;
        report.name = signalName(sig);
        collectFrames(report, 2); // this handler and the kernel's trampoline
        g_reporter(report);
    }
    // SA_RESETHAND put the default action back: end the process as the signal would have.
    raise(sig);
}

void onTerminate()
{
    if (!g_reported.exchange(true) && g_reporter) {
        static std::string name;
        static std::string reason;
        bool hasReason = false;
        if (std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception &e) {
                int status = 0;
                char *demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
                name = status == 0 && demangled ? demangled : typeid(e).name();
                std::free(demangled);
                reason = e.what();
                hasReason = !reason.empty();
            } catch (...) {
                const std::type_info *type = abi::__cxa_current_exception_type();
                int status = 0;
                char *demangled = type ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status)
                                       : nullptr;
                name = demangled ? demangled : (type ? type->name() : "exceção desconhecida");
                std::free(demangled);
            }
        } else {
            name = "std::terminate";
        }
        Report report;
        report.name = name.c_str();
        report.reason = hasReason ? reason.c_str() : nullptr;
        collectFrames(report, 2); // collectFrames and this handler
        g_reporter(report);
    }
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

} // namespace

void install(Reporter reporter)
{
    g_reporter = reporter;
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_pipe[0] = g_pipe[1] = -1;
    // The first backtrace() loads the unwinder, which allocates: do it now, not in a handler.
    void *warm[2];
    backtrace(warm, 2);

    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (const int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        sigaction(sig, &action, nullptr);

    std::set_terminate(onTerminate);
}

} // namespace Platform::Crash
