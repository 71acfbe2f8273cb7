// Card moves and the hand-off of a thread to another agent.
#include <QPointer>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/kanban/ModeloDoKanban.h"
#include "base/kanban/MudancaDoKanban.h"

namespace {

// What the receiving agent reads first. Agents read Portuguese whatever the interface says.
QString textoParaOAgenteQueRecebe(const Kanban::Cartao &antigo,
                                  const QString &origem,
                                  const std::optional<QString> &instrucoes,
                                  const QString &resumo,
                                  const std::optional<QString> &mencao)
{
    QStringList blocos;
    if (instrucoes && !instrucoes->isEmpty())
        blocos.append(QStringLiteral("Instruções para esta thread:\n") + *instrucoes);
    blocos.append(QStringLiteral("Esta thread veio do projeto ") + origem + QStringLiteral(" (")
                  + antigo.id + QStringLiteral("): “") + antigo.titulo
                  + QStringLiteral("”. Ela foi arquivada lá e continua aqui."));
    blocos.append(QStringLiteral("Resumo do que aconteceu nela:\n\n") + resumo);
    QString texto = blocos.join(QStringLiteral("\n\n"));
    if (mencao)
        texto = *mencao + QStringLiteral("\n\n") + texto;
    return texto;
}

} // namespace

void ModeloDoKanban::mover(const QString &chave, int coluna, const std::optional<QString> &antesDe)
{
    if (coluna < 0 || coluna >= m_e.colunas.size())
        return;
    const std::optional<Kanban::Cartao> cartao = cartaoNoQuadro(chave);
    // A card whose thread is still being started, or being handed over, stays where it is.
    if (!cartao || cartao->situacao == Kanban::Situacao::enviando || m_repassando.contains(chave))
        return;
    const Mudanca mudanca(*this);
    // Every move ends in the places file: none begins, nor a hand-off or an archiving, while
    // that file may not be written.
    if (const std::optional<QString> aviso = recusaDosLugares()) {
        m_e.aviso = aviso;
        return;
    }
    if (const auto agente = agenteDoRepasse(*cartao, coluna)) {
        if (m_ligacoes->pedeInformacoes(*agente)) {
            m_textoDoRepasse.clear();
            m_e.avisoDoRepasse.reset();
            m_e.repasse = RepasseDoKanban{*cartao, *agente, coluna, antesDe};
        } else {
            repassar(*cartao, *agente, coluna, antesDe, std::nullopt);
        }
        return;
    }

    const Kanban::Destino destino = Kanban::destino(chave, coluna, antesDe, m_e.colunas);
    LugaresDoKanban::Mapa lugares = LugaresDoKanban::todos();
    LugaresDoKanban::Lugar &lugar = lugares[chave];
    lugar.coluna = destino.coluna;
    lugar.posicao = destino.posicao;
    // A place the file did not take is not shown: the card stays where it was.
    if (const std::optional<LugaresDoKanban::Recusa> recusa = LugaresDoKanban::salvar(lugares)) {
        avisarFalha(recusa->aviso());
        montar();
        return;
    }

    const bool paraConcluidas = m_e.colunas[coluna].tipo == ColunaDoKanban::Tipo::concluidas;
    if (paraConcluidas != cartao->arquivada) {
        for (Kanban::Cartao &real : m_reais) {
            if (real.id == chave) {
                real.arquivada = paraConcluidas;
                real.situacao
                    = paraConcluidas ? Kanban::Situacao::arquivada : Kanban::Situacao::concluida;
            }
        }
        m_ambiente->adiar([ligacoes = m_ligacoes, chave, paraConcluidas] {
            ligacoes->arquivar(chave, paraConcluidas);
        });
    }

    m_e.cartaoEmFoco = chave;
    m_e.aviso.reset();
    montar();
    Log::write(QStringLiteral("kanban: %1 — %2 em %3").arg(m_projeto, chave, destino.coluna));
}

std::optional<QString> ModeloDoKanban::agenteDoRepasse(const Kanban::Cartao &cartao,
                                                       int coluna) const
{
    const Kanban::Coluna &alvo = m_e.colunas[coluna];
    if (alvo.tipo != ColunaDoKanban::Tipo::execucao || !alvo.agente)
        return std::nullopt;
    const QString dono = cartao.agente.value_or(m_projeto);
    if (*alvo.agente == dono)
        return std::nullopt;
    return alvo.agente;
}

void ModeloDoKanban::repassar(const Kanban::Cartao &cartao,
                              const QString &agente,
                              int coluna,
                              const std::optional<QString> &antesDe,
                              const std::optional<QString> &instrucoes)
{
    // The board may have lost that column while the prompt was open.
    if (coluna < 0 || coluna >= m_e.colunas.size())
        return;
    const Mudanca mudanca(*this);
    if (const std::optional<QString> aviso = recusaDosLugares()) {
        m_e.aviso = aviso;
        return;
    }
    const Kanban::Destino destino = Kanban::destino(QString(), coluna, antesDe, m_e.colunas);
    const bool paraFuncao = agente.startsWith(QLatin1Char('@'));
    const QString projetoDaNova = paraFuncao ? m_projeto : agente;
    const QString nova = m_ligacoes->novaChave(projetoDaNova);

    guardarProvisorio(nova,
                      cartao.titulo,
                      LugaresDoKanban::Lugar{destino.coluna,
                                             destino.posicao,
                                             paraFuncao ? std::nullopt : std::optional(m_projeto),
                                             paraFuncao ? std::optional(agente) : std::nullopt},
                      agente);

    m_e.cartaoEmFoco = nova;
    m_e.colunaEmFoco = coluna;
    m_e.aviso.reset();
    montar();
    Log::write(
        QStringLiteral("kanban: repassando %1 para %2 como %3").arg(cartao.id, agente, nova));

    // Until the summary comes back the old card must not move again: a second drop would
    // hand the same thread over twice.
    m_repassando.insert(cartao.id);
    const QPointer<ModeloDoKanban> eu(this);
    const QString origem = cartao.agente.value_or(m_projeto);
    const std::optional<QString> mencao = paraFuncao ? std::optional(agente) : std::nullopt;
    m_ligacoes->resumir(
        cartao.id,
        [eu, ligacoes = m_ligacoes, cartao, origem, instrucoes, mencao, projetoDaNova, nova](
            const QString &resumo) {
            const QString texto
                = textoParaOAgenteQueRecebe(cartao, origem, instrucoes, resumo, mencao);
            ligacoes->despachar(projetoDaNova, nova, cartao.titulo, texto, false);
            ligacoes->arquivar(cartao.id, true);
            if (!eu)
                return;
            eu->m_repassando.remove(cartao.id);
            eu->recarregar();
        });
}

void ModeloDoKanban::confirmarRepasse()
{
    if (!m_e.repasse)
        return;
    const Mudanca mudanca(*this);
    const QString instrucoes = m_textoDoRepasse.trimmed();
    if (instrucoes.isEmpty()) {
        m_e.avisoDoRepasse
            = traduzido(QStringLiteral("O agente pede esta informação para receber a thread."));
        return;
    }
    // The prompt stays open with what was typed, and says why.
    if (const std::optional<QString> aviso = recusaDosLugares()) {
        m_e.avisoDoRepasse = aviso;
        return;
    }
    const RepasseDoKanban repasse = *m_e.repasse;
    m_e.repasse.reset();
    repassar(repasse.cartao, repasse.agente, repasse.coluna, repasse.antesDe, instrucoes);
}

void ModeloDoKanban::cancelarRepasse()
{
    const Mudanca mudanca(*this);
    m_e.repasse.reset();
}
