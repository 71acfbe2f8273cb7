#include "platform/TerminationSignals.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {

int g_pipeDeTermino[2] = {-1, -1};

void aoSinalDeTermino(int sig)
{
    const unsigned char byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_pipeDeTermino[1], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> aoSinalDeTermino, QObject *parent)
    : QObject(parent)
    , m_onSignal(std::move(aoSinalDeTermino))
{
    if (g_pipeDeTermino[0] < 0 && pipe2(g_pipeDeTermino, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipeDeTermino[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(g_pipeDeTermino[0], &byte, 1) == 1) {
            if (m_onSignal)
                m_onSignal(byte);
        }
    });
    struct sigaction action{};
    action.sa_handler = ::aoSinalDeTermino;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}
