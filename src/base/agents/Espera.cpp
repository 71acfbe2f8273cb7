#include "base/agents/Espera.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace {

std::mutex g_mutex;
std::optional<Espera::Relogio> g_relogio;

std::optional<Espera::Relogio> relogioDeTeste()
{
    const std::lock_guard lock(g_mutex);
    return g_relogio;
}

} // namespace

namespace Espera {

qint64 agoraMs()
{
    if (const auto fake = relogioDeTeste())
        return fake->agora();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void dormir(int ms)
{
    if (const auto fake = relogioDeTeste()) {
        fake->dormir(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void definirParaTeste(std::optional<Relogio> relogio)
{
    const std::lock_guard lock(g_mutex);
    g_relogio = std::move(relogio);
}

} // namespace Espera
