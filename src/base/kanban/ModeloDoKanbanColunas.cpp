// Editing the board's columns and storing them in the project's metadata file.
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Dobra.h"
#include "base/history/Texto.h"
#include "base/kanban/ModeloDoKanban.h"
#include "base/kanban/MudancaDoKanban.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"

namespace {

// The first rule the lines break, in the order the editor reports them.
std::optional<QString> falhaDasLinhas(const QList<LinhaDeColuna> &linhas, const QStringList &nomes)
{
    if (nomes.contains(QString()))
        return QStringLiteral("Toda coluna precisa de um nome.");
    if (Kanban::limpas(nomes).size() != nomes.size())
        return QStringLiteral("Duas colunas não podem ter o mesmo nome.");
    if (linhas.size() < 2)
        return QStringLiteral("O quadro precisa de pelo menos duas colunas.");
    if (std::none_of(linhas.begin(), linhas.end(), [](const LinhaDeColuna &l) {
            return l.tipo == ColunaDoKanban::Tipo::execucao;
        }))
        return QStringLiteral("O quadro precisa de pelo menos uma coluna de execução.");
    return std::nullopt;
}

} // namespace

LinhaDeColuna *ModeloDoKanban::linha(const QUuid &id)
{
    if (!m_e.linhas)
        return nullptr;
    for (LinhaDeColuna &l : *m_e.linhas) {
        if (l.id == id)
            return &l;
    }
    return nullptr;
}

void ModeloDoKanban::abrirColunas()
{
    const Mudanca mudanca(*this);
    QList<LinhaDeColuna> linhas;
    for (const Kanban::Coluna &c : std::as_const(m_e.colunas))
        linhas.append(LinhaDeColuna{QUuid::createUuid(), c.nome, c.nome, c.tipo, c.agente});
    m_e.linhaEmFoco = linhas.isEmpty() ? std::nullopt : std::optional(linhas.first().id);
    m_e.linhas = linhas;
    m_e.avisoDasColunas.reset();
    m_e.escolhendoAgente.reset();
}

void ModeloDoKanban::fecharColunas()
{
    const Mudanca mudanca(*this);
    m_e.linhas.reset();
    m_e.escolhendoAgente.reset();
}

void ModeloDoKanban::acrescentarColuna()
{
    if (!m_e.linhas)
        return;
    const Mudanca mudanca(*this);
    QList<LinhaDeColuna> &linhas = *m_e.linhas;
    const LinhaDeColuna nova{
        QUuid::createUuid(), std::nullopt, QString(), ColunaDoKanban::Tipo::execucao, std::nullopt};
    qsizetype onde = linhas.size();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (m_e.linhaEmFoco == linhas[i].id)
            onde = i + 1;
    }
    linhas.insert(onde, nova);
    m_e.linhaEmFoco = nova.id;
}

void ModeloDoKanban::tirarColuna(const QUuid &id)
{
    if (!m_e.linhas)
        return;
    QList<LinhaDeColuna> &linhas = *m_e.linhas;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].id != id)
            continue;
        const Mudanca mudanca(*this);
        linhas.removeAt(i);
        if (!linhas.isEmpty())
            m_e.linhaEmFoco = linhas[qMin(i, linhas.size() - 1)].id;
        return;
    }
}

void ModeloDoKanban::definirTipo(ColunaDoKanban::Tipo tipo, const std::optional<QUuid> &da)
{
    LinhaDeColuna *l = da ? linha(*da) : nullptr;
    if (!l)
        return;
    const Mudanca mudanca(*this);
    l->tipo = tipo;
    if (tipo != ColunaDoKanban::Tipo::execucao)
        l->agente.reset();
}

void ModeloDoKanban::definirNome(const QString &nome, const QUuid &da)
{
    if (LinhaDeColuna *l = linha(da)) {
        const Mudanca mudanca(*this);
        l->nome = nome;
    }
}

void ModeloDoKanban::moverColuna(const std::optional<QUuid> &id, int passo)
{
    if (!m_e.linhas || !id)
        return;
    QList<LinhaDeColuna> &linhas = *m_e.linhas;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].id != *id)
            continue;
        const qsizetype outra = i + passo;
        if (outra < 0 || outra >= linhas.size())
            return;
        const Mudanca mudanca(*this);
        linhas.swapItemsAt(i, outra);
        return;
    }
}

void ModeloDoKanban::focarLinha(const QUuid &id)
{
    const Mudanca mudanca(*this);
    m_e.linhaEmFoco = id;
}

void ModeloDoKanban::abrirAgente(const std::optional<QUuid> &da)
{
    const LinhaDeColuna *l = da ? linha(*da) : nullptr;
    if (!l || l->tipo != ColunaDoKanban::Tipo::execucao)
        return;
    const Mudanca mudanca(*this);
    m_projetosParaAgente = EventosDosProjetos::projetosParaEscolher();
    m_projetosParaAgente.removeAll(m_projeto);
    m_agentesComFuncao = m_ligacoes->agentes();
    m_e.buscaDoAgente.clear();
    m_e.agenteDestacado = 0;
    m_e.linhaEmFoco = *da;
    m_e.escolhendoAgente = *da;
}

void ModeloDoKanban::fecharAgente()
{
    const Mudanca mudanca(*this);
    m_e.escolhendoAgente.reset();
}

void ModeloDoKanban::definirBuscaDoAgente(const QString &busca)
{
    const Mudanca mudanca(*this);
    m_e.buscaDoAgente = busca;
}

void ModeloDoKanban::definirAgenteDestacado(int indice)
{
    const Mudanca mudanca(*this);
    m_e.agenteDestacado = indice;
}

QStringList ModeloDoKanban::agentesParaEscolher() const
{
    const QStringList todos = m_agentesComFuncao + m_projetosParaAgente;
    const QString busca = Dobra::simples(Texto::aparaEspacos(m_e.buscaDoAgente));
    if (busca.isEmpty())
        return QStringList{QString()} + todos;
    QStringList out;
    for (const QString &a : todos) {
        if (Dobra::simples(a).contains(busca))
            out.append(a);
    }
    return out;
}

void ModeloDoKanban::escolherAgente(const QString &agente)
{
    const Mudanca mudanca(*this);
    if (m_e.escolhendoAgente) {
        if (LinhaDeColuna *l = linha(*m_e.escolhendoAgente))
            l->agente = agente.isEmpty() ? std::nullopt : std::optional(agente);
    }
    m_e.escolhendoAgente.reset();
}

void ModeloDoKanban::guardarColunas()
{
    if (!m_e.linhas)
        return;
    const Mudanca mudanca(*this);
    const QList<LinhaDeColuna> linhas = *m_e.linhas;
    QStringList nomes;
    for (const LinhaDeColuna &l : linhas)
        nomes.append(l.nome.trimmed());
    if (const auto falha = falhaDasLinhas(linhas, nomes)) {
        m_e.avisoDasColunas = traduzido(*falha);
        return;
    }

    QHash<QString, QString> renomes;
    QSet<QString> mantidas;
    QList<ColunaDoKanban> colunas;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].antigo) {
            mantidas.insert(*linhas[i].antigo);
            if (*linhas[i].antigo != nomes[i])
                renomes.insert(*linhas[i].antigo, nomes[i]);
        }
        colunas.append(ColunaDoKanban{nomes[i], linhas[i].tipo, linhas[i].agente});
    }
    QSet<QString> removidas;
    for (const Kanban::Coluna &c : std::as_const(m_e.colunas)) {
        if (!mantidas.contains(c.nome))
            removidas.insert(c.nome);
    }

    // Nothing is stored when the places could not follow the columns.
    if (const std::optional<QString> aviso = recusaDosLugares()) {
        m_e.avisoDasColunas = aviso;
        return;
    }
    // The columns are stored first: places follow only names that the file holds.
    const auto registro = ListaDeProjetos::registro(m_projeto);
    if (!registro || !MarcaDoProjeto::gravarColunasDoKanban(registro->pasta, colunas)) {
        m_ambiente->bipe();
        m_e.avisoDasColunas = traduzido(QStringLiteral("Não consegui gravar as colunas."));
        return;
    }

    QHash<QString, QString> presas;
    for (const Kanban::Coluna &c : std::as_const(m_e.colunas)) {
        if (c.tipo == ColunaDoKanban::Tipo::concluidas)
            continue;
        for (const Kanban::Cartao &cartao : c.cartoes)
            presas.insert(cartao.id, c.nome);
    }
    (void)LugaresDoKanban::prender(presas); // looked at before the columns were stored
    QStringList chaves;
    for (const Kanban::Cartao &c : std::as_const(m_reais))
        chaves.append(c.id);
    for (const Enviando &e : std::as_const(m_enviando))
        chaves.append(e.cartao.id);
    (void)LugaresDoKanban::trocarColunas(chaves, renomes, removidas);

    m_e.linhas.reset();
    m_e.escolhendoAgente.reset();
    recarregar();
    Log::write(QStringLiteral("kanban: %1 — colunas: %2")
                   .arg(m_projeto, nomes.join(QStringLiteral(", "))));
}
