#include "gui/mainwindow/lista/ModeloDaLista.h"

#include <algorithm>
#include <vector>

#include <QThreadPool>

#include "base/mainwindow/VistaDaLista.h"

ModeloDaLista::ModeloDaLista(DemandsModel &modelo, QObject *parent)
    : QAbstractListModel(parent)
    , m_modelo(modelo)
{
    DemandsModel::ListaMontada lista = m_modelo.listaMontada();
    QList<Linha> linhas = montar(lista);
    trocarTudo(std::move(linhas), std::move(lista));
}

int ModeloDaLista::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

QVariant ModeloDaLista::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const Linha &l = m_linhas.at(index.row());
    switch (role) {
    case TipoRole:
        return int(l.tipo);
    case ChaveRole:
        return l.tipo == Tipo::thread || l.tipo == Tipo::confirmacao ? l.thread().chave : QString();
    case SelecionadaRole:
        return (l.tipo == Tipo::thread || l.tipo == Tipo::confirmacao)
               && m_modelo.selecionada() == l.thread().chave;
    case Qt::DisplayRole:
        switch (l.tipo) {
        case Tipo::triagem:
            return VistaDaLista::rotulo(l.triagem);
        case Tipo::vazio:
            return VistaDaLista::vazio(m_modelo.mostrarEncerradas()).texto;
        case Tipo::cabecalho:
            return l.projeto;
        case Tipo::diaVazio:
            return QString();
        case Tipo::thread:
        case Tipo::confirmacao:
            return l.thread().titulo;
        }
        break;
    default:
        break;
    }
    return {};
}

const QString &ModeloDaLista::resumo(int row) const
{
    const Linha &l = m_linhas.at(row);
    if (!l.resumo)
        l.resumo = l.grupo ? VistaDaLista::resumoDoGrupo(*l.grupo) : QString();
    return *l.resumo;
}

const ModeloDaLista::Aparencia &ModeloDaLista::aparencia(int row) const
{
    const Linha &l = m_linhas.at(row);
    if (!l.aparencia) {
        const ThreadDeDemandas &t = l.thread();
        Aparencia a;
        a.simbolo = VistaDaLista::simboloDaThread(t);
        a.cor = VistaDaLista::corDaThread(t);
        a.meta = VistaDaLista::linhaDeMeta(t);
        l.aparencia = std::move(a);
    }
    return *l.aparencia;
}

bool ModeloDaLista::Aparencia::tituloEmNegrito(const ThreadDeDemandas &thread,
                                               bool selecionada) const
{
    std::optional<bool> &v = negrito[selecionada];
    if (!v)
        v = VistaDaLista::tituloEmNegrito(thread, selecionada);
    return *v;
}

bool ModeloDaLista::Aparencia::tituloSecundario(const ThreadDeDemandas &thread,
                                                bool selecionada) const
{
    std::optional<bool> &v = secundario[selecionada];
    if (!v)
        v = VistaDaLista::tituloSecundario(thread, selecionada);
    return *v;
}

int ModeloDaLista::linhaDaThread(const QString &chave) const
{
    return m_indice.value(chave, -1);
}

namespace {

using Tipo = ModeloDaLista::Tipo;
using Linha = ModeloDaLista::Linha;

// Thread rows are known by their key; the other kinds by a mark no key starts with.
QString idDe(Tipo tipo, const QString &texto = {})
{
    return QChar(0x1) + QString::number(int(tipo)) + QLatin1Char(':') + texto;
}

// The rows a build replaced may hold the last references to a whole read of the history:
// they are freed off the main thread, as the model frees the read itself.
template <typename... T>
void soltarAoFundo(T &&...coisas)
{
    QThreadPool::globalInstance()->start(
        [... soltas = std::forward<T>(coisas)]() mutable { ((void)(soltas = {}), ...); });
}

// Which of `alvos` (distinct places) keep their order with the most of them: the longest
// increasing run, found in n log n. Those rows stay where they are; the others move.
std::vector<bool> emOrdem(const QList<int> &alvos)
{
    const size_t n = size_t(alvos.size());
    std::vector<size_t> pontas;
    std::vector<qsizetype> antes(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const auto it = std::lower_bound(pontas.begin(),
                                         pontas.end(),
                                         alvos.at(i),
                                         [&alvos](size_t j, int v) { return alvos.at(j) < v; });
        if (it != pontas.begin())
            antes[i] = qsizetype(*(it - 1));
        if (it == pontas.end())
            pontas.push_back(i);
        else
            *it = i;
    }
    std::vector<bool> out(n, false);
    for (qsizetype i = pontas.empty() ? -1 : qsizetype(pontas.back()); i >= 0; i = antes[size_t(i)])
        out[size_t(i)] = true;
    return out;
}

} // namespace

const ThreadDeDemandas &ModeloDaLista::Linha::thread() const
{
    static const ThreadDeDemandas nenhuma;
    return daThread ? *daThread : nenhuma;
}

QList<ModeloDaLista::Linha> ModeloDaLista::montar(const DemandsModel::ListaMontada &lista) const
{
    QList<Linha> linhas;
    const auto porThread = [this, &linhas](const ThreadDeDemandas &t) {
        Linha l;
        l.tipo = Tipo::thread;
        l.daThread = &t;
        l.id = t.chave;
        const bool comConfirmacao = VistaDaLista::confirmacaoDaLinha(m_modelo, t).has_value();
        if (comConfirmacao) {
            Linha c = l;
            c.tipo = Tipo::confirmacao;
            c.id = idDe(Tipo::confirmacao, t.chave);
            linhas.append(std::move(l));
            linhas.append(std::move(c));
        } else {
            linhas.append(std::move(l));
        }
    };
    const QList<DemandsModel::EmTriagem> triagem = m_modelo.triagemVisivel();
    linhas.reserve(triagem.size() + lista.visiveis.size() + lista.grupos.size() * 2 + 1);
    for (const DemandsModel::EmTriagem &t : triagem) {
        Linha l;
        l.tipo = Tipo::triagem;
        l.triagem = t;
        l.id = idDe(Tipo::triagem, t.chave);
        linhas.append(std::move(l));
    }
    if (lista.visiveis.isEmpty() && triagem.isEmpty()) {
        Linha l;
        l.tipo = Tipo::vazio;
        l.id = idDe(Tipo::vazio);
        linhas.append(std::move(l));
    }
    if (!m_modelo.filtroProjeto()) {
        for (const DemandsModel::GrupoDeProjeto &g : lista.grupos) {
            Linha l;
            l.tipo = Tipo::cabecalho;
            l.projeto = g.projeto;
            l.grupo = &g;
            l.fixado = g.fixado;
            l.mostrarResumo = VistaDaLista::mostrarResumo(g);
            l.id = idDe(Tipo::cabecalho, g.projeto);
            linhas.append(std::move(l));
            if (g.fixado && m_modelo.diaPendente()) {
                Linha dia;
                dia.tipo = Tipo::diaVazio;
                dia.id = idDe(Tipo::diaVazio, g.projeto);
                linhas.append(std::move(dia));
            }
            for (const ThreadDeDemandas &t : g.threads)
                porThread(t);
        }
    } else {
        for (const ThreadDeDemandas &t : lista.visiveis)
            porThread(t);
    }
    return linhas;
}

void ModeloDaLista::indexar()
{
    m_indice.clear();
    m_indice.reserve(m_linhas.size());
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        const Linha &l = m_linhas.at(i);
        if (l.tipo == Tipo::thread && !m_indice.contains(l.thread().chave))
            m_indice.insert(l.thread().chave, int(i));
    }
}

void ModeloDaLista::trocarTudo(QList<Linha> novas, DemandsModel::ListaMontada lista)
{
    beginResetModel();
    std::swap(m_linhas, novas);
    std::swap(m_lista, lista);
    indexar();
    endResetModel();
    soltarAoFundo(std::move(novas), std::move(lista));
}

void ModeloDaLista::reconstruir()
{
    // The model keeps its built list until what it depends on changes.
    DemandsModel::ListaMontada lista = m_modelo.listaMontada();
    QList<Linha> novas = montar(lista);
    if (m_linhas.isEmpty() || novas.isEmpty())
        return trocarTudo(std::move(novas), std::move(lista));
    QList<Linha> soltas;
    // The same rows in the same order, the most common reload: each only shows its new state.
    const bool mesmas = novas.size() == m_linhas.size()
                        && std::equal(novas.cbegin(),
                                      novas.cend(),
                                      m_linhas.cbegin(),
                                      [](const Linha &a, const Linha &b) { return a.id == b.id; });
    if (mesmas) {
        soltas.reserve(novas.size());
        for (qsizetype i = 0; i < novas.size(); ++i) {
            soltas.append(std::move(m_linhas[i]));
            m_linhas[i] = std::move(novas[i]);
        }
        std::swap(m_lista, lista);
        emit dataChanged(index(0), index(int(m_linhas.size()) - 1));
        soltarAoFundo(std::move(soltas), std::move(lista));
        return;
    }
    QHash<QString, int> destino;
    destino.reserve(novas.size());
    for (qsizetype i = 0; i < novas.size(); ++i) {
        // Two rows alike (a key read twice) cannot be followed one by one.
        if (destino.contains(novas.at(i).id))
            return trocarTudo(std::move(novas), std::move(lista));
        destino.insert(novas.at(i).id, int(i));
    }

    // The rows shown that stay, and of those the most that keep their order: these never move.
    QList<qsizetype> mantidas;
    QList<int> alvos;
    mantidas.reserve(m_linhas.size());
    alvos.reserve(m_linhas.size());
    std::vector<bool> tomados(size_t(novas.size()), false);
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        const auto it = destino.constFind(m_linhas.at(i).id);
        if (it == destino.constEnd())
            continue;
        // The rows shown alike too: the first keeps the place, the other goes.
        if (tomados[size_t(*it)])
            continue;
        tomados[size_t(*it)] = true;
        mantidas.append(i);
        alvos.append(*it);
    }
    const std::vector<bool> ficam = emOrdem(alvos);
    std::vector<bool> fica(size_t(m_linhas.size()), false);
    std::vector<bool> estavel(size_t(novas.size()), false);
    for (qsizetype k = 0; k < mantidas.size(); ++k) {
        if (ficam[size_t(k)]) {
            fica[size_t(mantidas.at(k))] = true;
            estavel[size_t(alvos.at(k))] = true;
        }
    }

    soltas.reserve(m_linhas.size());
    // What goes or moves leaves first, from the end, one run of rows at a time.
    for (qsizetype fim = m_linhas.size() - 1; fim >= 0;) {
        if (fica[size_t(fim)]) {
            --fim;
            continue;
        }
        qsizetype inicio = fim;
        while (inicio > 0 && !fica[size_t(inicio - 1)])
            --inicio;
        beginRemoveRows({}, int(inicio), int(fim));
        for (qsizetype i = inicio; i <= fim; ++i)
            soltas.append(std::move(m_linhas[i]));
        m_linhas.remove(inicio, fim - inicio + 1);
        endRemoveRows();
        fim = inicio - 1;
    }
    // The rows left are in their new order; what came or moved goes in between them.
    for (qsizetype i = 0; i < novas.size();) {
        if (estavel[size_t(i)]) {
            ++i;
            continue;
        }
        qsizetype fim = i;
        while (fim + 1 < novas.size() && !estavel[size_t(fim + 1)])
            ++fim;
        beginInsertRows({}, int(i), int(fim));
        m_linhas.insert(i, fim - i + 1, Linha{});
        for (qsizetype k = i; k <= fim; ++k)
            m_linhas[k] = std::move(novas[k]);
        endInsertRows();
        i = fim + 1;
    }
    // The rows that stayed take what they show now (a title, a state, a group's summary).
    for (qsizetype i = 0; i < novas.size(); ++i) {
        if (estavel[size_t(i)]) {
            soltas.append(std::move(m_linhas[i]));
            m_linhas[i] = std::move(novas[i]);
        }
    }
    // A thread row's id is its key, and no key looks like the other rows' ids.
    std::swap(m_indice, destino);
    std::swap(m_lista, lista);
    emit dataChanged(index(0), index(int(m_linhas.size()) - 1));
    // The rows replaced point into the list replaced: they go together.
    soltarAoFundo(std::move(soltas), std::move(lista), std::move(destino));
}

void ModeloDaLista::redesenharThreads(const QList<std::optional<QString>> &chaves)
{
    for (const std::optional<QString> &chave : chaves) {
        if (!chave)
            continue;
        const int row = linhaDaThread(*chave);
        if (row < 0)
            continue;
        const bool comConfirmacao
            = row + 1 < m_linhas.size() && m_linhas.at(row + 1).tipo == Tipo::confirmacao;
        emit dataChanged(index(row), index(comConfirmacao ? row + 1 : row), {SelecionadaRole});
    }
}
