#include "base/shell/JanelasDeAcompanhamento.h"

#include "base/config/Traducao.h"

namespace {

constexpr int kLargura = 480;
constexpr int kMargemDeCima = 20;
constexpr int kCascata = 26;

} // namespace

JanelasDeAcompanhamento::JanelasDeAcompanhamento(Ganchos ganchos)
    : m_ganchos(std::move(ganchos))
{}

JanelasDeAcompanhamento::~JanelasDeAcompanhamento() = default;

QPoint JanelasDeAcompanhamento::posicao(const QRect &areaVisivel, int abertos)
{
    // The area's right edge is x + width: QRect::right() is one pixel short of it.
    const int direita = areaVisivel.x() + areaVisivel.width();
    return {direita - kLargura - kCascata * abertos,
            areaVisivel.y() + kMargemDeCima + kCascata * abertos};
}

void JanelasDeAcompanhamento::abrir(const QString &pasta,
                                    const QString &nome,
                                    std::function<void()> aoFechar)
{
    if (const auto it = m_janelas.find(pasta); it != m_janelas.end()) {
        it->second->tornarChave();
        return;
    }
    std::unique_ptr<PainelDeAcompanhamento> painel = m_ganchos.criar(tr("Execução — %@", nome));
    if (!painel)
        return;
    if (m_ganchos.areaVisivel) {
        if (const std::optional<QRect> area = m_ganchos.areaVisivel())
            painel->moverPara(posicao(*area, quantos()));
    }
    PainelDeAcompanhamento &ref = *painel;
    m_janelas[pasta] = std::move(painel);
    if (aoFechar)
        m_aoFechar[pasta] = std::move(aoFechar);
    ref.trazerSemFoco();
}

void JanelasDeAcompanhamento::fechou(const QString &pasta)
{
    const auto it = m_janelas.find(pasta);
    if (it == m_janelas.end())
        return;
    m_janelas.erase(it);
    if (const auto acao = m_aoFechar.find(pasta); acao != m_aoFechar.end()) {
        const std::function<void()> executar = std::move(acao->second);
        m_aoFechar.erase(acao);
        if (executar)
            executar();
    }
}
