#include "gui/mainwindow/list/ModeloDaLista.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <QDateTime>

#include "base/config/Traducao.h"
#include "base/core/PoolCompartilhado.h"
#include "base/core/Strings.h"
#include "base/mainwindow/VistaDaLista.h"
#include "base/mainwindow/VistaDaThread.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/Flags.h"

ModeloDaLista::ModeloDaLista(ModeloDaColunaDaLista &modelo, QObject *parent)
    : QAbstractListModel(parent)
    , m_modelo(modelo)
{
    TiposDaJanela::ListaMontada lista = m_modelo.listaMontada();
    Esboco esboco = esbocar(lista);
    trocarTudo(std::move(esboco), std::move(lista));
}

int ModeloDaLista::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

QVariant ModeloDaLista::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const Linha &l = *m_linhas.at(size_t(index.row()));
    switch (role) {
    case TipoRole:
        return int(l.tipo);
    case ChaveRole:
        return l.tipo == Tipo::thread || l.tipo == Tipo::confirmacao ? l.thread().chave : QString();
    case SelecionadaRole:
        return (l.tipo == Tipo::thread || l.tipo == Tipo::confirmacao)
               && m_modelo.selecionada() == l.thread().chave;
    case Qt::AccessibleTextRole:
        return textoAcessivel(index.row());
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

// What a screen reader says of a row: what the row shows, in the order the eye reads it.
QString ModeloDaLista::textoAcessivel(int row) const
{
    const Linha &l = *m_linhas.at(size_t(row));
    const QDateTime agora
        = m_modelo.ambiente().agora ? m_modelo.ambiente().agora() : QDateTime::currentDateTime();
    QStringList partes;
    switch (l.tipo) {
    case Tipo::triagem:
        partes << VistaDaLista::rotulo(l.triagem)
               << VistaDaLista::detalhe(l.triagem) + QStringLiteral(" ")
                      + VistaDaLista::chegada(l.triagem);
        break;
    case Tipo::vazio:
        partes << VistaDaLista::vazio(m_modelo.mostrarEncerradas()).texto;
        break;
    case Tipo::cabecalho:
        partes << VistaDaLista::tituloDoGrupo({l.projeto, {}, l.fixado}) << resumo(row);
        break;
    case Tipo::diaVazio:
        partes << VistaDaLista::tituloDoDia(m_modelo.diaPendente().value_or(Agenda::hoje), agora)
               << traduzido(QStringLiteral("nada registrado ainda"));
        break;
    case Tipo::thread:
    case Tipo::confirmacao: {
        const ThreadDeDemandas &t = l.thread();
        partes << t.titulo;
        for (const Flag &f : Flags::shared().daThread(t.chave))
            partes << f.nome;
        QStringList meta;
        for (const VistaDaLista::ParteDaMeta &parte : aparencia(row).meta)
            meta << parte.texto;
        partes << meta.join(u' ') << VistaDaLista::quando(t.ultimaEm, agora);
        break;
    }
    }
    partes.removeAll(QString());
    return partes.join(QStringLiteral(", "));
}

const QString &ModeloDaLista::resumo(int row) const
{
    const Linha &l = *m_linhas.at(size_t(row));
    if (!l.resumo)
        l.resumo = l.grupo ? VistaDaLista::resumoDoGrupo(*l.grupo) : QString();
    return *l.resumo;
}

const ModeloDaLista::Aparencia &ModeloDaLista::aparencia(int row) const
{
    const Linha &l = *m_linhas.at(size_t(row));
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
    const qsizetype p = m_lista.posicoes.value(chave, -1);
    if (p < 0)
        return -1;
    // The blocks hold the visible threads in the list's order.
    auto it
        = std::upper_bound(m_blocos.cbegin(), m_blocos.cend(), p, [](qsizetype v, const Bloco &b) {
              return v < b.naLista;
          });
    if (it == m_blocos.cbegin())
        return -1;
    const Bloco &b = *--it;
    const qsizetype i = p - b.naLista;
    if (i >= b.quantas || b.threads[i].chave != chave)
        return -1;
    const auto antes = std::count_if(
        b.confirmacoes.cbegin(), b.confirmacoes.cend(), [i](qsizetype c) { return c < i; });
    return int(b.inicio + qsizetype(b.cabecalho) + qsizetype(b.dia) + i + antes);
}

QList<int> ModeloDaLista::linhasDeConfirmacao() const
{
    QList<int> out;
    for (const Bloco &b : m_blocos) {
        for (qsizetype k = 0; k < b.confirmacoes.size(); ++k)
            out.append(int(b.inicio + qsizetype(b.cabecalho) + qsizetype(b.dia)
                           + b.confirmacoes.at(k) + k + 1));
    }
    return out;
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
using Utils::Async::soltarAoFundo;

// Which of `alvos` (distinct places below `limite`) keep their order with the most weight: the
// heaviest increasing run, found in n log n over a tree of prefix maxima. Those stay where they
// are; the others move. A whole group that did not change weighs its rows.
std::vector<bool> emOrdem(const QList<int> &alvos, const QList<qsizetype> &pesos, int limite)
{
    const size_t n = size_t(alvos.size());
    // For each place, the heaviest run ending below it, and the entry that ends it.
    std::vector<std::pair<qsizetype, qsizetype>> arvore(size_t(limite) + 1, {0, -1});
    std::vector<qsizetype> antes(n, -1);
    qsizetype melhor = -1;
    qsizetype maisPesado = 0;
    for (size_t i = 0; i < n; ++i) {
        std::pair<qsizetype, qsizetype> base{0, -1};
        for (int j = alvos.at(qsizetype(i)); j > 0; j -= j & -j) {
            if (arvore[size_t(j)].first > base.first)
                base = arvore[size_t(j)];
        }
        const qsizetype total = base.first + pesos.at(qsizetype(i));
        antes[i] = base.second;
        for (int j = alvos.at(qsizetype(i)) + 1; j <= limite; j += j & -j) {
            if (total > arvore[size_t(j)].first)
                arvore[size_t(j)] = {total, qsizetype(i)};
        }
        if (total > maisPesado) {
            maisPesado = total;
            melhor = qsizetype(i);
        }
    }
    std::vector<bool> out(n, false);
    for (qsizetype i = melhor; i >= 0; i = antes[size_t(i)])
        out[size_t(i)] = true;
    return out;
}

// Two builds of a group show the same rows, in the same order.
bool mesmasLinhas(const ModeloDaLista::Bloco &a, const ModeloDaLista::Bloco &b)
{
    if (a.quantas != b.quantas || a.cabecalho != b.cabecalho || a.dia != b.dia
        || a.confirmacoes != b.confirmacoes || a.id != b.id)
        return false;
    for (qsizetype i = 0; i < a.quantas; ++i) {
        // The same shared text is the usual case from one read to the next.
        if (!Utils::Strings::mesmoTexto(a.threads[i].chave, b.threads[i].chave))
            return false;
    }
    return true;
}

// A thread row draws its thread (with the selection, the rename and the flags, which repaint
// it themselves): a thread that reads as before draws as before.
using VistaDaThread::mesmaThread;

// A row that stays in its place with what it showed: it keeps what it worked out of its thread
// and is not drawn again. Only thread rows are told apart; the others (a group's header whose
// threads changed, triage, the empty state, the Diary day) are few and drawn again.
bool mesmoDesenho(const Linha &velha, const Linha &nova)
{
    return (nova.tipo == Tipo::thread || nova.tipo == Tipo::confirmacao) && velha.tipo == nova.tipo
           && mesmaThread(velha.thread(), nova.thread());
}

} // namespace

const ThreadDeDemandas &ModeloDaLista::Linha::thread() const
{
    static const ThreadDeDemandas nenhuma;
    return daThread ? *daThread : nenhuma;
}

ModeloDaLista::Esboco ModeloDaLista::esbocar(const TiposDaJanela::ListaMontada &lista) const
{
    Esboco e;
    const QList<TiposDaJanela::EmTriagem> triagem = m_modelo.daThread().triagemVisivel();
    e.antes.reserve(size_t(triagem.size()) + 1);
    for (const TiposDaJanela::EmTriagem &t : triagem) {
        auto l = std::make_unique<Linha>();
        l->tipo = Tipo::triagem;
        l->triagem = t;
        l->id = idDe(Tipo::triagem, t.chave);
        e.antes.push_back(std::move(l));
    }
    if (lista.visiveis.isEmpty() && triagem.isEmpty()) {
        auto l = std::make_unique<Linha>();
        l->tipo = Tipo::vazio;
        l->id = idDe(Tipo::vazio);
        e.antes.push_back(std::move(l));
    }
    if (!m_modelo.filtroProjeto()) {
        const bool comDia = bool(m_modelo.diaPendente());
        qsizetype naLista = 0;
        e.blocos.reserve(size_t(lista.grupos.size()));
        for (const TiposDaJanela::GrupoDeProjeto &g : lista.grupos) {
            Bloco b;
            b.id = g.projeto;
            b.grupo = &g;
            b.threads = g.threads.constData();
            b.quantas = g.threads.size();
            b.cabecalho = true;
            b.dia = g.fixado && comDia;
            b.naLista = naLista;
            naLista += b.quantas;
            e.blocos.push_back(std::move(b));
        }
    } else if (!lista.visiveis.isEmpty()) {
        static const QString kFiltrada = idDe(Tipo::thread);
        Bloco b;
        b.id = kFiltrada;
        b.threads = lista.visiveis.constData();
        b.quantas = lista.visiveis.size();
        e.blocos.push_back(std::move(b));
    }
    // Only the threads being confirmed can have a confirmation row: found by key, not by a walk.
    for (const std::optional<QString> &chave :
         {m_modelo.confirmandoEncerramento(), m_modelo.confirmandoExclusao()}) {
        if (!chave)
            continue;
        const qsizetype p = lista.posicoes.value(*chave, -1);
        if (p < 0)
            continue;
        auto it = std::upper_bound(e.blocos.begin(),
                                   e.blocos.end(),
                                   p,
                                   [](qsizetype v, const Bloco &b) { return v < b.naLista; });
        if (it == e.blocos.begin())
            continue;
        Bloco &b = *--it;
        const qsizetype i = p - b.naLista;
        if (i >= b.quantas || b.threads[i].chave != *chave
            || !VistaDaLista::confirmacaoDaLinha(m_modelo, b.threads[i]).has_value()
            || b.confirmacoes.contains(i))
            continue;
        b.confirmacoes.insert(std::lower_bound(b.confirmacoes.cbegin(), b.confirmacoes.cend(), i),
                              i);
    }
    return e;
}

ModeloDaLista::Linhas ModeloDaLista::linhasDe(const Bloco &b) const
{
    Linhas linhas;
    linhas.reserve(size_t(b.linhas()));
    if (b.cabecalho) {
        auto l = std::make_unique<Linha>();
        l->tipo = Tipo::cabecalho;
        l->projeto = b.grupo->projeto;
        l->grupo = b.grupo;
        l->fixado = b.grupo->fixado;
        l->mostrarResumo = VistaDaLista::mostrarResumo(*b.grupo);
        l->id = idDe(Tipo::cabecalho, b.grupo->projeto);
        linhas.push_back(std::move(l));
    }
    if (b.dia) {
        auto dia = std::make_unique<Linha>();
        dia->tipo = Tipo::diaVazio;
        dia->id = idDe(Tipo::diaVazio, b.grupo->projeto);
        linhas.push_back(std::move(dia));
    }
    qsizetype k = 0;
    for (qsizetype i = 0; i < b.quantas; ++i) {
        const ThreadDeDemandas &t = b.threads[i];
        auto l = std::make_unique<Linha>();
        l->tipo = Tipo::thread;
        l->daThread = &t;
        l->id = t.chave;
        linhas.push_back(std::move(l));
        if (k < b.confirmacoes.size() && b.confirmacoes.at(k) == i) {
            auto c = std::make_unique<Linha>();
            c->tipo = Tipo::confirmacao;
            c->daThread = &t;
            c->id = idDe(Tipo::confirmacao, t.chave);
            linhas.push_back(std::move(c));
            ++k;
        }
    }
    return linhas;
}

void ModeloDaLista::posicionar(Esboco &esboco)
{
    qsizetype linha = qsizetype(esboco.antes.size());
    for (Bloco &b : esboco.blocos) {
        b.inicio = linha;
        linha += b.linhas();
    }
}

void ModeloDaLista::trocarTudo(Esboco esboco, TiposDaJanela::ListaMontada lista)
{
    posicionar(esboco);
    const qsizetype antes = qsizetype(esboco.antes.size());
    Linhas novas = std::move(esboco.antes);
    for (const Bloco &b : esboco.blocos) {
        Linhas doBloco = linhasDe(b);
        std::move(doBloco.begin(), doBloco.end(), std::back_inserter(novas));
    }
    beginResetModel();
    std::swap(m_linhas, novas);
    std::swap(m_lista, lista);
    std::swap(m_blocos, esboco.blocos);
    m_antes = antes;
    endResetModel();
    soltarAoFundo(std::move(novas), std::move(lista), std::move(esboco.blocos));
}

void ModeloDaLista::reconstruir()
{
    // The model keeps its built list until what it depends on changes.
    TiposDaJanela::ListaMontada lista = m_modelo.listaMontada();
    Esboco novo = esbocar(lista);
    posicionar(novo);
    const qsizetype total = novo.blocos.empty()
                                ? qsizetype(novo.antes.size())
                                : novo.blocos.back().inicio + novo.blocos.back().linhas();
    if (m_linhas.empty() || total == 0)
        return trocarTudo(std::move(novo), std::move(lista));

    // A group that shows the same rows in the same order is one piece on both sides: only the
    // groups that changed are followed row by row, so a reload costs what changed.
    QHash<QString, qsizetype> blocosVelhos;
    blocosVelhos.reserve(qsizetype(m_blocos.size()));
    for (size_t i = 0; i < m_blocos.size(); ++i)
        blocosVelhos.insert(m_blocos[i].id, qsizetype(i));
    std::vector<qsizetype> inteiroVelho(m_blocos.size(), -1);
    std::vector<qsizetype> inteiroNovo(novo.blocos.size(), -1);
    for (size_t j = 0; j < novo.blocos.size(); ++j) {
        const auto it = blocosVelhos.constFind(novo.blocos[j].id);
        if (it == blocosVelhos.constEnd() || inteiroVelho[size_t(*it)] >= 0
            || !mesmasLinhas(m_blocos[size_t(*it)], novo.blocos[j]))
            continue;
        inteiroVelho[size_t(*it)] = qsizetype(j);
        inteiroNovo[j] = *it;
    }

    // The pieces: a row, or a whole group that did not change (`bloco`).
    struct Peca
    {
        QString id;
        qsizetype peso = 1;
        // A row of the old rows, or of `novas`.
        qsizetype linha = -1;
        qsizetype bloco = -1;
    };
    QList<Peca> velhas;
    velhas.reserve(m_antes + qsizetype(m_blocos.size()));
    for (qsizetype r = 0; r < m_antes; ++r)
        velhas.append(Peca{m_linhas[size_t(r)]->id, 1, r, -1});
    for (size_t i = 0; i < m_blocos.size(); ++i) {
        const Bloco &b = m_blocos[i];
        if (inteiroVelho[i] >= 0) {
            velhas.append(Peca{b.id, b.linhas(), b.inicio, qsizetype(i)});
            continue;
        }
        for (qsizetype r = b.inicio; r < b.inicio + b.linhas(); ++r)
            velhas.append(Peca{m_linhas[size_t(r)]->id, 1, r, -1});
    }
    Linhas novas = std::move(novo.antes);
    const qsizetype antes = qsizetype(novas.size());
    QList<Peca> pecas;
    pecas.reserve(antes + qsizetype(novo.blocos.size()));
    for (qsizetype r = 0; r < antes; ++r)
        pecas.append(Peca{novas[size_t(r)]->id, 1, r, -1});
    for (size_t j = 0; j < novo.blocos.size(); ++j) {
        const Bloco &b = novo.blocos[j];
        if (inteiroNovo[j] >= 0) {
            pecas.append(Peca{b.id, b.linhas(), -1, qsizetype(j)});
            continue;
        }
        for (std::unique_ptr<Linha> &l : linhasDe(b)) {
            pecas.append(Peca{l->id, 1, qsizetype(novas.size()), -1});
            novas.push_back(std::move(l));
        }
    }

    QHash<QString, int> destino;
    destino.reserve(pecas.size());
    for (qsizetype i = 0; i < pecas.size(); ++i) {
        // Two rows alike (a key read twice) cannot be followed one by one.
        if (destino.contains(pecas.at(i).id)) {
            Esboco tudo = esbocar(lista);
            return trocarTudo(std::move(tudo), std::move(lista));
        }
        destino.insert(pecas.at(i).id, int(i));
    }

    // The pieces shown that stay, and of those the most rows that keep their order: these
    // never move.
    QList<qsizetype> mantidas;
    QList<int> alvos;
    QList<qsizetype> pesos;
    std::vector<bool> tomados(size_t(pecas.size()), false);
    for (qsizetype i = 0; i < velhas.size(); ++i) {
        const Peca &velha = velhas.at(i);
        const auto it = destino.constFind(velha.id);
        // A group stays a group and a row a row.
        if (it == destino.constEnd() || (velha.bloco >= 0) != (pecas.at(*it).bloco >= 0))
            continue;
        // The rows shown alike too: the first keeps the place, the other goes.
        if (tomados[size_t(*it)])
            continue;
        tomados[size_t(*it)] = true;
        mantidas.append(i);
        alvos.append(*it);
        pesos.append(velha.peso);
    }
    const std::vector<bool> ficam = emOrdem(alvos, pesos, int(pecas.size()));
    std::vector<bool> fica(size_t(velhas.size()), false);
    std::vector<bool> estavel(size_t(pecas.size()), false);
    for (qsizetype k = 0; k < mantidas.size(); ++k) {
        if (ficam[size_t(k)]) {
            fica[size_t(mantidas.at(k))] = true;
            estavel[size_t(alvos.at(k))] = true;
        }
    }

    Linhas soltas;
    // What goes or moves leaves first, from the end, one run of rows at a time.
    for (qsizetype fim = velhas.size() - 1; fim >= 0;) {
        if (fica[size_t(fim)]) {
            --fim;
            continue;
        }
        qsizetype inicio = fim;
        while (inicio > 0 && !fica[size_t(inicio - 1)])
            --inicio;
        const auto de = m_linhas.begin() + velhas.at(inicio).linha;
        const auto ate = m_linhas.begin() + velhas.at(fim).linha + velhas.at(fim).peso;
        beginRemoveRows({}, int(de - m_linhas.begin()), int(ate - m_linhas.begin()) - 1);
        std::move(de, ate, std::back_inserter(soltas));
        m_linhas.erase(de, ate);
        endRemoveRows();
        fim = inicio - 1;
    }
    // The rows left are in their new order; what came or moved goes in between them.
    qsizetype linha = 0;
    for (qsizetype i = 0; i < pecas.size();) {
        if (estavel[size_t(i)]) {
            linha += pecas.at(i).peso;
            ++i;
            continue;
        }
        qsizetype fim = i;
        Linhas vindas;
        for (;; ++fim) {
            const Peca &p = pecas.at(fim);
            if (p.bloco < 0) {
                vindas.push_back(std::move(novas[size_t(p.linha)]));
            } else {
                // A group that did not change but moved.
                Linhas doBloco = linhasDe(novo.blocos[size_t(p.bloco)]);
                std::move(doBloco.begin(), doBloco.end(), std::back_inserter(vindas));
            }
            if (fim + 1 >= pecas.size() || estavel[size_t(fim + 1)])
                break;
        }
        const qsizetype quantas = qsizetype(vindas.size());
        beginInsertRows({}, int(linha), int(linha + quantas - 1));
        m_linhas.insert(m_linhas.begin() + linha,
                        std::make_move_iterator(vindas.begin()),
                        std::make_move_iterator(vindas.end()));
        endInsertRows();
        linha += quantas;
        i = fim + 1;
    }
    // The rows that stayed take what they show now (a title, a state, a group's summary); a
    // group that did not change only points at its new read. Of these, only the rows that draw
    // something else are drawn again: one answered thread repaints its row and its header.
    std::vector<bool> redesenhar(m_linhas.size(), false);
    linha = 0;
    for (qsizetype i = 0; i < pecas.size(); ++i) {
        const Peca &p = pecas.at(i);
        if (estavel[size_t(i)] && p.bloco < 0) {
            std::unique_ptr<Linha> &nova = novas[size_t(p.linha)];
            if (mesmoDesenho(*m_linhas[size_t(linha)], *nova))
                nova->aparencia = std::move(m_linhas[size_t(linha)]->aparencia);
            else
                redesenhar[size_t(linha)] = true;
            soltas.push_back(std::exchange(m_linhas[size_t(linha)], std::move(nova)));
        } else if (estavel[size_t(i)]) {
            const Bloco &b = novo.blocos[size_t(p.bloco)];
            qsizetype r = linha + qsizetype(b.cabecalho);
            // The day's row reads the clock and the day shown.
            if (b.dia)
                redesenhar[size_t(r++)] = true;
            bool algumaMudou = false;
            qsizetype k = 0;
            for (qsizetype t = 0; t < b.quantas; ++t) {
                Linha &l = *m_linhas[size_t(r)];
                const bool mudou = !mesmaThread(l.thread(), b.threads[t]);
                l.daThread = &b.threads[t];
                if (mudou) {
                    l.aparencia.reset();
                    redesenhar[size_t(r)] = true;
                    algumaMudou = true;
                }
                ++r;
                if (k < b.confirmacoes.size() && b.confirmacoes.at(k) == t) {
                    Linha &c = *m_linhas[size_t(r)];
                    c.daThread = l.daThread;
                    if (mudou) {
                        c.aparencia.reset();
                        redesenhar[size_t(r)] = true;
                    }
                    ++r;
                    ++k;
                }
            }
            if (b.cabecalho) {
                // The summary counts the group's threads.
                Linha &l = *m_linhas[size_t(linha)];
                const bool mostrarResumo = VistaDaLista::mostrarResumo(*b.grupo);
                if (algumaMudou || l.fixado != b.grupo->fixado
                    || l.mostrarResumo != mostrarResumo) {
                    l.resumo.reset();
                    redesenhar[size_t(linha)] = true;
                }
                l.grupo = b.grupo;
                l.fixado = b.grupo->fixado;
                l.mostrarResumo = mostrarResumo;
            }
        }
        linha += p.peso;
    }
    std::swap(m_blocos, novo.blocos);
    m_antes = antes;
    std::swap(m_lista, lista);
    for (size_t de = 0; de < redesenhar.size();) {
        if (!redesenhar[de]) {
            ++de;
            continue;
        }
        size_t ate = de;
        while (ate + 1 < redesenhar.size() && redesenhar[ate + 1])
            ++ate;
        emit dataChanged(index(int(de)), index(int(ate)), {DesenhoRole});
        de = ate + 1;
    }
    // The rows replaced point into the list replaced: they go together.
    soltarAoFundo(std::move(soltas), std::move(lista), std::move(novo.blocos), std::move(novas));
}

void ModeloDaLista::redesenharThreads(const QList<std::optional<QString>> &chaves)
{
    for (const std::optional<QString> &chave : chaves) {
        if (!chave)
            continue;
        const int row = linhaDaThread(*chave);
        if (row < 0)
            continue;
        const bool comConfirmacao = row + 1 < int(m_linhas.size())
                                    && m_linhas[size_t(row) + 1]->tipo == Tipo::confirmacao;
        emit dataChanged(index(row), index(comConfirmacao ? row + 1 : row), {SelecionadaRole});
    }
}
