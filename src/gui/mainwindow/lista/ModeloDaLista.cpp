#include "gui/mainwindow/lista/ModeloDaLista.h"

#include "base/mainwindow/VistaDaLista.h"

ModeloDaLista::ModeloDaLista(DemandsModel &modelo, QObject *parent)
    : QAbstractListModel(parent)
    , m_modelo(modelo)
{
    reconstruir();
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
        return l.tipo == Tipo::thread || l.tipo == Tipo::confirmacao ? l.thread.chave : QString();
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
            return l.thread.titulo;
        }
        break;
    default:
        break;
    }
    return {};
}

int ModeloDaLista::linhaDaThread(const QString &chave) const
{
    return m_indice.value(chave, -1);
}

void ModeloDaLista::reconstruir()
{
    beginResetModel();
    m_linhas.clear();
    m_indice.clear();
    const auto porThread = [this](const ThreadDeDemandas &t) {
        Linha l;
        l.tipo = Tipo::thread;
        l.thread = t;
        m_indice.insert(t.chave, int(m_linhas.size()));
        m_linhas.append(l);
        if (VistaDaLista::confirmacaoDaLinha(m_modelo, t)) {
            l.tipo = Tipo::confirmacao;
            m_linhas.append(l);
        }
    };
    // The model keeps its built list until what it depends on changes.
    const DemandsModel::ListaMontada lista = m_modelo.listaMontada();
    const QList<DemandsModel::EmTriagem> triagem = m_modelo.triagemVisivel();
    for (const DemandsModel::EmTriagem &t : triagem) {
        Linha l;
        l.tipo = Tipo::triagem;
        l.triagem = t;
        m_linhas.append(l);
    }
    if (lista.visiveis.isEmpty() && triagem.isEmpty()) {
        Linha l;
        l.tipo = Tipo::vazio;
        m_linhas.append(l);
    }
    if (!m_modelo.filtroProjeto()) {
        for (const DemandsModel::GrupoDeProjeto &g : lista.grupos) {
            Linha l;
            l.tipo = Tipo::cabecalho;
            l.projeto = g.projeto;
            l.resumo = VistaDaLista::resumoDoGrupo(g);
            l.fixado = g.fixado;
            l.mostrarResumo = VistaDaLista::mostrarResumo(g);
            m_linhas.append(l);
            if (g.fixado && m_modelo.diaPendente()) {
                Linha dia;
                dia.tipo = Tipo::diaVazio;
                m_linhas.append(dia);
            }
            for (const ThreadDeDemandas &t : g.threads)
                porThread(t);
        }
    } else {
        for (const ThreadDeDemandas &t : lista.visiveis)
            porThread(t);
    }
    endResetModel();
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
        emit dataChanged(index(row), index(comConfirmacao ? row + 1 : row));
    }
}
