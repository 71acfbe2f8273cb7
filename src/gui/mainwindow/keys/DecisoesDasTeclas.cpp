#include "gui/mainwindow/keys/DecisoesDasTeclas.h"

#include <algorithm>

#include <QKeyEvent>

namespace {

// Presses whose delivery is awaited; older ones were taken elsewhere and never came.
constexpr std::size_t kDecididasGuardadas = 32;

} // namespace

DecisoesDasTeclas::Pressao DecisoesDasTeclas::Pressao::de(const QKeyEvent &evento)
{
    return {evento.key(), evento.modifiers(), evento.text()};
}

std::optional<bool> DecisoesDasTeclas::repetida(const QKeyEvent &override) const
{
    if (override.spontaneous() || !m_reentrega)
        return std::nullopt;
    const Pressao p = Pressao::de(override);
    if (!(p == *m_reentrega))
        return std::nullopt;
    const auto it = std::find_if(
        m_decididas.begin(), m_decididas.end(), [&](const Decidida &d) { return d.pressao == p; });
    // Offered before but not to this window's dispatcher: nothing of ours to repeat.
    return it == m_decididas.end() ? false : it->consumida;
}

void DecisoesDasTeclas::decidiu(const Pressao &p, bool consumida)
{
    m_decididas.push_back({p, consumida});
    while (m_decididas.size() > kDecididasGuardadas)
        m_decididas.pop_front();
}

void DecisoesDasTeclas::atalhoTomou()
{
    if (!m_decididas.empty() && !m_decididas.back().consumida)
        m_decididas.pop_back();
}

std::optional<bool> DecisoesDasTeclas::chegou(const QKeyEvent &press)
{
    const Pressao p = Pressao::de(press);
    if (m_reentrega && *m_reentrega == p)
        m_reentrega.reset();
    const auto it = std::find_if(
        m_decididas.begin(), m_decididas.end(), [&](const Decidida &d) { return d.pressao == p; });
    if (it == m_decididas.end())
        return std::nullopt;
    const bool consumida = it->consumida;
    // Presses arrive in the order they were offered: the ones before never came.
    m_decididas.erase(m_decididas.begin(), it + 1);
    return consumida;
}

void DecisoesDasTeclas::esquecer()
{
    m_decididas.clear();
    m_reentrega.reset();
}
