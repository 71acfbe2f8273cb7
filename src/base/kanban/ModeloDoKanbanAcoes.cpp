// Actions on single cards and on the tasks of the sidebar.
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/kanban/ModeloDoKanban.h"
#include "base/kanban/MudancaDoKanban.h"
#include "base/tasks/CaixaDeTarefas.h"

void ModeloDoKanban::moverEntreColunas(int passo)
{
    if (!m_e.cartaoEmFoco) {
        m_ambiente->bipe();
        return;
    }
    const int alvo = m_e.colunaEmFoco + passo;
    if (alvo < 0 || alvo >= m_e.colunas.size()) {
        m_ambiente->bipe();
        return;
    }
    mover(*m_e.cartaoEmFoco, alvo, std::nullopt);
}

void ModeloDoKanban::moverNaColuna(int passo)
{
    const bool naColunaDeConcluidas
        = m_e.colunaEmFoco >= 0 && m_e.colunaEmFoco < m_e.colunas.size()
          && m_e.colunas[m_e.colunaEmFoco].tipo == ColunaDoKanban::Tipo::concluidas;
    const std::optional<int> i = indiceEmFoco();
    const QList<Kanban::Cartao> cartoes = cartoesEmFoco();
    if (naColunaDeConcluidas || !i || *i + passo < 0 || *i + passo >= cartoes.size()) {
        m_ambiente->bipe();
        return;
    }
    std::optional<QString> antesDe;
    if (passo < 0)
        antesDe = cartoes[*i - 1].id;
    else if (*i + 2 < cartoes.size())
        antesDe = cartoes[*i + 2].id;
    mover(*m_e.cartaoEmFoco, m_e.colunaEmFoco, antesDe);
}

void ModeloDoKanban::alternarArquivamento(const QString &chave)
{
    const std::optional<Kanban::Cartao> cartao = cartaoNoQuadro(chave);
    if (!cartao || m_repassando.contains(chave))
        return;
    if (cartao->arquivada) {
        mover(chave, entrada(), std::nullopt);
        return;
    }
    const std::optional<int> destino = arquivo();
    if (!destino) {
        const Mudanca mudanca(*this);
        avisarFalha(traduzido(QStringLiteral("Este quadro não tem coluna de concluídas.")));
        return;
    }
    mover(chave, *destino, std::nullopt);
}

void ModeloDoKanban::abrir(const QString &chave)
{
    const std::optional<Kanban::Cartao> cartao = cartaoNoQuadro(chave);
    if (cartao && cartao->situacao == Kanban::Situacao::enviando)
        return;
    m_ligacoes->abrir(chave);
}

void ModeloDoKanban::abrirRenome(const QString &chave)
{
    const std::optional<Kanban::Cartao> cartao = cartaoNoQuadro(chave);
    if (!cartao || cartao->situacao == Kanban::Situacao::enviando || m_repassando.contains(chave))
        return;
    const Mudanca mudanca(*this);
    m_e.criandoEm.reset();
    m_textoDoTitulo = cartao->titulo;
    m_e.renomeando = chave;
}

void ModeloDoKanban::confirmarRenome()
{
    if (!m_e.renomeando)
        return;
    const Mudanca mudanca(*this);
    const QString chave = *m_e.renomeando;
    const QString titulo = m_textoDoTitulo.trimmed();
    m_e.renomeando.reset();
    // A hand-off that started meanwhile carries the title it began with.
    if (titulo.isEmpty() || m_repassando.contains(chave))
        return;
    for (Kanban::Cartao &real : m_reais) {
        if (real.id == chave)
            real.titulo = titulo;
    }
    montar();
    m_ambiente->adiar(
        [ligacoes = m_ligacoes, chave, titulo] { ligacoes->renomear(chave, titulo); });
}

void ModeloDoKanban::cancelarRenome()
{
    const Mudanca mudanca(*this);
    m_e.renomeando.reset();
}

void ModeloDoKanban::abrirCriacao(std::optional<int> coluna)
{
    if (m_e.colunas.isEmpty()) {
        m_ambiente->bipe();
        return;
    }
    const Mudanca mudanca(*this);
    int indice = coluna.value_or(m_e.colunaEmFoco);
    if (indice < 0 || indice >= m_e.colunas.size()
        || m_e.colunas[indice].tipo == ColunaDoKanban::Tipo::concluidas)
        indice = entrada();
    m_e.criandoEm = indice;
    m_textoNovo.clear();
    m_e.renomeando.reset();
    m_e.focoNaLateral = false;
}

void ModeloDoKanban::confirmarCriacao()
{
    if (!m_e.criandoEm)
        return;
    const Mudanca mudanca(*this);
    const int coluna = *m_e.criandoEm;
    const QString texto = m_textoNovo.trimmed();
    // The field stays open with what was typed while the new card could have no place.
    if (!texto.isEmpty()) {
        if (const std::optional<QString> aviso = recusaDosLugares()) {
            m_e.aviso = aviso;
            return;
        }
    }
    m_e.criandoEm.reset();
    if (texto.isEmpty() || coluna >= m_e.colunas.size())
        return;
    criar(std::nullopt, texto, coluna, std::nullopt);
    m_textoNovo.clear();
    montar();
}

void ModeloDoKanban::cancelarCriacao()
{
    const Mudanca mudanca(*this);
    m_e.criandoEm.reset();
}

QString ModeloDoKanban::criar(const std::optional<QString> &titulo,
                              const QString &texto,
                              int coluna,
                              const std::optional<QString> &antesDe)
{
    const Mudanca mudanca(*this);
    // No thread is made whose card could have no place.
    if (const std::optional<QString> aviso = recusaDosLugares()) {
        m_e.aviso = aviso;
        return QString();
    }
    const Kanban::Destino destino = Kanban::destino(QString(), coluna, antesDe, m_e.colunas);
    const Kanban::Coluna &alvo = m_e.colunas[coluna];

    QString projetoDaNova = m_projeto;
    LugaresDoKanban::Lugar lugar{destino.coluna, destino.posicao, std::nullopt, std::nullopt};
    std::optional<QString> agenteDoCartao;
    QString enviado = texto;
    bool manual = false;
    if (alvo.tipo == ColunaDoKanban::Tipo::referencia) {
        manual = true;
    } else if (!alvo.agente || *alvo.agente == m_projeto) {
        // the board's own project
    } else if (alvo.agente->startsWith(QLatin1Char('@'))) {
        lugar.agente = alvo.agente;
        agenteDoCartao = alvo.agente;
        enviado = *alvo.agente + QLatin1Char(' ') + texto;
    } else {
        projetoDaNova = *alvo.agente;
        lugar.quadro = m_projeto;
        agenteDoCartao = alvo.agente;
    }

    const QString chave = m_ligacoes->novaChave(projetoDaNova);
    guardarProvisorio(chave, titulo.value_or(texto), lugar, agenteDoCartao);

    m_ambiente->adiar([ligacoes = m_ligacoes, projetoDaNova, chave, titulo, enviado, manual] {
        ligacoes->despachar(projetoDaNova, chave, titulo, enviado, manual);
    });
    m_e.cartaoEmFoco = chave;
    m_e.colunaEmFoco = coluna;
    m_e.aviso.reset();
    return chave;
}

void ModeloDoKanban::abrirCriacaoDeTarefa()
{
    const Mudanca mudanca(*this);
    definirLateralAberta(true);
    m_e.focoNaLateral = true;
    m_e.renomeando.reset();
    m_e.criandoEm.reset();
    m_e.filtrando = false;
    m_textoDaTarefa.clear();
    m_e.criandoTarefa = true;
}

void ModeloDoKanban::confirmarCriacaoDeTarefa()
{
    const Mudanca mudanca(*this);
    const QString texto = m_textoDaTarefa.trimmed();
    if (texto.isEmpty()) {
        m_e.criandoTarefa = false;
        return;
    }
    std::optional<QString> depoisDe;
    for (const Tarefa &t : tarefasDaLateral()) {
        if (m_e.tarefaEmFoco == t.id)
            depoisDe = t.id;
    }
    const std::optional<Tarefa> nova
        = CaixaDeTarefas::acrescentar(texto, m_projeto, Tarefa::Tipo::tarefa, depoisDe);
    // Nothing was written: the typed line stays in the field.
    if (!nova) {
        avisarFalha(CaixaDeTarefas::avisoDeFalha());
        return;
    }
    CaixaDeTarefas::avisarMudaramDeFora();
    Log::write(
        QStringLiteral("kanban: tarefa %1 criada na lateral de %2").arg(nova->id, m_projeto));
    m_textoDaTarefa.clear();
    ++m_e.tarefasCriadas;
    montarLateral();
    m_e.tarefaEmFoco = nova->id;
    m_e.aviso = ::tr(QStringLiteral("Tarefa criada: %@"), nova->titulo);
}

void ModeloDoKanban::cancelarCriacaoDeTarefa()
{
    const Mudanca mudanca(*this);
    m_e.criandoTarefa = false;
}

bool ModeloDoKanban::transformar(const QString &tarefa,
                                 int coluna,
                                 const std::optional<QString> &antesDe)
{
    if (coluna < 0 || coluna >= m_e.colunas.size())
        return false;
    std::optional<Tarefa> achada;
    for (const Tarefa &t : CaixaDeTarefas::abertas(m_projeto)) {
        if (t.id == tarefa) {
            achada = t;
            break;
        }
    }
    // A completed row stays completed: dropping it on a done column would reopen it.
    if (!achada || achada->ehCabecalho() || achada->concluida())
        return false;
    const Mudanca mudanca(*this);
    const Kanban::Coluna &alvo = m_e.colunas[coluna];
    const QString nomeDaColuna = alvo.nome;
    if (alvo.tipo == ColunaDoKanban::Tipo::concluidas) {
        if (!CaixaDeTarefas::alternarConclusao(tarefa, m_projeto).gravada) {
            avisarFalha(CaixaDeTarefas::avisoDeFalha());
            return false;
        }
        m_e.aviso = ::tr(QStringLiteral("“%@” concluída, sem thread."), achada->titulo);
        montarLateral();
        Log::write(
            QStringLiteral("kanban: “%1” concluída em %2").arg(achada->titulo, nomeDaColuna));
        return true;
    }
    const QString pedido
        = achada->pedidoDeThread(m_projeto, alvo.tipo != ColunaDoKanban::Tipo::referencia);
    const QString chave = criar(achada->titulo, pedido, coluna, antesDe);
    if (chave.isEmpty())
        return false;
    CaixaDeTarefas::ligarAThread(tarefa, m_projeto, chave);
    Log::write(QStringLiteral("kanban: “%1” virou a thread %2 em %3")
                   .arg(achada->titulo, chave, nomeDaColuna));
    montar();
    montarLateral();
    return true;
}
