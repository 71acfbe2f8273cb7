// The thread builder of DemandsStore: history lines and review state to threads.

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <QJsonValue>
#include <QMap>
#include <QMutex>
#include <QSet>

#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "base/history/ChavesDasLinhas.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/history/Texto.h"
#include "base/tasks/CaixaDeTarefas.h"

using Linha = DemandsStore::Linha;
using Review = DemandsStore::Review;

namespace {

constexpr qint64 kFuturo = std::numeric_limits<qint64>::max();
constexpr qint64 kPassado = std::numeric_limits<qint64>::min();

// A session such as "site-d7" and a project such as "Site" both come out as "site".
QString nomeNormalizado(const QString &text)
{
    QString s = text;
    const qsizetype hyphen = s.lastIndexOf(QLatin1Char('-'));
    if (hyphen >= 0) {
        const qsizetype tail = s.size() - hyphen - 1;
        bool alnum = tail >= 2 && tail <= 4;
        for (qsizetype i = hyphen + 1; alnum && i < s.size(); ++i) {
            const char16_t c = s.at(i).unicode();
            alnum
                = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        }
        if (alnum)
            s.truncate(hyphen);
    }
    return Texto::aparaEspacos(s.toLower());
}

// Follow-ups hang under the request they name (by line id, else by reference); twelve
// levels at most, and a chain of parents that loops never reaches the thread.
QList<Demanda> aninhar(QList<Demanda> demandas)
{
    const qsizetype n = demandas.size();
    QHash<QString, qsizetype> porChave;
    QHash<QString, qsizetype> porReferencia;
    for (qsizetype i = 0; i < n; ++i) {
        if (!porChave.contains(demandas[i].chave))
            porChave.insert(demandas[i].chave, i);
        if (!porReferencia.contains(demandas[i].referencia))
            porReferencia.insert(demandas[i].referencia, i);
    }
    std::vector<qsizetype> topo;
    std::vector<std::vector<qsizetype>> filhos(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const auto &pai = demandas[i].pai;
        qsizetype j = -1;
        if (pai) {
            j = porChave.value(*pai, -1);
            if (j < 0)
                j = porReferencia.value(*pai, -1);
        }
        if (j < 0)
            topo.push_back(i);
        else
            filhos[size_t(j)].push_back(i);
    }
    auto porEm = [&](std::vector<qsizetype> &v) {
        std::stable_sort(v.begin(), v.end(), [&](qsizetype a, qsizetype b) {
            return demandas[a].em < demandas[b].em;
        });
    };
    std::function<Demanda(qsizetype, int)> montar = [&](qsizetype i, int nivel) {
        Demanda d = std::move(demandas[i]);
        if (nivel <= 11) {
            std::vector<qsizetype> &meus = filhos[size_t(i)];
            porEm(meus);
            for (const qsizetype c : meus)
                d.filhos.append(montar(c, nivel + 1));
        }
        return d;
    };
    porEm(topo);
    QList<Demanda> out;
    out.reserve(qsizetype(topo.size()));
    for (const qsizetype i : topo)
        out.append(montar(i, 0));
    return out;
}

EstadoDemanda estadoDe(const Review *review, bool manual, bool entregue, bool temRelato)
{
    if (review && review->estado == QLatin1String("aprovado"))
        return EstadoDemanda::aprovado;
    if (review && review->estado == QLatin1String("reprovado"))
        return EstadoDemanda::reprovado;
    if (manual)
        return EstadoDemanda::aprovado;
    if (!entregue)
        return EstadoDemanda::naoEntregue;
    return temRelato ? EstadoDemanda::emRevisao : EstadoDemanda::aguardando;
}

// A rework or addendum the window addressed to the agent that the pipeline kept as a manual
// line because no session could be had: the window's own header still opens its text.
std::optional<TipoDeDemanda> guardadoNoLugarDe(const Linha &linha)
{
    if (linha.origem != QLatin1String("manual") || !linha.pai)
        return std::nullopt;
    if (linha.texto.startsWith(QLatin1String("Retrabalho da demanda ")))
        return TipoDeDemanda::retrabalho;
    if (linha.texto.startsWith(QStringLiteral("Detalhe adicional à demanda ")))
        return TipoDeDemanda::adendo;
    return std::nullopt;
}

std::optional<QString> aparadoOuNada(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return Utils::Strings::nilSeVazio(text->trimmed());
}

// The two interface texts a build holds: another language rebuilds every thread.
QString textosDoIdioma()
{
    return traduzido(QStringLiteral("Sem projeto"))
           + traduzido(QStringLiteral("A mensagem não chegou ao destino."));
}

// The builder's working state, kept from one build of a history to the next. Appended lines
// are worked into it and only their threads are built again. Whatever an appended line could
// change beyond its own threads (a time not after everything read, a reference, line id or
// target already known, a report taking a request another report had) sends the build back
// over the whole history, so both ways give the same threads.
class MontadorDeThreads
{
public:
    QList<ThreadDeDemandas> montar(const QString &caminho,
                                   const std::optional<QByteArray> &reviews,
                                   const DemandsStore::Historico &historico);

private:
    // A request line; its time may have been moved by the review state.
    struct Pedido
    {
        qsizetype linha = 0;
        QDateTime at;
        qint64 t = 0;
        int grupo = -1;
    };
    struct Relatorio
    {
        qsizetype linha = 0;
        qint64 t = 0;
    };
    // One thread's request lines, oldest first.
    struct Grupo
    {
        QString chave;
        std::vector<int> pedidos;
    };
    // Positions in `m_todos` (time order) of the requests with one project or session name;
    // `anterior` skips the ones already paired.
    struct Lista
    {
        std::vector<int> posicoes;
        std::vector<int> anterior;
        int achar(int k)
        {
            int root = k;
            while (root >= 0 && anterior[size_t(root)] != root)
                root = anterior[size_t(root)];
            while (k >= 0 && anterior[size_t(k)] != k) {
                const int next = anterior[size_t(k)];
                anterior[size_t(k)] = root;
                k = next;
            }
            return root;
        }
    };

    const Linha &linha(qsizetype i) const { return m_historico[i]; }
    const Linha &linhaDo(int q) const { return linha(m_pedidos[size_t(q)].linha); }
    const Linha &linhaDoRelatorio(int r) const { return linha(m_relatorios[size_t(r)].linha); }
    const Review *reviewDe(const QString &chave) const
    {
        return m_reviewDe.isEmpty() ? nullptr : m_reviewDe.value(chave, nullptr);
    }
    void instalarReviews(const std::optional<QByteArray> &bytes);
    bool trocarReviews(const std::optional<QByteArray> &bytes, QSet<int> &afetados);
    void limpar();
    void tudo();
    bool acrescentar(qsizetype desde, QSet<int> &afetados);

    Pedido pedidoDe(qsizetype i) const;
    void receber(const Linha &ack);
    QString chaveDe(qsizetype i);
    int grupoDe(const QString &chave);
    void indexarPedido(int q);
    void indexarGrupos();
    void ordenarPorTempo(std::vector<int> &indices) const;

    int pedidoDoAlvo(const QString &alvo) const;
    bool colocarNomeado(int r, QSet<int> *afetados);
    bool vaiPeloNome(int r) const;
    void colocarPeloNome(int r, QSet<int> *afetados);
    void afetarPedido(int q, QSet<int> *afetados) const;
    const QString &normalizar(const QString &text);
    void indexar();
    void entrarNoIndice(int pos);
    int candidato(Lista &lista, qint64 t);

    std::optional<ThreadDeDemandas> thread(int g) const;
    bool antes(int a, int b) const;
    void reordenar(const QSet<int> &afetados);

    bool m_pronto = false;
    QString m_caminho;
    quint64 m_geracao = 0;
    QString m_idioma;
    QString m_naoChegou;
    DemandsStore::Historico m_historico;

    std::optional<QByteArray> m_bytesDasReviews;
    DemandsStore::Reviews m_reviews;
    QHash<QString, const Review *> m_reviewDe;

    // Lines as grouped.
    std::vector<Pedido> m_pedidos;
    std::vector<Relatorio> m_relatorios; // time order
    QHash<QString, QDateTime> m_recebidas;
    QHash<QString, qsizetype> m_primeiroPorId;
    QHash<qsizetype, QString> m_sinteticos;
    QHash<QString, QString> m_slugs;
    // Parents that no request line had when a synthetic key stopped at them.
    QSet<QString> m_paisSoltos;
    std::vector<Grupo> m_grupos;
    QHash<QString, int> m_grupoDa;
    // The threads a change of one line id's review, pairing or acknowledgement reaches; made
    // when first appending, so a first build does without them.
    bool m_gruposIndexados = false;
    QHash<QString, QList<int>> m_gruposDoId;
    QHash<QString, QList<int>> m_gruposDaEntrega;
    qint64 m_ultimoPedido = kPassado;
    qint64 m_ultimoRelatorio = kPassado;

    // Pairing: reports with the requests they answer. Lines written in one second share an
    // id (a "vaga"), and with it their report.
    std::vector<qint64> m_fim;
    QHash<QString, int> m_porReferencia;
    std::vector<int> m_todos;
    QHash<QString, int> m_vaga;
    std::vector<int> m_vagaDe;
    QHash<QString, int> m_porId;
    std::vector<int> m_relatorioDa;
    std::vector<bool> m_nomeado;
    QSet<QString> m_colocados;
    QHash<QString, int> m_idsDeRelatorio;
    QSet<QString> m_alvosSoltos;
    QHash<QString, QString> m_normalizados;
    QHash<QString, Lista> m_porNome;
    bool m_indexado = false;

    std::vector<std::optional<ThreadDeDemandas>> m_threads;
    std::vector<int> m_ordem;
    std::optional<QList<ThreadDeDemandas>> m_lista;
};

QList<ThreadDeDemandas> MontadorDeThreads::montar(const QString &caminho,
                                                  const std::optional<QByteArray> &reviews,
                                                  const DemandsStore::Historico &historico)
{
    const QString idioma = textosDoIdioma();
    const qsizetype lidas = m_historico.size();
    // More new lines than old ones are built faster from the start.
    const bool continua = m_pronto && caminho == m_caminho && historico.geracao() == m_geracao
                          && historico.size() >= lidas && historico.size() - lidas <= lidas
                          && idioma == m_idioma;
    m_historico = historico;
    QSet<int> afetados;
    if (continua && trocarReviews(reviews, afetados) && acrescentar(lidas, afetados)) {
        reordenar(afetados);
    } else {
        m_caminho = caminho;
        m_geracao = historico.geracao();
        m_idioma = idioma;
        m_naoChegou = traduzido(QStringLiteral("A mensagem não chegou ao destino."));
        instalarReviews(reviews);
        tudo();
        m_pronto = true;
    }
    if (!m_lista) {
        QList<ThreadDeDemandas> lista;
        lista.reserve(qsizetype(m_ordem.size()));
        for (const int g : m_ordem)
            lista.append(*m_threads[size_t(g)]);
        m_lista = std::move(lista);
    }
    return *m_lista;
}

void MontadorDeThreads::instalarReviews(const std::optional<QByteArray> &bytes)
{
    m_bytesDasReviews = bytes;
    m_reviews = bytes ? DemandsStore::decodificarReviews(*bytes).value_or(DemandsStore::Reviews{})
                      : DemandsStore::Reviews{};
    m_reviewDe.clear();
    m_reviewDe.reserve(m_reviews.size());
    for (auto it = m_reviews.constBegin(); it != m_reviews.constEnd(); ++it)
        m_reviewDe.insert(it.key(), &it.value());
}

bool MontadorDeThreads::trocarReviews(const std::optional<QByteArray> &bytes, QSet<int> &afetados)
{
    if (bytes == m_bytesDasReviews)
        return true;
    indexarGrupos();
    const DemandsStore::Reviews antigas = m_reviews;
    instalarReviews(bytes);
    // A moved time can change which report answers which request anywhere.
    bool semMudarTempos = true;
    auto mudou = [&](const QString &chave, const Review *antes, const Review *depois) {
        if ((antes ? antes->em : std::nullopt) != (depois ? depois->em : std::nullopt))
            semMudarTempos = false;
        if (const auto g = m_grupoDa.constFind(chave); g != m_grupoDa.constEnd())
            afetados.insert(*g);
        for (const int g : m_gruposDoId.value(chave))
            afetados.insert(g);
    };
    auto a = antigas.constBegin();
    auto b = m_reviews.constBegin();
    while (a != antigas.constEnd() || b != m_reviews.constEnd()) {
        if (b == m_reviews.constEnd() || (a != antigas.constEnd() && a.key() < b.key())) {
            mudou(a.key(), &a.value(), nullptr);
            ++a;
        } else if (a == antigas.constEnd() || b.key() < a.key()) {
            mudou(b.key(), nullptr, &b.value());
            ++b;
        } else {
            if (!(a.value() == b.value()))
                mudou(a.key(), &a.value(), &b.value());
            ++a;
            ++b;
        }
    }
    return semMudarTempos;
}

void MontadorDeThreads::limpar()
{
    m_pedidos.clear();
    m_relatorios.clear();
    m_recebidas.clear();
    m_primeiroPorId.clear();
    m_sinteticos.clear();
    m_paisSoltos.clear();
    m_grupos.clear();
    m_grupoDa.clear();
    m_gruposIndexados = false;
    m_gruposDoId.clear();
    m_gruposDaEntrega.clear();
    m_ultimoPedido = kPassado;
    m_ultimoRelatorio = kPassado;
    m_fim.clear();
    m_porReferencia.clear();
    m_todos.clear();
    m_vaga.clear();
    m_vagaDe.clear();
    m_porId.clear();
    m_relatorioDa.clear();
    m_nomeado.clear();
    m_colocados.clear();
    m_idsDeRelatorio.clear();
    m_alvosSoltos.clear();
    m_porNome.clear();
    m_indexado = false;
    m_threads.clear();
    m_ordem.clear();
    m_lista.reset();
}

MontadorDeThreads::Pedido MontadorDeThreads::pedidoDe(qsizetype i) const
{
    const Linha &l = linha(i);
    Pedido p{i, l.at, 0, -1};
    if (const Review *review = reviewDe(l.id); review && review->em) {
        if (const auto movida = History::lerData(QStringView(*review->em)))
            p.at = *movida;
    }
    p.t = p.at.toSecsSinceEpoch();
    return p;
}

void MontadorDeThreads::receber(const Linha &ack)
{
    if (!ack.alvo)
        return;
    auto it = m_recebidas.find(*ack.alvo);
    if (it == m_recebidas.end())
        m_recebidas.insert(*ack.alvo, ack.at);
    else if (ack.at < *it)
        *it = ack.at;
}

// The stored key, else the synthetic key of the line that starts the chain of parents (at
// most 50 moves up; the first request line of an id is the one a parent names).
QString MontadorDeThreads::chaveDe(qsizetype i)
{
    const Linha &l = linha(i);
    if (l.thread)
        return *l.thread;
    qsizetype raiz = i;
    for (int passos = 0; passos < 50 && linha(raiz).pai; ++passos) {
        const qsizetype acima = m_primeiroPorId.value(*linha(raiz).pai, -1);
        if (acima < 0) {
            m_paisSoltos.insert(*linha(raiz).pai);
            break;
        }
        raiz = acima;
    }
    auto known = m_sinteticos.constFind(raiz);
    if (known == m_sinteticos.constEnd())
        known = m_sinteticos.insert(raiz, ChavesDasLinhas::sintetica(linha(raiz), m_slugs));
    return *known;
}

int MontadorDeThreads::grupoDe(const QString &chave)
{
    auto it = m_grupoDa.constFind(chave);
    if (it == m_grupoDa.constEnd()) {
        it = m_grupoDa.insert(chave, int(m_grupos.size()));
        m_grupos.push_back({chave, {}});
    }
    return *it;
}

void MontadorDeThreads::indexarPedido(int q)
{
    const Linha &l = linhaDo(q);
    const int g = m_pedidos[size_t(q)].grupo;
    auto guardar = [g](QList<int> &grupos) {
        if (!grupos.contains(g))
            grupos.append(g);
    };
    guardar(m_gruposDoId[l.id]);
    guardar(m_gruposDaEntrega[l.demandaId.value_or(QString())]);
}

void MontadorDeThreads::indexarGrupos()
{
    if (m_gruposIndexados)
        return;
    m_gruposIndexados = true;
    for (size_t q = 0; q < m_pedidos.size(); ++q) {
        if (m_pedidos[q].grupo >= 0)
            indexarPedido(int(q));
    }
}

void MontadorDeThreads::ordenarPorTempo(std::vector<int> &indices) const
{
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
        return m_pedidos[size_t(a)].t < m_pedidos[size_t(b)].t;
    });
}

void MontadorDeThreads::tudo()
{
    limpar();
    const qsizetype n = m_historico.size();
    m_pedidos.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const Linha &l = linha(i);
        if (l.kind == QLatin1String("report")) {
            m_relatorios.push_back({i, l.at.toSecsSinceEpoch()});
        } else if (l.kind == QLatin1String("ack")) {
            receber(l);
        } else {
            m_pedidos.push_back(pedidoDe(i));
            if (!m_primeiroPorId.contains(l.id))
                m_primeiroPorId.insert(l.id, i);
        }
    }
    m_grupoDa.reserve(qsizetype(m_pedidos.size() / 4 + 16));
    for (size_t q = 0; q < m_pedidos.size(); ++q) {
        Pedido &p = m_pedidos[q];
        p.grupo = grupoDe(chaveDe(p.linha));
        m_grupos[size_t(p.grupo)].pedidos.push_back(int(q));
        m_ultimoPedido = std::max(m_ultimoPedido, p.t);
    }

    const size_t np = m_pedidos.size();
    m_fim.assign(np, kFuturo);
    m_porReferencia.reserve(qsizetype(np));
    m_todos.reserve(np);
    for (Grupo &g : m_grupos) {
        ordenarPorTempo(g.pedidos);
        for (size_t p = 0; p < g.pedidos.size(); ++p) {
            const int q = g.pedidos[p];
            if (p + 1 < g.pedidos.size())
                m_fim[size_t(q)] = m_pedidos[size_t(g.pedidos[p + 1])].t;
            const Linha &l = linhaDo(q);
            m_porReferencia.insert(
                l.demandaId ? *l.demandaId : g.chave + QLatin1Char('.') + QString::number(p + 1),
                q);
            m_todos.push_back(q);
        }
    }
    ordenarPorTempo(m_todos);
    m_vaga.reserve(qsizetype(np));
    m_porId.reserve(qsizetype(np));
    m_vagaDe.assign(np, -1);
    for (const int q : m_todos) {
        const QString &id = linhaDo(q).id;
        auto it = m_vaga.constFind(id);
        if (it == m_vaga.constEnd())
            it = m_vaga.insert(id, int(m_vaga.size()));
        m_vagaDe[size_t(q)] = *it;
        m_porId.insert(id, q);
    }
    m_relatorioDa.assign(size_t(m_vaga.size()), -1);
    m_nomeado.assign(size_t(m_vaga.size()), false);

    std::stable_sort(m_relatorios.begin(),
                     m_relatorios.end(),
                     [](const Relatorio &a, const Relatorio &b) { return a.t < b.t; });
    for (size_t r = 0; r < m_relatorios.size(); ++r) {
        ++m_idsDeRelatorio[linhaDoRelatorio(int(r)).id];
        m_ultimoRelatorio = std::max(m_ultimoRelatorio, m_relatorios[r].t);
        colocarNomeado(int(r), nullptr);
    }
    std::vector<int> restantes;
    for (size_t r = 0; r < m_relatorios.size(); ++r) {
        if (vaiPeloNome(int(r)))
            restantes.push_back(int(r));
    }
    for (const int r : restantes)
        colocarPeloNome(r, nullptr);

    m_threads.resize(m_grupos.size());
    m_ordem.reserve(m_grupos.size());
    for (size_t g = 0; g < m_grupos.size(); ++g) {
        m_threads[g] = thread(int(g));
        if (m_threads[g])
            m_ordem.push_back(int(g));
    }
    std::stable_sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) { return antes(a, b); });
}

bool MontadorDeThreads::acrescentar(qsizetype desde, QSet<int> &afetados)
{
    const qsizetype n = m_historico.size();
    if (desde == n)
        return true;
    indexarGrupos();
    // Every new request comes after everything read, so nothing read moves.
    const qint64 depoisDe = std::max(m_ultimoPedido, m_ultimoRelatorio);
    std::vector<int> novos;
    const size_t primeiroRelatorio = m_relatorios.size();
    for (qsizetype i = desde; i < n; ++i) {
        const Linha &l = linha(i);
        if (l.kind == QLatin1String("report")) {
            const qint64 t = l.at.toSecsSinceEpoch();
            if (t < m_ultimoRelatorio || m_idsDeRelatorio.contains(l.id))
                return false;
            m_relatorios.push_back({i, t});
        } else if (l.kind == QLatin1String("ack")) {
            receber(l);
            if (l.alvo) {
                for (const int g : m_gruposDaEntrega.value(*l.alvo))
                    afetados.insert(g);
            }
        } else {
            const Pedido p = pedidoDe(i);
            if (p.t <= depoisDe || m_primeiroPorId.contains(l.id) || m_paisSoltos.contains(l.id)
                || m_alvosSoltos.contains(l.id))
                return false;
            m_primeiroPorId.insert(l.id, i);
            novos.push_back(int(m_pedidos.size()));
            m_pedidos.push_back(p);
        }
    }

    // New requests join their threads in time order, as a whole build would place them.
    QMap<int, std::vector<int>> porGrupo;
    for (const int q : novos) {
        Pedido &p = m_pedidos[size_t(q)];
        p.grupo = grupoDe(chaveDe(p.linha));
        indexarPedido(q);
        porGrupo[p.grupo].push_back(q);
        afetados.insert(p.grupo);
        m_ultimoPedido = std::max(m_ultimoPedido, p.t);
    }
    m_fim.resize(m_pedidos.size(), kFuturo);
    m_vagaDe.resize(m_pedidos.size(), -1);
    std::vector<int> cauda;
    for (auto it = porGrupo.begin(); it != porGrupo.end(); ++it) {
        std::vector<int> &qs = it.value();
        ordenarPorTempo(qs);
        Grupo &g = m_grupos[size_t(it.key())];
        if (!g.pedidos.empty())
            m_fim[size_t(g.pedidos.back())] = m_pedidos[size_t(qs.front())].t;
        for (size_t j = 0; j < qs.size(); ++j) {
            const int q = qs[j];
            if (j + 1 < qs.size())
                m_fim[size_t(q)] = m_pedidos[size_t(qs[j + 1])].t;
            const Linha &l = linhaDo(q);
            const QString referencia
                = l.demandaId ? *l.demandaId
                              : g.chave + QLatin1Char('.') + QString::number(g.pedidos.size() + 1);
            if (m_porReferencia.contains(referencia) || m_alvosSoltos.contains(referencia))
                return false;
            m_porReferencia.insert(referencia, q);
            g.pedidos.push_back(q);
            cauda.push_back(q);
        }
    }
    ordenarPorTempo(cauda);
    for (const int q : cauda) {
        const QString &id = linhaDo(q).id;
        if (m_vaga.contains(id))
            return false;
        const int v = int(m_vaga.size());
        m_vaga.insert(id, v);
        m_vagaDe[size_t(q)] = v;
        m_porId.insert(id, q);
        m_relatorioDa.push_back(-1);
        m_nomeado.push_back(false);
        m_todos.push_back(q);
        if (m_indexado)
            entrarNoIndice(int(m_todos.size()) - 1);
    }

    std::stable_sort(m_relatorios.begin() + qsizetype(primeiroRelatorio),
                     m_relatorios.end(),
                     [](const Relatorio &a, const Relatorio &b) { return a.t < b.t; });
    for (size_t r = primeiroRelatorio; r < m_relatorios.size(); ++r) {
        ++m_idsDeRelatorio[linhaDoRelatorio(int(r)).id];
        m_ultimoRelatorio = std::max(m_ultimoRelatorio, m_relatorios[r].t);
    }
    for (size_t r = primeiroRelatorio; r < m_relatorios.size(); ++r) {
        if (!colocarNomeado(int(r), &afetados))
            return false;
    }
    std::vector<int> restantes;
    for (size_t r = primeiroRelatorio; r < m_relatorios.size(); ++r) {
        if (vaiPeloNome(int(r)))
            restantes.push_back(int(r));
    }
    for (const int r : restantes)
        colocarPeloNome(r, &afetados);
    return true;
}

int MontadorDeThreads::pedidoDoAlvo(const QString &alvo) const
{
    const int q = m_porReferencia.value(alvo, -1);
    return q >= 0 ? q : m_porId.value(alvo, -1);
}

void MontadorDeThreads::afetarPedido(int q, QSet<int> *afetados) const
{
    if (!afetados)
        return;
    for (const int g : m_gruposDoId.value(linhaDo(q).id))
        afetados->insert(g);
}

// A report that names its request (by reference, else by line id) is its report; a later one
// takes its place. While appending (`afetados` given), taking the place of a report paired by
// name would move that one elsewhere: false.
bool MontadorDeThreads::colocarNomeado(int r, QSet<int> *afetados)
{
    const Linha &rel = linhaDoRelatorio(r);
    if (!rel.alvo)
        return true;
    const int q = pedidoDoAlvo(*rel.alvo);
    if (q < 0) {
        m_alvosSoltos.insert(*rel.alvo);
        return true;
    }
    const int v = m_vagaDe[size_t(q)];
    int &atual = m_relatorioDa[size_t(v)];
    if (atual >= 0) {
        const QString &antigo = linhaDoRelatorio(atual).id;
        if (afetados && (!m_nomeado[size_t(v)] || m_idsDeRelatorio.value(antigo) > 1))
            return false;
        m_colocados.remove(antigo);
    }
    atual = r;
    m_nomeado[size_t(v)] = true;
    m_colocados.insert(rel.id);
    afetarPedido(q, afetados);
    return true;
}

// Reports that name no request the history has, nor share an id with a placed one.
bool MontadorDeThreads::vaiPeloNome(int r) const
{
    const Linha &rel = linhaDoRelatorio(r);
    if (m_colocados.contains(rel.id))
        return false;
    return !rel.alvo || pedidoDoAlvo(*rel.alvo) < 0;
}

const QString &MontadorDeThreads::normalizar(const QString &text)
{
    auto it = m_normalizados.constFind(text);
    if (it == m_normalizados.constEnd())
        it = m_normalizados.insert(text, nomeNormalizado(text));
    return *it;
}

void MontadorDeThreads::entrarNoIndice(int pos)
{
    const Linha &l = linhaDo(m_todos[size_t(pos)]);
    const QString a = normalizar(l.projeto);
    const QString b = normalizar(l.sessao);
    auto entrar = [&](const QString &nome) {
        Lista &lista = m_porNome[nome];
        lista.anterior.push_back(int(lista.posicoes.size()));
        lista.posicoes.push_back(pos);
    };
    if (!a.isEmpty())
        entrar(a);
    if (!b.isEmpty() && b != a)
        entrar(b);
}

void MontadorDeThreads::indexar()
{
    m_indexado = true;
    for (size_t pos = 0; pos < m_todos.size(); ++pos)
        entrarNoIndice(int(pos));
}

// The newest unpaired request of the list that is older than t and whose window (up to the
// next request of its own thread) holds t.
int MontadorDeThreads::candidato(Lista &lista, qint64 t)
{
    auto it = std::lower_bound(
        lista.posicoes.begin(), lista.posicoes.end(), t, [&](int pos, qint64 value) {
            return m_pedidos[size_t(m_todos[size_t(pos)])].t < value;
        });
    int k = int(it - lista.posicoes.begin()) - 1;
    while ((k = k >= 0 ? lista.achar(k) : -1) >= 0) {
        const int q = m_todos[size_t(lista.posicoes[size_t(k)])];
        if (m_relatorioDa[size_t(m_vagaDe[size_t(q)])] >= 0) {
            lista.anterior[size_t(k)] = k - 1;
            continue;
        }
        if (t < m_fim[size_t(q)])
            return lista.posicoes[size_t(k)];
        k -= 1;
    }
    return -1;
}

// A report that names nothing the history has goes to the newest earlier request of the same
// project or session whose window holds it.
void MontadorDeThreads::colocarPeloNome(int r, QSet<int> *afetados)
{
    const Linha &rel = linhaDoRelatorio(r);
    const QString a = normalizar(rel.projeto);
    const QString b = normalizar(rel.sessao);
    if (a.isEmpty() && b.isEmpty())
        return;
    if (!m_indexado)
        indexar();
    int melhor = -1;
    for (const QString &nome : {a, b}) {
        if (nome.isEmpty())
            continue;
        auto lista = m_porNome.find(nome);
        if (lista != m_porNome.end())
            melhor = std::max(melhor, candidato(*lista, m_relatorios[size_t(r)].t));
    }
    if (melhor < 0)
        return;
    const int q = m_todos[size_t(melhor)];
    const int v = m_vagaDe[size_t(q)];
    m_relatorioDa[size_t(v)] = r;
    m_nomeado[size_t(v)] = false;
    afetarPedido(q, afetados);
}

bool MontadorDeThreads::antes(int a, int b) const
{
    const QDateTime &ta = m_threads[size_t(a)]->ultimaEm;
    const QDateTime &tb = m_threads[size_t(b)]->ultimaEm;
    if (ta != tb)
        return ta > tb;
    return a < b;
}

void MontadorDeThreads::reordenar(const QSet<int> &afetados)
{
    if (afetados.isEmpty())
        return;
    m_lista.reset();
    std::erase_if(m_ordem, [&](int g) { return afetados.contains(g); });
    m_threads.resize(m_grupos.size());
    for (const int g : afetados) {
        m_threads[size_t(g)] = thread(g);
        if (!m_threads[size_t(g)])
            continue;
        m_ordem.insert(
            std::lower_bound(
                m_ordem.begin(), m_ordem.end(), g, [&](int a, int b) { return antes(a, b); }),
            g);
    }
}

std::optional<ThreadDeDemandas> MontadorDeThreads::thread(int gi) const
{
    const Grupo &g = m_grupos[size_t(gi)];
    const Review *daThread = reviewDe(g.chave);
    if (daThread && daThread->estado == QLatin1String("apagado"))
        return std::nullopt;

    QList<Demanda> demandas;
    // Per request: kept instead of delivered, and its state without the user's review.
    QList<bool> guardados;
    QList<EstadoDemanda> semRevisao;
    // The first request's text as decoded for its record, for the title.
    std::optional<QString> textoDaPrimeira;
    for (size_t pos = 0; pos < g.pedidos.size(); ++pos) {
        const int q = g.pedidos[pos];
        const Pedido &p = m_pedidos[size_t(q)];
        const Linha &l = linha(p.linha);
        const Review *review = reviewDe(l.id);
        if (review && review->estado == QLatin1String("apagado"))
            continue;
        const int r = m_relatorioDa[size_t(m_vagaDe[size_t(q)])];
        const Linha *relato = r >= 0 ? &linhaDoRelatorio(r) : nullptr;
        Demanda d;
        d.arquivada = review && review->arquivada.value_or(false);
        d.chave = l.id;
        d.referencia
            = l.demandaId ? *l.demandaId : g.chave + QLatin1Char('.') + QString::number(pos + 1);
        d.pai = l.pai;
        d.em = p.at;
        const std::optional<TipoDeDemanda> guardado = guardadoNoLugarDe(l);
        d.tipo = guardado ? *guardado : Tipos::tipoDaOrigem(l.origem, l.pai.has_value());
        if (review && review->texto && !review->texto->isEmpty()) {
            d.texto = *review->texto;
        } else {
            d.texto = l.texto;
            if (pos == 0)
                textoDaPrimeira = d.texto;
        }
        const auto recebida = m_recebidas.constFind(l.demandaId.value_or(QString()));
        if (recebida != m_recebidas.constEnd())
            d.recebidaEm = *recebida;
        // A kept text never reached the agent, whatever its manual line says.
        d.entregue = (l.entregue && !guardado) || d.recebidaEm || relato;
        if (relato) {
            d.relato = relato->texto;
            d.referencias = ReferenciaDoRelato::extrair(relato->links, relato->texto);
            d.demorou = DemandsStore::duracao(p.at, relato->at);
            d.ressalva = !relato->entregue;
        } else if (!d.entregue) {
            d.relato = m_naoChegou;
        }
        const bool manual = l.origem == QLatin1String("manual") && !guardado;
        d.estado = estadoDe(review, manual, d.entregue, relato != nullptr);
        guardados.append(guardado.has_value());
        semRevisao.append(estadoDe(nullptr, manual, d.entregue, relato != nullptr));
        demandas.append(std::move(d));
    }
    // A request sent back whose latest rework was kept, not delivered, was not sent back
    // to the agent: it keeps the state of its report.
    for (qsizetype i = 0; i < demandas.size(); ++i) {
        if (demandas[i].estado != EstadoDemanda::reprovado)
            continue;
        std::optional<bool> ultimoGuardado;
        for (qsizetype j = i + 1; j < demandas.size(); ++j) {
            const Demanda &filho = demandas[j];
            if (filho.tipo == TipoDeDemanda::retrabalho
                && (filho.pai == demandas[i].chave || filho.pai == demandas[i].referencia))
                ultimoGuardado = guardados[j];
        }
        if (ultimoGuardado.value_or(false))
            demandas[i].estado = semRevisao[i];
    }

    // Only the newest request that is not archived can keep the thread waiting for the user.
    qsizetype ultimaAtiva = -1;
    for (qsizetype i = demandas.size() - 1; i >= 0; --i) {
        if (!demandas[i].arquivada) {
            ultimaAtiva = i;
            break;
        }
    }
    if (ultimaAtiva >= 0) {
        for (qsizetype i = 0; i < demandas.size(); ++i) {
            if (i != ultimaAtiva && demandas[i].estado == EstadoDemanda::emRevisao)
                demandas[i].vista = true;
        }
    }

    ThreadDeDemandas t;
    t.demandas = aninhar(std::move(demandas));
    if (daThread && daThread->ordemManual.value_or(false)) {
        t.ordemManual = true;
        if (daThread->ordem) {
            QHash<QString, qsizetype> posicao;
            for (qsizetype i = 0; i < daThread->ordem->size(); ++i) {
                if (!posicao.contains(daThread->ordem->at(i)))
                    posicao.insert(daThread->ordem->at(i), i);
            }
            const qsizetype fora = std::numeric_limits<qsizetype>::max();
            std::stable_sort(
                t.demandas.begin(), t.demandas.end(), [&](const Demanda &a, const Demanda &b) {
                    return posicao.value(a.chave, fora) < posicao.value(b.chave, fora);
                });
        }
    } else if (daThread && daThread->ordemDecrescente.value_or(false)) {
        std::reverse(t.demandas.begin(), t.demandas.end());
        t.ordemDecrescente = true;
    }

    const Linha &primeira = linhaDo(g.pedidos.front());
    const Pedido &ultima = m_pedidos[size_t(g.pedidos.back())];
    std::optional<QString> titulo = daThread ? aparadoOuNada(daThread->titulo) : std::nullopt;
    for (size_t i = 0; !titulo && i < g.pedidos.size(); ++i)
        titulo = linhaDo(g.pedidos[i]).tituloDaThread;
    if (!titulo && daThread)
        titulo = aparadoOuNada(daThread->tituloDoAgente);
    t.chave = g.chave;
    t.titulo = titulo ? *titulo
                      : DemandsStore::titulo(textoDaPrimeira ? *textoDaPrimeira
                                                             : primeira.texto.toString());
    t.projeto = CaixaDeTarefas::nomeGuardado(primeira.projeto);
    t.sessao = linha(ultima.linha).sessao;
    t.origem
        = primeira.origem == QLatin1String("manual") && daThread && daThread->paraIA.value_or(false)
              ? QStringLiteral("convertida")
              : primeira.origem;
    t.abertaEm = m_pedidos[size_t(g.pedidos.front())].at;
    t.ultimaEm = ultima.at;
    t.estado = daThread && daThread->estado == QLatin1String("encerrada")
                   ? EstadoDaThread::encerrada
                   : EstadoDaThread::aberta;
    if (daThread && daThread->foraDoGeral.value_or(false)) {
        t.foraDoGeral = true;
    } else {
        t.foraDoGeral
            = primeira.projeto == u"Diário" && !t.demandas.isEmpty()
              && std::all_of(t.demandas.cbegin(), t.demandas.cend(), [](const Demanda &d) {
                     return d.texto.startsWith(QLatin1String("Dia aberto pela tarefa"));
                 });
    }
    return t;
}

} // namespace

QList<ThreadDeDemandas> DemandsStore::build()
{
    std::optional<QByteArray> reviews;
    if (const auto bytes = Utils::IO::readFile(caminhoDasReviews()); bytes.ok())
        reviews = *bytes;
    return construir(reviews, lerHistorico());
}

QList<ThreadDeDemandas> DemandsStore::construir(const std::optional<QByteArray> &reviews,
                                                const Historico &historico)
{
    // A few histories are kept, the latest used first: the application has one, a test may
    // move between two or three scratch homes.
    struct Guardado
    {
        QString caminho;
        std::shared_ptr<MontadorDeThreads> montador;
    };
    static QMutex trava;
    static std::vector<Guardado> guardados;
    const QString caminho = History::caminho();
    const QMutexLocker locker(&trava);
    auto it = std::find_if(guardados.begin(), guardados.end(), [&](const Guardado &g) {
        return g.caminho == caminho;
    });
    if (it == guardados.end()) {
        if (guardados.size() >= 4)
            guardados.pop_back();
        guardados.insert(guardados.begin(), {caminho, std::make_shared<MontadorDeThreads>()});
    } else {
        std::rotate(guardados.begin(), it, it + 1);
    }
    return guardados.front().montador->montar(caminho, reviews, historico);
}

namespace {

QJsonObject estadoDaThread(const ThreadDeDemandas &t)
{
    const QJsonValue nulo(QJsonValue::Null);
    const std::optional<Demanda> ultima = t.ultima();
    QString state = QStringLiteral("desconhecida");
    if (ultima) {
        switch (ultima->estado) {
        case EstadoDemanda::aguardando:
            state
                = ultima->recebidaEm ? QStringLiteral("trabalhando") : QStringLiteral("aguardando");
            break;
        case EstadoDemanda::emRevisao:
        case EstadoDemanda::aprovado:
        case EstadoDemanda::reprovado:
            state = QStringLiteral("concluido");
            break;
        case EstadoDemanda::naoEntregue:
            state = QStringLiteral("falhou");
            break;
        }
    }
    auto textoOuNulo = [&](const std::optional<QString> &v) { return v ? QJsonValue(*v) : nulo; };
    return QJsonObject{
        {QStringLiteral("state"), state},
        {QStringLiteral("ack_at"),
         ultima && ultima->recebidaEm ? QJsonValue(History::formatarData(*ultima->recebidaEm))
                                      : nulo},
        {QStringLiteral("report_at"),
         ultima && ultima->demorou ? QJsonValue(History::formatarData(ultima->em)) : nulo},
        {QStringLiteral("summary"), ultima ? textoOuNulo(ultima->relato) : nulo},
        {QStringLiteral("demanda"), ultima ? QJsonValue(ultima->referencia) : nulo},
        {QStringLiteral("project"), t.projeto},
        {QStringLiteral("title"), t.titulo},
    };
}

// The last answers' source: the states of every thread, kept while the history, the review
// file and the interface language stay as they were. Pollers ask far more often than
// anything changes.
struct EstadosGuardados
{
    QMutex trava;
    quint64 versaoDoHistorico = 0;
    std::optional<QByteArray> reviews;
    QString idioma;
    std::shared_ptr<const QHash<QString, QJsonObject>> porChave;
};

} // namespace

QJsonObject DemandsStore::situacao(const QStringList &chaves)
{
    static EstadosGuardados guardados;

    // The review file's bytes are the exact test of a change: a rewrite within the file
    // system's timestamp tick is still seen.
    std::optional<QByteArray> reviews;
    if (const auto bytes = Utils::IO::readFile(caminhoDasReviews()); bytes.ok())
        reviews = *bytes;
    const Historico historico = lerHistorico();
    const QString idioma = textosDoIdioma();

    std::shared_ptr<const QHash<QString, QJsonObject>> porChave;
    {
        const QMutexLocker locker(&guardados.trava);
        if (guardados.porChave && guardados.versaoDoHistorico == historico.m_versao
            && guardados.reviews == reviews && guardados.idioma == idioma)
            porChave = guardados.porChave;
    }
    if (!porChave) {
        const QList<ThreadDeDemandas> threads = construir(reviews, historico);
        auto indice = std::make_shared<QHash<QString, QJsonObject>>();
        indice->reserve(threads.size());
        for (const ThreadDeDemandas &t : threads) {
            if (!indice->contains(t.chave))
                indice->insert(t.chave, estadoDaThread(t));
        }
        porChave = indice;
        const QMutexLocker locker(&guardados.trava);
        guardados.versaoDoHistorico = historico.m_versao;
        guardados.reviews = std::move(reviews);
        guardados.idioma = idioma;
        guardados.porChave = porChave;
    }

    // Inserted in key order, each key goes at the object's end: many keys stay linear.
    QStringList pedidas = chaves;
    std::sort(pedidas.begin(), pedidas.end());
    pedidas.erase(std::unique(pedidas.begin(), pedidas.end()), pedidas.end());
    const QJsonValue nulo(QJsonValue::Null);
    const QJsonObject desconhecida{{QStringLiteral("state"), QStringLiteral("desconhecida")},
                                   {QStringLiteral("ack_at"), nulo},
                                   {QStringLiteral("report_at"), nulo},
                                   {QStringLiteral("summary"), nulo}};
    QJsonObject out;
    for (const QString &chave : std::as_const(pedidas)) {
        const auto it = porChave->constFind(chave);
        out.insert(chave, it == porChave->constEnd() ? desconhecida : *it);
    }
    return out;
}

QString DemandsStore::titulo(const QString &texto)
{
    const QString simples = texto.simplified();
    const QString corte = Texto::primeiros(simples, 72);
    if (corte.size() == simples.size())
        return simples;
    return corte + QStringLiteral("…");
}

QString DemandsStore::duracao(const QDateTime &de, const QDateTime &a)
{
    const qint64 s = de.msecsTo(a) / 1000;
    if (s < 60)
        return QString::number(s) + QLatin1Char('s');
    if (s < 3600)
        return QStringLiteral("%1min %2s").arg(s / 60).arg(s % 60);
    return QStringLiteral("%1h %2min").arg(s / 3600).arg((s % 3600) / 60);
}
