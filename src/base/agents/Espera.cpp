#include "base/agents/Espera.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace {

std::mutex g_mutexDaEspera;
std::shared_ptr<Espera::Relogio> g_relogioDaEspera;

std::shared_ptr<Espera::Relogio> relogioDeTeste()
{
    const std::lock_guard lock(g_mutexDaEspera);
    return g_relogioDaEspera;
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

void definirParaTeste(std::shared_ptr<Relogio> relogio)
{
    const std::lock_guard lock(g_mutexDaEspera);
    g_relogioDaEspera = std::move(relogio);
}

} // namespace Espera
