#include "base/core/Tecla.h"
#include "base/kanban/ModeloDoKanban.h"
#include "base/kanban/MudancaDoKanban.h"

namespace {

// Command, Option or Control: a shortcut of the window, never a board key.
bool comAtalhoDaJanela(const Tecla &tecla)
{
    return tecla.mods.command || tecla.mods.option || tecla.mods.control;
}

} // namespace

bool ModeloDoKanban::tratar(const Tecla &tecla, const JanelaDoKanban &janela)
{
    if (m_e.repasse)
        return tratarNoRepasse(tecla, janela);
    if (m_e.linhas)
        return tratarNasColunas(tecla);
    if (m_e.criandoTarefa) {
        if (tecla.retornoOuEnter() && !tecla.mods.shift) {
            confirmarCriacaoDeTarefa();
            return true;
        }
        if (tecla.eh(Tecla::esc)) {
            cancelarCriacaoDeTarefa();
            return true;
        }
        return false;
    }
    if (m_e.renomeando || m_e.criandoEm) {
        if (tecla.retornoOuEnter()) {
            if (m_e.renomeando)
                confirmarRenome();
            else
                confirmarCriacao();
            return true;
        }
        if (tecla.eh(Tecla::esc)) {
            const Mudanca mudanca(*this);
            cancelarRenome();
            cancelarCriacao();
            return true;
        }
        return false;
    }
    if (m_e.filtrando)
        return tratarNoFiltro(tecla);
    if (comAtalhoDaJanela(tecla))
        return false;
    if (tecla.eh(Tecla::tab)) {
        const Mudanca mudanca(*this);
        if (!m_e.lateralAberta)
            definirLateralAberta(true);
        m_e.focoNaLateral = !m_e.focoNaLateral;
        return true;
    }
    return m_e.focoNaLateral ? tratarNaLateral(tecla) : tratarNoQuadro(tecla, janela);
}

bool ModeloDoKanban::tratarNoRepasse(const Tecla &tecla, const JanelaDoKanban &janela)
{
    if (tecla.retornoOuEnter()) {
        if (tecla.mods.shift)
            return janela.quebrarLinha();
        confirmarRepasse();
        return true;
    }
    if (tecla.eh(Tecla::esc)) {
        cancelarRepasse();
        return true;
    }
    return false;
}

bool ModeloDoKanban::tratarNasColunas(const Tecla &tecla)
{
    if (m_e.escolhendoAgente)
        return tratarNaEscolhaDoAgente(tecla);
    if (tecla.retornoOuEnter()) {
        guardarColunas();
        return true;
    }
    if (tecla.eh(Tecla::esc)) {
        fecharColunas();
        return true;
    }
    if (tecla.mods.command && tecla.eh(Tecla::apagar)) {
        if (m_e.linhaEmFoco)
            tirarColuna(*m_e.linhaEmFoco);
        return true;
    }
    if (tecla.mods.option && (tecla.eh(Tecla::cima) || tecla.eh(Tecla::baixo))) {
        moverColuna(m_e.linhaEmFoco, tecla.eh(Tecla::cima) ? -1 : 1);
        return true;
    }
    if (!tecla.mods.command)
        return false;
    const QString letra = tecla.letraMinuscula();
    if (letra == QLatin1String("n")) {
        acrescentarColuna();
        return true;
    }
    static const QList<std::pair<QString, ColunaDoKanban::Tipo>> kTiposPorAlgarismo{
        {QStringLiteral("1"), ColunaDoKanban::Tipo::execucao},
        {QStringLiteral("2"), ColunaDoKanban::Tipo::referencia},
        {QStringLiteral("3"), ColunaDoKanban::Tipo::concluidas},
    };
    for (const auto &[algarismo, tipo] : kTiposPorAlgarismo) {
        if (letra == algarismo) {
            definirTipo(tipo, m_e.linhaEmFoco);
            return true;
        }
    }
    if (letra == QLatin1String("g")) {
        abrirAgente(m_e.linhaEmFoco);
        return true;
    }
    return false;
}

bool ModeloDoKanban::tratarNaEscolhaDoAgente(const Tecla &tecla)
{
    if (tecla.retornoOuEnter()) {
        const QStringList lista = agentesParaEscolher();
        if (m_e.agenteDestacado >= 0 && m_e.agenteDestacado < lista.size())
            escolherAgente(lista.at(m_e.agenteDestacado));
        return true;
    }
    if (tecla.eh(Tecla::esc)) {
        fecharAgente();
        return true;
    }
    if (tecla.eh(Tecla::baixo)) {
        const int ultimo = qMax(0, int(agentesParaEscolher().size()) - 1);
        definirAgenteDestacado(qMin(m_e.agenteDestacado + 1, ultimo));
        return true;
    }
    if (tecla.eh(Tecla::cima)) {
        definirAgenteDestacado(qMax(m_e.agenteDestacado - 1, 0));
        return true;
    }
    return false;
}

bool ModeloDoKanban::tratarNoFiltro(const Tecla &tecla)
{
    if (tecla.retornoOuEnter() || tecla.eh(Tecla::baixo)) {
        const Mudanca mudanca(*this);
        m_e.filtrando = false;
        m_e.focoNaLateral = true;
        return true;
    }
    if (tecla.eh(Tecla::esc)) {
        const Mudanca mudanca(*this);
        m_filtro.clear();
        montarLateral();
        m_e.filtrando = false;
        return true;
    }
    return false;
}

void ModeloDoKanban::abrirFiltro()
{
    const Mudanca mudanca(*this);
    if (!m_e.lateralAberta)
        definirLateralAberta(true);
    m_e.filtrando = true;
}

bool ModeloDoKanban::tratarNaLateral(const Tecla &tecla)
{
    if (tecla.retornoOuEnter()) {
        if (m_e.tarefaEmFoco)
            transformar(*m_e.tarefaEmFoco, m_e.colunaEmFoco, std::nullopt);
        return true;
    }
    if (tecla.eh(Tecla::esc)) {
        definirFocoNaLateral(false);
        return true;
    }
    const QString letra = tecla.letra;
    if (tecla.eh(Tecla::direita) || letra == QLatin1String("l")) {
        sairDaLateralParaOQuadro();
        return true;
    }
    if (tecla.eh(Tecla::esquerda) || letra == QLatin1String("h"))
        return true;
    if (tecla.eh(Tecla::baixo) || letra == QLatin1String("j")) {
        andarNaLateral(1);
        return true;
    }
    if (tecla.eh(Tecla::cima) || letra == QLatin1String("k")) {
        andarNaLateral(-1);
        return true;
    }
    if (letra == QLatin1String("o") || letra == QLatin1String("t")) {
        abrirCriacaoDeTarefa();
        return true;
    }
    if (letra == QLatin1String("s")) {
        alternarLateral();
        return true;
    }
    if (letra == QLatin1String("/")) {
        abrirFiltro();
        return true;
    }
    return false;
}

bool ModeloDoKanban::tratarNoQuadro(const Tecla &tecla, const JanelaDoKanban &janela)
{
    if (tecla.retornoOuEnter()) {
        if (m_e.cartaoEmFoco)
            abrir(*m_e.cartaoEmFoco);
        return true;
    }
    if (tecla.eh(Tecla::esc)) {
        janela.fechar();
        return true;
    }
    const bool shift = tecla.mods.shift;
    const auto seta = [&](int codigo, auto andar, auto mover) {
        if (!tecla.eh(codigo))
            return false;
        shift ? mover() : andar();
        return true;
    };
    if (seta(
            Tecla::esquerda, [&] { andarEntreColunas(-1); }, [&] { moverEntreColunas(-1); })
        || seta(
            Tecla::direita, [&] { andarEntreColunas(1); }, [&] { moverEntreColunas(1); })
        || seta(
            Tecla::baixo, [&] { andarNaColuna(1); }, [&] { moverNaColuna(1); })
        || seta(
            Tecla::cima, [&] { andarNaColuna(-1); }, [&] { moverNaColuna(-1); }))
        return true;

    // Keys read by their characters; every one but the second "g" ends a pending "g".
    const QString letra = tecla.letra;
    if (letra == QLatin1String("g")) {
        const QDateTime agora = m_ambiente->relogio();
        if (m_primeiroG && m_primeiroG->msecsTo(agora) < kEsperaDoSegundoGMs) {
            m_primeiroG.reset();
            const QList<Kanban::Cartao> cartoes = cartoesEmFoco();
            if (!cartoes.isEmpty())
                focar(cartoes.first().id, m_e.colunaEmFoco);
        } else {
            m_primeiroG = agora;
        }
        return true;
    }
    const std::optional<QDateTime> gAntes = std::exchange(m_primeiroG, std::nullopt);
    const std::optional<QString> foco = m_e.cartaoEmFoco;
    const QList<std::pair<QString, std::function<void()>>> acoes{
        {QStringLiteral("e"),
         [&] {
             if (foco)
                 abrir(*foco);
         }},
        {QStringLiteral("h"), [&] { andarEntreColunas(-1); }},
        {QStringLiteral("l"), [&] { andarEntreColunas(1); }},
        {QStringLiteral("j"), [&] { andarNaColuna(1); }},
        {QStringLiteral("k"), [&] { andarNaColuna(-1); }},
        {QStringLiteral("H"), [&] { moverEntreColunas(-1); }},
        {QStringLiteral("L"), [&] { moverEntreColunas(1); }},
        {QStringLiteral("J"), [&] { moverNaColuna(1); }},
        {QStringLiteral("K"), [&] { moverNaColuna(-1); }},
        {QStringLiteral("G"),
         [&] {
             const QList<Kanban::Cartao> cartoes = cartoesEmFoco();
             if (!cartoes.isEmpty())
                 focar(cartoes.last().id, m_e.colunaEmFoco);
         }},
        {QStringLiteral("o"), [&] { abrirCriacao(std::nullopt); }},
        {QStringLiteral("t"), [&] { abrirCriacaoDeTarefa(); }},
        {QStringLiteral("c"), [&] { abrirColunas(); }},
        {QStringLiteral("i"),
         [&] {
             if (foco)
                 abrirRenome(*foco);
         }},
        {QStringLiteral("x"),
         [&] {
             if (foco)
                 alternarArquivamento(*foco);
         }},
        {QStringLiteral("s"), [&] { alternarLateral(); }},
        {QStringLiteral("/"), [&] { abrirFiltro(); }},
    };
    for (const auto &[chave, acao] : acoes) {
        if (letra == chave) {
            acao();
            return true;
        }
    }
    // A key the board does not know leaves the pending "g" alone.
    m_primeiroG = gAntes;
    return false;
}
