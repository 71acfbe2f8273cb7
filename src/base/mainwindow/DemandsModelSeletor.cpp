// The project selector and the thread palette: their rows, ranking and choices.

#include <algorithm>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/intake/Destinations.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ListasDeTarefas::kSemProjeto;
constexpr int kDiasSemBusca = 5;
constexpr int kResultadosDaPaleta = 8;

QString rotuloDoProjeto(const QString &nome)
{
    return nome == kSemProjeto ? ::traduzido(kSemProjeto) : Destinations::nomeNaTela(nome);
}

// 0: the folded name starts with the query; 1: one of its words does; 2: it only contains it.
int relevancia(const QString &dobrado, const QString &busca)
{
    if (dobrado.startsWith(busca))
        return 0;
    const auto letra = [](QChar c) { return c.isLetterOrNumber(); };
    // A word is letters and digits alone: only a query of those can start one, and then the
    // word holds the whole query.
    if (!std::all_of(busca.cbegin(), busca.cend(), letra))
        return 2;
    const QStringView texto(dobrado);
    for (qsizetype i = 1; i < texto.size(); ++i) {
        if (letra(texto[i]) && !letra(texto[i - 1]) && texto.sliced(i).startsWith(busca))
            return 1;
    }
    return 2;
}

} // namespace

QString DemandsModel::OpcaoDaPaleta::id() const
{
    switch (tipo) {
    case Tipo::agenda:
        return QStringLiteral("agenda:") + agenda.rawValue();
    case Tipo::projeto:
        return QStringLiteral("projeto:") + nome;
    case Tipo::dia:
        return chave;
    case Tipo::criar:
        return QStringLiteral("criar:") + nome;
    case Tipo::todos:
        return QStringLiteral("todos");
    }
    return {};
}

QString DemandsModel::OpcaoDaPaleta::rotulo() const
{
    switch (tipo) {
    case Tipo::agenda:
        return agenda.rotulo();
    case Tipo::projeto:
        return rotuloDoProjeto(nome);
    case Tipo::dia:
        return titulo;
    case Tipo::criar:
        return ::tr(QStringLiteral("Criar o projeto “%@”…"), nome);
    case Tipo::todos:
        return ::traduzido(QStringLiteral("Todos os projetos"));
    }
    return {};
}

// ---------------------------------------------------------------- the project selector

const DemandsModel::DobrasDoSeletor &DemandsModel::dobrasDoSeletor()
{
    DobrasDoSeletor &d = m_dobrasDoSeletor;
    const QString semProjeto = ::traduzido(kSemProjeto);
    const QString diario = ::traduzido(ListasDeTarefas::kDiario);
    // The same list is most often the same shared copy, and compares at once.
    if (d.projetos == m_e.projetos && d.semProjeto == semProjeto && d.diario == diario)
        return d;
    d = DobrasDoSeletor{m_e.projetos, semProjeto, diario, {}, {}};
    d.rotulos.reserve(m_e.projetos.size());
    d.nomes.reserve(m_e.projetos.size());
    for (const QString &p : std::as_const(m_e.projetos)) {
        d.rotulos.append(Dobra::simples(rotuloDoProjeto(p)));
        d.nomes.append(Dobra::simples(CaixaDeTarefas::nomeNaTela(p)));
    }
    return d;
}

void DemandsModel::setSeletorProjetoAberto(bool aberto)
{
    trocar(m_e.seletorProjetoAberto, aberto, Campo::seletorProjetoAberto);
    if (aberto && m_e.projetos.isEmpty())
        setProjetos(montarProjetos());
}

void DemandsModel::setBuscaProjeto(const QString &busca)
{
    if (trocar(m_e.buscaProjeto, busca, Campo::buscaProjeto))
        setProjetoDestacado(0);
}

QList<DemandsModel::OpcaoDaPaleta> DemandsModel::opcoesDaPaleta()
{
    const QString q = Dobra::simples(m_e.buscaProjeto);

    QList<OpcaoDaPaleta> agendas;
    for (const Agenda &a : Agenda::allCases()) {
        if (Dobra::simples(a.rotulo()).contains(q))
            agendas.append(OpcaoDaPaleta::deAgenda(a));
    }

    // Each name's relevance worked out once, not at every comparison of the sort.
    const DobrasDoSeletor &dobras = dobrasDoSeletor();
    QList<std::pair<int, QString>> nomes;
    for (qsizetype i = 0; i < m_e.projetos.size(); ++i) {
        if (dobras.rotulos.at(i).contains(q))
            nomes.append({q.isEmpty() ? 0 : relevancia(dobras.nomes.at(i), q), m_e.projetos.at(i)});
    }
    // With no query every name ranks alike and keeps its place.
    if (!q.isEmpty())
        std::stable_sort(nomes.begin(), nomes.end(), [](const auto &a, const auto &b) {
            return a.first < b.first;
        });
    QList<OpcaoDaPaleta> projetos;
    projetos.reserve(nomes.size());
    for (const auto &[ordem, n] : std::as_const(nomes))
        projetos.append(OpcaoDaPaleta::projeto(n));

    QList<OpcaoDaPaleta> todos;
    if (q.isEmpty() || Dobra::simples(::traduzido(QStringLiteral("Todos os projetos"))).contains(q)
        || QStringLiteral("limpar filtro").contains(q))
        todos.append(OpcaoDaPaleta::todos());

    QList<ThreadDeDemandas> diasOrdenados;
    for (const ThreadDeDemandas &t : std::as_const(m_e.threads)) {
        if (t.chave.startsWith(QStringLiteral("dia-")))
            diasOrdenados.append(t);
    }
    std::stable_sort(
        diasOrdenados.begin(),
        diasOrdenados.end(),
        [](const ThreadDeDemandas &a, const ThreadDeDemandas &b) { return a.chave > b.chave; });
    QList<OpcaoDaPaleta> dias;
    for (const ThreadDeDemandas &t : std::as_const(diasOrdenados)) {
        if (!Dobra::simples(t.titulo).contains(q))
            continue;
        dias.append(OpcaoDaPaleta::dia(t.chave, t.titulo));
        if (q.isEmpty() && dias.size() == kDiasSemBusca)
            break;
    }

    if (m_e.migrandoParaProjeto) {
        const std::optional<QString> atual = projetoDe(m_e.migrandoParaProjeto);
        if (atual)
            projetos.removeIf([&](const OpcaoDaPaleta &o) { return o.nome == *atual; });
        return projetos;
    }
    const QString aparado = m_e.buscaProjeto.trimmed();
    if (agendas.isEmpty() && projetos.isEmpty() && todos.isEmpty() && dias.isEmpty()
        && !aparado.isEmpty())
        return {OpcaoDaPaleta::criar(aparado)};
    // The projects' list grown in place: a copy of thousands of options was a good part of a
    // key that empties the field.
    projetos.reserve(todos.size() + projetos.size() + agendas.size() + dias.size());
    for (auto it = todos.crbegin(); it != todos.crend(); ++it)
        projetos.prepend(*it);
    projetos.append(agendas);
    projetos.append(dias);
    return projetos;
}

void DemandsModel::abrirSeletorDeProjeto()
{
    setMigrandoParaProjeto(std::nullopt);
    setBuscaProjeto(QString());
    setProjetoDestacado(0);
    setSeletorProjetoAberto(true);
}

void DemandsModel::moverNoSeletor(int passo)
{
    const int n = int(opcoesDaPaleta().size());
    if (n == 0)
        return;
    setProjetoDestacado(((m_e.projetoDestacado + passo) % n + n) % n);
}

void DemandsModel::escolherProjetoDestacado()
{
    const QList<OpcaoDaPaleta> opcoes = opcoesDaPaleta();
    if (m_e.projetoDestacado < 0 || m_e.projetoDestacado >= opcoes.size())
        return;
    setSeletorProjetoAberto(false);
    const OpcaoDaPaleta opcao = opcoes.at(m_e.projetoDestacado);
    if (m_e.migrandoParaProjeto) {
        const QString tarefa = *m_e.migrandoParaProjeto;
        setMigrandoParaProjeto(std::nullopt);
        if (opcao.tipo == OpcaoDaPaleta::Tipo::projeto)
            migrarParaOutroProjeto(tarefa, opcao.nome);
        return;
    }
    if (m_e.somenteTarefas) {
        if (opcao.tipo == OpcaoDaPaleta::Tipo::projeto && abrirComoChecklist(opcao.nome)) {
            m_portas.janelas.aoAbrirChecklist(opcao.nome);
        } else {
            m_portas.janelas.aoIrNaJanelaPrincipal(
                [opcao](DemandsModel &m) { m.aplicarEscolhaDoSeletor(opcao); });
        }
        return;
    }
    aplicarEscolhaDoSeletor(opcao);
}

void DemandsModel::aplicarEscolhaDoSeletor(const OpcaoDaPaleta &opcao)
{
    switch (opcao.tipo) {
    case OpcaoDaPaleta::Tipo::agenda:
        abrirDia(opcao.agenda);
        return;
    case OpcaoDaPaleta::Tipo::projeto:
        if (abrirComoChecklist(opcao.nome)) {
            m_portas.janelas.aoAbrirChecklist(opcao.nome);
            setAviso(::tr(QStringLiteral("Abrindo %@."), opcao.nome));
            return;
        }
        setFiltroProjeto(opcao.nome);
        setAviso(::tr(QStringLiteral("Filtrando por %@."), opcao.nome));
        return;
    case OpcaoDaPaleta::Tipo::dia:
        fixarDia(opcao.chave);
        setDiaPendente(std::nullopt);
        selecionar(opcao.chave, QStringLiteral("dia escolhido no seletor"));
        setFoco(Foco::lista);
        setAviso(opcao.titulo);
        return;
    case OpcaoDaPaleta::Tipo::criar:
        m_portas.janelas.aoNovoProjeto(opcao.nome);
        return;
    case OpcaoDaPaleta::Tipo::todos:
        setFiltroProjeto(std::nullopt);
        setAviso(::traduzido(QStringLiteral("Mostrando todos os projetos.")));
        return;
    }
}

// ---------------------------------------------------------------- the thread palette

void DemandsModel::setBuscaPaleta(const QString &busca)
{
    if (trocar(m_e.buscaPaleta, busca, Campo::buscaPaleta))
        setPaletaDestacada(0);
}

QList<ThreadDeDemandas> DemandsModel::resultadosPaleta() const
{
    return m_indiceDaPaleta.resultados(m_e.threads, m_e.buscaPaleta, kResultadosDaPaleta);
}

void DemandsModel::abrirPaleta()
{
    setSeletorProjetoAberto(false);
    setAviso(std::nullopt);
    setEscrevendoEm(std::nullopt);
    setBuscaPaleta(QString());
    setPaletaDestacada(0);
    setPaletaAberta(true);
}

void DemandsModel::fecharPaleta()
{
    setPaletaAberta(false);
}

void DemandsModel::confirmarPaleta()
{
    const QList<ThreadDeDemandas> resultados = resultadosPaleta();
    if (m_e.paletaDestacada < 0 || m_e.paletaDestacada >= resultados.size()) {
        Bipe::tocar();
        return;
    }
    setPaletaAberta(false);
    const QString chave = resultados.at(m_e.paletaDestacada).chave;
    const auto ir = [chave](DemandsModel &m) {
        m.irPara(Links::Alvo::thread(chave));
        m.entrarNaThread();
    };
    if (m_e.somenteTarefas) {
        m_portas.janelas.aoIrNaJanelaPrincipal(ir);
        return;
    }
    ir(*this);
}

// ---------------------------------------------------------------- the list column

void DemandsModel::mostrarThreads(bool arquivadas)
{
    setMostrarEncerradas(arquivadas);
    corrigirSelecao();
    setAviso(::traduzido(arquivadas
                             ? QStringLiteral("Mostrando as arquivadas · ⌘1 volta às abertas")
                             : QStringLiteral("Mostrando as abertas.")));
}
