// The project selector and the thread palette: their rows, ranking and choices.

#include <algorithm>
#include <array>

#include <QStringMatcher>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/intake/Destinations.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ListasDeTarefas::kSemProjeto;
constexpr int kDiasSemBusca = 5;
constexpr int kResultadosDaPaleta = 8;
// Closes each folded label in the selector's joined labels: a query without it finds no match
// that runs from one label into the next.
constexpr QChar kSeparadorDosRotulos = u'\0';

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
    // Only where the query's first letter is, read straight from the name: a name is a few
    // dozen units, shorter than a search call costs to set up at each letter found.
    const QChar primeira = busca.front();
    const QChar *unidades = dobrado.constData();
    const QStringView consulta(busca);
    const qsizetype ultimo = dobrado.size() - busca.size();
    for (qsizetype i = 1; i <= ultimo; ++i) {
        if (unidades[i] == primeira && !letra(unidades[i - 1])
            && QStringView(unidades + i, consulta.size()) == consulta)
            return 1;
    }
    return 2;
}

} // namespace

QString TiposDaJanela::OpcaoDaPaleta::id() const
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

QString TiposDaJanela::OpcaoDaPaleta::rotulo() const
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

const ModeloDaColunaDaLista::DobrasDoSeletor &ModeloDaColunaDaLista::dobrasDoSeletor()
{
    DobrasDoSeletor &d = m_dobrasDoSeletor;
    const QString semProjeto = ::traduzido(kSemProjeto);
    const QString diario = ::traduzido(ListasDeTarefas::kDiario);
    // The same list is most often the same shared copy, and compares at once.
    if (d.projetos == m_m.m_e.projetos && d.semProjeto == semProjeto && d.diario == diario)
        return d;
    d = DobrasDoSeletor{m_m.m_e.projetos, semProjeto, diario, {}, {}, {}, {}};
    d.rotulos.reserve(m_m.m_e.projetos.size());
    d.nomes.reserve(m_m.m_e.projetos.size());
    qsizetype total = 0;
    for (const QString &p : std::as_const(m_m.m_e.projetos)) {
        d.rotulos.append(Dobra::simples(rotuloDoProjeto(p)));
        d.nomes.append(Dobra::simples(CaixaDeTarefas::nomeNaTela(p)));
        total += d.rotulos.constLast().size() + 1;
    }
    d.juntos.reserve(total);
    d.inicios.reserve(d.rotulos.size() + 1);
    for (const QString &r : std::as_const(d.rotulos)) {
        d.inicios.append(d.juntos.size());
        d.juntos += r;
        d.juntos += kSeparadorDosRotulos;
    }
    d.inicios.append(d.juntos.size());
    return d;
}

const ModeloDaColunaDaLista::DiasDoSeletor &ModeloDaColunaDaLista::diasDoSeletor()
{
    DiasDoSeletor &d = m_diasDoSeletor;
    if (d.versao == m_m.versaoDasThreads())
        return d;
    d = DiasDoSeletor{m_m.versaoDasThreads(), {}, {}};
    QList<const ThreadDeDemandas *> ordenados;
    for (const ThreadDeDemandas &t : std::as_const(m_m.m_e.threads)) {
        if (t.chave.startsWith(QStringLiteral("dia-")))
            ordenados.append(&t);
    }
    std::stable_sort(
        ordenados.begin(),
        ordenados.end(),
        [](const ThreadDeDemandas *a, const ThreadDeDemandas *b) { return a->chave > b->chave; });
    d.dias.reserve(ordenados.size());
    d.titulos.reserve(ordenados.size());
    for (const ThreadDeDemandas *t : std::as_const(ordenados)) {
        d.dias.append({t->chave, t->titulo});
        d.titulos.append(Dobra::simples(t->titulo));
    }
    return d;
}

QList<DemandsModel::OpcaoDaPaleta> ModeloDaColunaDaLista::opcoesDaPaleta()
{
    const QString q = Dobra::simples(m_e.buscaProjeto);

    QList<OpcaoDaPaleta> agendas;
    for (const Agenda &a : Agenda::allCases()) {
        if (Dobra::simples(a.rotulo()).contains(q))
            agendas.append(OpcaoDaPaleta::deAgenda(a));
    }

    // Each name's relevance worked out once; the names of each relevance keep their order, as
    // a stable sort by relevance would give them, with no sort at all.
    const DobrasDoSeletor &dobras = dobrasDoSeletor();
    std::array<QList<qsizetype>, 3> porRelevancia;
    const auto achado = [&](qsizetype i) {
        porRelevancia[size_t(q.isEmpty() ? 0 : relevancia(dobras.nomes.at(i), q))].append(i);
    };
    if (q.isEmpty()) {
        porRelevancia[0].reserve(m_m.m_e.projetos.size());
        for (qsizetype i = 0; i < m_m.m_e.projetos.size(); ++i)
            achado(i);
    } else if (!q.contains(kSeparadorDosRotulos)) {
        // A match lies within one label, whose end is known: the search goes on from the next
        // label. A query of one unit is looked for as a character, many units at a time: a
        // matcher would skip one at a time.
        const QStringMatcher busca(q);
        const QStringView juntos(dobras.juntos);
        const auto procurar = [&](qsizetype de) {
            return q.size() == 1 ? juntos.indexOf(q.front(), de) : busca.indexIn(juntos, de);
        };
        qsizetype i = 0;
        for (qsizetype onde = procurar(0); onde >= 0; onde = procurar(dobras.inicios.at(i + 1))) {
            while (dobras.inicios.at(i + 1) <= onde)
                ++i;
            achado(i);
        }
    } else {
        for (qsizetype i = 0; i < m_m.m_e.projetos.size(); ++i) {
            if (dobras.rotulos.at(i).contains(q))
                achado(i);
        }
    }
    QList<OpcaoDaPaleta> todos;
    if (q.isEmpty() || Dobra::simples(::traduzido(QStringLiteral("Todos os projetos"))).contains(q)
        || QStringLiteral("limpar filtro").contains(q))
        todos.append(OpcaoDaPaleta::todos());

    const DiasDoSeletor &diasOrdenados = diasDoSeletor();
    QList<OpcaoDaPaleta> dias;
    for (qsizetype i = 0; i < diasOrdenados.dias.size(); ++i) {
        if (!diasOrdenados.titulos.at(i).contains(q))
            continue;
        const auto &[chave, titulo] = diasOrdenados.dias.at(i);
        dias.append(OpcaoDaPaleta::dia(chave, titulo));
        if (q.isEmpty() && dias.size() == kDiasSemBusca)
            break;
    }

    // The options go straight into one list in their order, room made once: growing a list of
    // thousands of options at its front, or again at its end, copies them all.
    const bool migrando = m_m.m_e.migrandoParaProjeto.has_value();
    const qsizetype quantosProjetos
        = porRelevancia[0].size() + porRelevancia[1].size() + porRelevancia[2].size();
    QList<OpcaoDaPaleta> opcoes;
    opcoes.reserve(quantosProjetos + (migrando ? 0 : todos.size() + agendas.size() + dias.size()));
    if (!migrando)
        opcoes.append(todos);
    for (const QList<qsizetype> &indices : porRelevancia) {
        for (const qsizetype i : indices)
            opcoes.append(OpcaoDaPaleta::projeto(m_m.m_e.projetos.at(i)));
    }

    if (migrando) {
        const std::optional<QString> atual = m_m.projetoDe(m_m.m_e.migrandoParaProjeto);
        if (atual)
            opcoes.removeIf([&](const OpcaoDaPaleta &o) { return o.nome == *atual; });
        return opcoes;
    }
    const QString aparado = m_e.buscaProjeto.trimmed();
    if (agendas.isEmpty() && quantosProjetos == 0 && todos.isEmpty() && dias.isEmpty()
        && !aparado.isEmpty())
        return {OpcaoDaPaleta::criar(aparado)};
    opcoes.append(agendas);
    opcoes.append(dias);
    return opcoes;
}

void ModeloDaColunaDaLista::setSeletorProjetoAberto(bool aberto)
{
    trocar(m_e.seletorProjetoAberto, aberto, Campo::seletorProjetoAberto);
    if (aberto && m_m.m_e.projetos.isEmpty())
        m_m.setProjetos(m_m.cargaDasTarefas().montarProjetos());
}

void ModeloDaColunaDaLista::setBuscaProjeto(const QString &busca)
{
    if (trocar(m_e.buscaProjeto, busca, Campo::buscaProjeto))
        setProjetoDestacado(0);
}

void ModeloDaColunaDaLista::setBuscaPaleta(const QString &busca)
{
    if (trocar(m_e.buscaPaleta, busca, Campo::buscaPaleta))
        setPaletaDestacada(0);
}

void ModeloDaColunaDaLista::abrirSeletorDeProjeto()
{
    m_m.setMigrandoParaProjeto(std::nullopt);
    setBuscaProjeto(QString());
    setProjetoDestacado(0);
    setSeletorProjetoAberto(true);
}

void ModeloDaColunaDaLista::fecharSeletorDeProjeto()
{
    setSeletorProjetoAberto(false);
    m_m.setMigrandoParaProjeto(std::nullopt);
}

void ModeloDaColunaDaLista::moverNoSeletor(int passo)
{
    const int n = int(opcoesDaPaleta().size());
    if (n == 0)
        return;
    setProjetoDestacado(((m_e.projetoDestacado + passo) % n + n) % n);
}

void ModeloDaColunaDaLista::escolherProjetoDestacado()
{
    const QList<OpcaoDaPaleta> opcoes = opcoesDaPaleta();
    if (m_e.projetoDestacado < 0 || m_e.projetoDestacado >= opcoes.size())
        return;
    setSeletorProjetoAberto(false);
    const OpcaoDaPaleta opcao = opcoes.at(m_e.projetoDestacado);
    if (m_m.m_e.migrandoParaProjeto) {
        const QString tarefa = *m_m.m_e.migrandoParaProjeto;
        m_m.setMigrandoParaProjeto(std::nullopt);
        if (opcao.tipo == OpcaoDaPaleta::Tipo::projeto)
            m_m.colunaDeTarefas().migrarParaOutroProjeto(tarefa, opcao.nome);
        return;
    }
    if (m_m.m_e.somenteTarefas) {
        if (opcao.tipo == OpcaoDaPaleta::Tipo::projeto
            && m_m.daNavegacao().abrirComoChecklist(opcao.nome)) {
            m_janelas.aoAbrirChecklist(opcao.nome);
        } else {
            m_janelas.aoIrNaJanelaPrincipal(
                [opcao](DemandsModel &m) { m.daLista().aplicarEscolhaDoSeletor(opcao); });
        }
        return;
    }
    aplicarEscolhaDoSeletor(opcao);
}

void ModeloDaColunaDaLista::aplicarEscolhaDoSeletor(const OpcaoDaPaleta &opcao)
{
    switch (opcao.tipo) {
    case OpcaoDaPaleta::Tipo::agenda:
        m_m.daNavegacao().abrirDia(opcao.agenda);
        return;
    case OpcaoDaPaleta::Tipo::projeto:
        if (m_m.daNavegacao().abrirComoChecklist(opcao.nome)) {
            m_janelas.aoAbrirChecklist(opcao.nome);
            m_m.setAviso(::tr(QStringLiteral("Abrindo %@."), opcao.nome));
            return;
        }
        m_m.setFiltroProjeto(opcao.nome);
        m_m.setAviso(::tr(QStringLiteral("Filtrando por %@."), opcao.nome));
        return;
    case OpcaoDaPaleta::Tipo::dia:
        m_m.daNavegacao().fixarDia(opcao.chave);
        m_m.setDiaPendente(std::nullopt);
        m_m.selecionar(opcao.chave, QStringLiteral("dia escolhido no seletor"));
        m_m.setFoco(Foco::lista);
        m_m.setAviso(opcao.titulo);
        return;
    case OpcaoDaPaleta::Tipo::criar:
        m_janelas.aoNovoProjeto(opcao.nome);
        return;
    case OpcaoDaPaleta::Tipo::todos:
        m_m.setFiltroProjeto(std::nullopt);
        m_m.setAviso(::traduzido(QStringLiteral("Mostrando todos os projetos.")));
        return;
    }
}

// ---------------------------------------------------------------- the thread palette

QList<ThreadDeDemandas> ModeloDaColunaDaLista::resultadosPaleta() const
{
    return m_indiceDaPaleta.resultados(m_m.m_e.threads, m_e.buscaPaleta, kResultadosDaPaleta);
}

void ModeloDaColunaDaLista::abrirPaleta()
{
    setSeletorProjetoAberto(false);
    m_m.setAviso(std::nullopt);
    m_m.setEscrevendoEm(std::nullopt);
    setBuscaPaleta(QString());
    setPaletaDestacada(0);
    setPaletaAberta(true);
}

void ModeloDaColunaDaLista::fecharPaleta()
{
    setPaletaAberta(false);
}

void ModeloDaColunaDaLista::confirmarPaleta()
{
    const QList<ThreadDeDemandas> resultados = resultadosPaleta();
    if (m_e.paletaDestacada < 0 || m_e.paletaDestacada >= resultados.size()) {
        Bipe::tocar();
        return;
    }
    setPaletaAberta(false);
    const QString chave = resultados.at(m_e.paletaDestacada).chave;
    const auto ir = [chave](DemandsModel &m) {
        m.daNavegacao().irPara(Links::Alvo::thread(chave));
        m.entrarNaThread();
    };
    if (m_m.m_e.somenteTarefas) {
        m_janelas.aoIrNaJanelaPrincipal(ir);
        return;
    }
    ir(m_m);
}

// ---------------------------------------------------------------- the list column

void ModeloDaColunaDaLista::mostrarThreads(bool arquivadas)
{
    m_m.setMostrarEncerradas(arquivadas);
    m_m.corrigirSelecao();
    m_m.setAviso(::traduzido(arquivadas
                                 ? QStringLiteral("Mostrando as arquivadas · ⌘1 volta às abertas")
                                 : QStringLiteral("Mostrando as abertas.")));
}
