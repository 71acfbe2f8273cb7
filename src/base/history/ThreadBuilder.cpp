// The thread builder of DemandsStore: history lines and review state to threads.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <QFile>
#include <QJsonValue>
#include <QMap>
#include <QMutex>
#include <QSet>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Traducao.h"
#include "base/core/EmPedacos.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "base/core/TabelaDeTextos.h"
#include "base/history/ChavesDasLinhas.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/history/Texto.h"
#include "base/tasks/CaixaDeTarefas.h"

using Linha = DemandsStore::Linha;
using Review = DemandsStore::Review;

namespace {

std::atomic<quint64> g_construcoesDoZero{0};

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

// Asks for memory that a pass over the lines reads a few lines on: the lines lie far apart, and
// such a pass waits on memory far more than it computes.
inline void adiantar(const void *p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    Q_UNUSED(p);
#endif
}

// Follow-ups hang under the request they name (by line id, else by reference); twelve
// levels at most, and a chain of parents that loops never reaches the thread.
QList<Demanda> aninhar(QList<Demanda> demandas)
{
    const qsizetype n = demandas.size();
    // Most threads hold a few requests: a scan beats building two maps for them.
    constexpr qsizetype kPoucas = 24;
    QHash<QString, qsizetype> porChave;
    QHash<QString, qsizetype> porReferencia;
    if (n > kPoucas) {
        porChave.reserve(n);
        porReferencia.reserve(n);
        // Backwards, so the first request of a key or reference is the one kept.
        for (qsizetype i = n - 1; i >= 0; --i) {
            porChave.insert(demandas[i].chave, i);
            porReferencia.insert(demandas[i].referencia, i);
        }
    }
    auto paiDe = [&](const QString &pai) -> qsizetype {
        if (n > kPoucas) {
            const qsizetype j = porChave.value(pai, -1);
            return j >= 0 ? j : porReferencia.value(pai, -1);
        }
        for (qsizetype k = 0; k < n; ++k) {
            if (demandas[k].chave == pai)
                return k;
        }
        for (qsizetype k = 0; k < n; ++k) {
            if (demandas[k].referencia == pai)
                return k;
        }
        return -1;
    };
    std::vector<qsizetype> topo;
    std::vector<std::vector<qsizetype>> filhos(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const auto &pai = demandas[i].pai;
        const qsizetype j = pai ? paiDe(*pai) : -1;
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

// The builder's working state, kept from one build of a history to the next. Appended lines
// are worked into it and only their threads are built again. Whatever an appended line could
// change beyond its own threads (a time not after everything read, a reference, line id or
// target already known, a report taking a request another report had) sends the build back
// over the whole history, so both ways give the same threads.
class MontadorDeThreads
{
public:
    // Brings the state up to the snapshot and the review file's bytes; the threads the change
    // reaches are built when asked for.
    void atualizar(const QString &caminho,
                   const std::optional<QByteArray> &reviews,
                   const DemandsStore::Historico &historico);
    QList<ThreadDeDemandas> lista();
    // The status of the thread of a key; nothing when the history has no such thread.
    std::optional<QJsonObject> situacaoDe(const QString &chave);
    // The review file's bytes are there and do not decode: the threads go without them.
    bool reviewsIlegiveis() const { return m_reviewsIlegiveis; }

private:
    // A request line; its time may have been moved by the review state.
    struct Pedido
    {
        qsizetype linha = 0;
        QDateTime at;
        qint64 t = 0;
        int grupo = -1;
        // Names (`m_nomes`) of its id (once ids are indexed) and of the target its
        // acknowledgements name.
        int id = -1;
        int entrega = -1;
    };
    struct Relatorio
    {
        qsizetype linha = 0;
        qint64 t = 0;
        // Reports that share an id share this (`m_idsDosRelatorios`).
        int id = -1;
        int alvo = -1;
        // Placed by its project or session name: no later report displaces such a one
        // without a whole build.
        bool peloNome = false;
    };
    struct IdDeRelatorio
    {
        int relatorios = 0;
        bool colocado = false;
    };
    // What the history says of one text: as a line id, a reference, a target, a thread key or
    // a project or session name. Each text is looked up once per line; the rest is integers.
    // Request ids are entered only when something names a line by its id.
    struct Nome
    {
        // The first request line of this id, in file order.
        qsizetype primeiro = -1;
        // The request of this id, or of this reference, that a report naming it gets.
        int pedido = -1;
        int porReferencia = -1;
        int grupo = -1;
        // The name list (`m_listas`) of a project or session name; -1 none, -2 not worked out.
        int lista = -2;
        bool paiSolto = false;
        bool alvoSolto = false;
        // The earliest acknowledgement naming this target.
        std::optional<QDateTime> recebida;
    };
    // One thread's request lines, oldest first.
    struct Grupo
    {
        QString chave;
        std::vector<int> pedidos;
        // The name lists of the project and session its requests last had: a thread's
        // requests mostly share both.
        QString projeto;
        QString sessao;
        int listaDoProjeto = -1;
        int listaDaSessao = -1;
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

    int nome(const QString &texto);
    void indexarIds();
    void garantirIds();
    void agruparRelatorios(size_t desde);
    int acharNome(const QString &texto) const
    {
        const int *n = m_indiceDosNomes.achar(texto);
        return n ? *n : -1;
    }
    Pedido pedidoDe(qsizetype i);
    Relatorio relatorioDe(qsizetype i);
    void receber(const Linha &ack);
    const QString &chaveDe(qsizetype i);
    int grupoDe(const QString &chave);
    void indexarPedido(int q);
    void indexarGrupos();
    void ordenarPorTempo(std::vector<int> &indices) const;

    int pedidoDoAlvo(int alvo);
    bool colocarNomeado(int r, QSet<int> *afetados);
    bool vaiPeloNome(int r);
    bool osOutrosNomeiam(int r);
    bool recolocar(int d, QSet<int> &afetados);
    void colocarPeloNome(int r, QSet<int> *afetados);
    void afetarPedido(int q, QSet<int> *afetados) const;
    int listaDe(const QString &texto);
    void indexar();
    void entrarNoIndice(int pos);
    int candidato(Lista &lista, qint64 t);

    std::optional<ThreadDeDemandas> thread(int g) const;
    void construirThreads();
    bool antes(int a, int b) const;
    void reordenar(const QSet<int> &afetados);

    bool m_pronto = false;
    QString m_caminho;
    quint64 m_geracao = 0;
    QString m_idioma;
    TextoUtf8 m_naoChegou;
    DemandsStore::Historico m_historico;

    std::optional<QByteArray> m_bytesDasReviews;
    bool m_reviewsIlegiveis = false;
    DemandsStore::Reviews m_reviews;
    QHash<QString, const Review *> m_reviewDe;

    // Lines as grouped.
    std::vector<Pedido> m_pedidos;
    std::vector<Relatorio> m_relatorios; // time order
    // Text to its index in `m_nomes`.
    Utils::Tabela::TabelaDeTextos<QString, int> m_indiceDosNomes;
    std::vector<Nome> m_nomes;
    int m_semEntrega = -1;
    bool m_idsIndexados = false;
    bool m_pedidosPorIdIndexados = false;
    std::vector<IdDeRelatorio> m_idsDosRelatorios;
    QHash<qsizetype, QString> m_sinteticos;
    QHash<QString, QString> m_slugs;
    std::vector<Grupo> m_grupos;
    // The threads a change of one line id's review, pairing or acknowledgement reaches; made
    // when first appending, so a first build does without them.
    bool m_gruposIndexados = false;
    QHash<int, QList<int>> m_gruposDoId;
    QHash<int, QList<int>> m_gruposDaEntrega;
    qint64 m_ultimoPedido = kPassado;
    qint64 m_ultimoRelatorio = kPassado;

    // Pairing: reports with the requests they answer. Lines written in one second share an
    // id (a "vaga"), and with it their report.
    std::vector<qint64> m_fim;
    std::vector<int> m_todos;
    int m_vagas = 0;
    std::vector<int> m_vagaDe;
    std::vector<int> m_relatorioDa;
    std::vector<bool> m_nomeado;
    QHash<QString, QString> m_normalizados;
    QHash<QString, int> m_listaDoNormalizado;
    std::vector<Lista> m_listas;
    bool m_indexado = false;
    // Reports placed by name that an appended named report took the place of.
    std::vector<int> m_deslocados;

    std::vector<std::optional<ThreadDeDemandas>> m_threads;
    std::vector<int> m_ordem;
    std::optional<QList<ThreadDeDemandas>> m_lista;
    // Threads changed since `m_threads` and `m_ordem` were last brought up: a poller asking
    // for a few keys after each appended line builds those, not every thread a line reached.
    QSet<int> m_pendentes;
    // Each thread's status as last worked out (an empty object: no thread), until a change
    // reaches it.
    std::vector<std::optional<QJsonObject>> m_estados;
};

void MontadorDeThreads::atualizar(const QString &caminho,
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
        if (!afetados.isEmpty())
            m_lista.reset();
        m_estados.resize(m_grupos.size());
        for (const int g : std::as_const(afetados)) {
            m_pendentes.insert(g);
            m_estados[size_t(g)].reset();
        }
    } else {
        m_caminho = caminho;
        m_geracao = historico.geracao();
        m_idioma = idioma;
        m_naoChegou = traduzido(QStringLiteral("A mensagem não chegou ao destino."));
        instalarReviews(reviews);
        tudo();
        m_pronto = true;
        g_construcoesDoZero.fetch_add(1, std::memory_order_relaxed);
    }
}

QList<ThreadDeDemandas> MontadorDeThreads::lista()
{
    if (!m_pendentes.isEmpty()) {
        reordenar(m_pendentes);
        m_pendentes.clear();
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

std::optional<QJsonObject> MontadorDeThreads::situacaoDe(const QString &chave)
{
    const int n = acharNome(chave);
    const int g = n >= 0 ? m_nomes[size_t(n)].grupo : -1;
    if (g < 0)
        return std::nullopt;
    m_estados.resize(m_grupos.size());
    std::optional<QJsonObject> &estado = m_estados[size_t(g)];
    if (!estado) {
        if (m_pendentes.contains(g) || size_t(g) >= m_threads.size()) {
            const std::optional<ThreadDeDemandas> t = thread(g);
            estado = t ? estadoDaThread(*t) : QJsonObject();
        } else {
            const std::optional<ThreadDeDemandas> &t = m_threads[size_t(g)];
            estado = t ? estadoDaThread(*t) : QJsonObject();
        }
    }
    if (estado->isEmpty())
        return std::nullopt;
    return *estado;
}

void MontadorDeThreads::instalarReviews(const std::optional<QByteArray> &bytes)
{
    m_bytesDasReviews = bytes;
    const std::optional<DemandsStore::Reviews> lidas
        = bytes && !bytes->isEmpty() ? DemandsStore::decodificarReviews(*bytes)
                                     : DemandsStore::Reviews{};
    // An empty file is no reviews, as every reader of the file takes it.
    m_reviewsIlegiveis = !lidas;
    m_reviews = lidas.value_or(DemandsStore::Reviews{});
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
        const int n = acharNome(chave);
        if (n < 0)
            return;
        if (m_nomes[size_t(n)].grupo >= 0)
            afetados.insert(m_nomes[size_t(n)].grupo);
        for (const int g : m_gruposDoId.value(n))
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
    m_indiceDosNomes.clear();
    m_nomes.clear();
    m_semEntrega = -1;
    m_idsIndexados = false;
    m_pedidosPorIdIndexados = false;
    m_idsDosRelatorios.clear();
    m_sinteticos.clear();
    m_grupos.clear();
    m_gruposIndexados = false;
    m_gruposDoId.clear();
    m_gruposDaEntrega.clear();
    m_ultimoPedido = kPassado;
    m_ultimoRelatorio = kPassado;
    m_fim.clear();
    m_todos.clear();
    m_vagas = 0;
    m_vagaDe.clear();
    m_relatorioDa.clear();
    m_nomeado.clear();
    m_listaDoNormalizado.clear();
    m_listas.clear();
    m_indexado = false;
    m_threads.clear();
    m_ordem.clear();
    m_lista.reset();
    m_pendentes.clear();
    m_estados.clear();
}

int MontadorDeThreads::nome(const QString &texto)
{
    return m_indiceDosNomes.valor(texto, [this] {
        m_nomes.emplace_back();
        return int(m_nomes.size()) - 1;
    });
}

MontadorDeThreads::Pedido MontadorDeThreads::pedidoDe(qsizetype i)
{
    const Linha &l = linha(i);
    Pedido p{i, l.at, 0, -1};
    if (const Review *review = reviewDe(l.id); review && review->em) {
        if (const auto movida = History::lerData(QStringView(*review->em)))
            p.at = *movida;
    }
    p.t = p.at.toSecsSinceEpoch();
    if (m_idsIndexados)
        p.id = nome(l.id);
    if (l.demandaId) {
        p.entrega = nome(*l.demandaId);
    } else {
        if (m_semEntrega < 0)
            m_semEntrega = nome(QString());
        p.entrega = m_semEntrega;
    }
    return p;
}

MontadorDeThreads::Relatorio MontadorDeThreads::relatorioDe(qsizetype i)
{
    const Linha &l = linha(i);
    return {i, l.at.toSecsSinceEpoch(), -1, l.alvo ? nome(*l.alvo) : -1};
}

void MontadorDeThreads::indexarIds()
{
    if (m_idsIndexados)
        return;
    m_idsIndexados = true;
    for (Pedido &p : m_pedidos) {
        p.id = nome(linha(p.linha).id);
        qsizetype &primeiro = m_nomes[size_t(p.id)].primeiro;
        if (primeiro < 0)
            primeiro = p.linha;
    }
}

// The ids and, in time order, the last request of each id: what a report naming a line by
// its id gets.
void MontadorDeThreads::garantirIds()
{
    indexarIds();
    if (m_pedidosPorIdIndexados)
        return;
    m_pedidosPorIdIndexados = true;
    for (const int q : m_todos)
        m_nomes[size_t(m_pedidos[size_t(q)].id)].pedido = q;
}

// An id is the exact text of a line's time, so reports that share one are of the same second
// and neighbours in time order: they are compared there, not looked up.
void MontadorDeThreads::agruparRelatorios(size_t desde)
{
    for (size_t r = desde; r < m_relatorios.size(); ++r) {
        Relatorio &rel = m_relatorios[r];
        const QString &id = linhaDoRelatorio(int(r)).id;
        // Reports read before `desde` in the same second are in the search too.
        for (size_t h = r; h-- > 0 && m_relatorios[h].t == rel.t;) {
            if (linhaDoRelatorio(int(h)).id == id) {
                rel.id = m_relatorios[h].id;
                break;
            }
        }
        if (rel.id < 0) {
            rel.id = int(m_idsDosRelatorios.size());
            m_idsDosRelatorios.emplace_back();
        }
    }
}

void MontadorDeThreads::receber(const Linha &ack)
{
    if (!ack.alvo)
        return;
    std::optional<QDateTime> &recebida = m_nomes[size_t(nome(*ack.alvo))].recebida;
    if (!recebida || ack.at < *recebida)
        recebida = ack.at;
}

// The stored key, else the synthetic key of the line that starts the chain of parents (at
// most 50 moves up; the first request line of an id is the one a parent names).
const QString &MontadorDeThreads::chaveDe(qsizetype i)
{
    const Linha &l = linha(i);
    if (l.thread)
        return *l.thread;
    qsizetype raiz = i;
    if (l.pai)
        indexarIds();
    for (int passos = 0; passos < 50 && linha(raiz).pai; ++passos) {
        Nome &pai = m_nomes[size_t(nome(*linha(raiz).pai))];
        const qsizetype acima = pai.primeiro;
        if (acima < 0) {
            // Old lines wait for it: a request line with this id changes their key.
            pai.paiSolto = true;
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
    int &grupo = m_nomes[size_t(nome(chave))].grupo;
    if (grupo < 0) {
        grupo = int(m_grupos.size());
        m_grupos.emplace_back().chave = chave;
    }
    return grupo;
}

void MontadorDeThreads::indexarPedido(int q)
{
    const Pedido &p = m_pedidos[size_t(q)];
    const int g = p.grupo;
    auto guardar = [g](QList<int> &grupos) {
        if (!grupos.contains(g))
            grupos.append(g);
    };
    guardar(m_gruposDoId[p.id]);
    guardar(m_gruposDaEntrega[p.entrega]);
}

void MontadorDeThreads::indexarGrupos()
{
    garantirIds();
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
    // About two names a line: ids, references and targets, far fewer keys and names.
    m_indiceDosNomes.reserve(size_t(n + n / 4 + 16));
    m_nomes.reserve(size_t(n + n / 4 + 16));
    // The texts a line's turn reads are asked for while earlier lines are worked on.
    constexpr qsizetype kAdiante = 6;
    for (qsizetype i = 0; i < n; ++i) {
        if (i + kAdiante < n) {
            const Linha &adiante = linha(i + kAdiante);
            adiantar(&adiante.kind);
            adiantar(&adiante.demandaId);
            adiantar(&adiante.alvo);
            const Linha &perto = linha(i + kAdiante / 2);
            if (perto.demandaId)
                adiantar(perto.demandaId->constData());
            if (perto.alvo)
                adiantar(perto.alvo->constData());
        }
        const Linha &l = linha(i);
        if (l.kind == QLatin1String("report")) {
            m_relatorios.push_back(relatorioDe(i));
        } else if (l.kind == QLatin1String("ack")) {
            receber(l);
        } else {
            m_pedidos.push_back(pedidoDe(i));
        }
    }
    for (size_t q = 0; q < m_pedidos.size(); ++q) {
        if (q + kAdiante < m_pedidos.size()) {
            adiantar(&linha(m_pedidos[q + kAdiante].linha).thread);
            if (const auto &thread = linha(m_pedidos[q + kAdiante / 2].linha).thread)
                adiantar(thread->constData());
        }
        Pedido &p = m_pedidos[q];
        p.grupo = grupoDe(chaveDe(p.linha));
        m_grupos[size_t(p.grupo)].pedidos.push_back(int(q));
        m_ultimoPedido = std::max(m_ultimoPedido, p.t);
    }

    const size_t np = m_pedidos.size();
    m_fim.assign(np, kFuturo);
    m_todos.reserve(np);
    for (Grupo &g : m_grupos) {
        ordenarPorTempo(g.pedidos);
        for (size_t p = 0; p < g.pedidos.size(); ++p) {
            const int q = g.pedidos[p];
            if (p + 1 < g.pedidos.size())
                m_fim[size_t(q)] = m_pedidos[size_t(g.pedidos[p + 1])].t;
            const Linha &l = linhaDo(q);
            // A line's own reference is the target its acknowledgements name.
            const int referencia = l.demandaId
                                       ? m_pedidos[size_t(q)].entrega
                                       : nome(g.chave + QLatin1Char('.') + QString::number(p + 1));
            m_nomes[size_t(referencia)].porReferencia = q;
            m_todos.push_back(q);
        }
    }
    ordenarPorTempo(m_todos);
    // Requests that share an id (one second, one review) are neighbours in time order.
    m_vagaDe.assign(np, -1);
    QHash<QString, int> vagasDoSegundo;
    for (size_t k = 0; k < m_todos.size();) {
        const qint64 t = m_pedidos[size_t(m_todos[k])].t;
        size_t fim = k + 1;
        while (fim < m_todos.size() && m_pedidos[size_t(m_todos[fim])].t == t)
            ++fim;
        // Many lines in one second are rare; a map keeps them linear.
        const bool muitas = fim - k > 16;
        vagasDoSegundo.clear();
        for (size_t j = k; j < fim; ++j) {
            const int q = m_todos[j];
            const QString &id = linhaDo(q).id;
            int vaga = -1;
            if (muitas) {
                vaga = vagasDoSegundo.value(id, -1);
                if (vaga < 0)
                    vagasDoSegundo.insert(id, m_vagas);
            } else {
                for (size_t h = k; h < j && vaga < 0; ++h) {
                    if (linhaDo(m_todos[h]).id == id)
                        vaga = m_vagaDe[size_t(m_todos[h])];
                }
            }
            m_vagaDe[size_t(q)] = vaga >= 0 ? vaga : m_vagas++;
        }
        k = fim;
    }
    m_relatorioDa.assign(size_t(m_vagas), -1);
    m_nomeado.assign(size_t(m_vagas), false);

    std::stable_sort(m_relatorios.begin(),
                     m_relatorios.end(),
                     [](const Relatorio &a, const Relatorio &b) { return a.t < b.t; });
    agruparRelatorios(0);
    for (size_t r = 0; r < m_relatorios.size(); ++r) {
        ++m_idsDosRelatorios[size_t(m_relatorios[r].id)].relatorios;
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

    construirThreads();
    m_ordem.reserve(m_grupos.size());
    for (size_t g = 0; g < m_grupos.size(); ++g) {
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
    // Every new request comes no earlier than every report and every request read, so nothing
    // read moves. One of the last second read goes where a whole build puts it only when no
    // request of that second is in a later thread, and one of the last report's second only
    // when no report of that second was paired by name with the request it follows (see
    // below).
    const qint64 ultimoPedido = m_ultimoPedido;
    const qint64 ultimoRelatorio = m_ultimoRelatorio;
    std::vector<int> novos;
    const size_t primeiroRelatorio = m_relatorios.size();
    for (qsizetype i = desde; i < n; ++i) {
        const Linha &l = linha(i);
        if (l.kind == QLatin1String("report")) {
            const Relatorio r = relatorioDe(i);
            if (r.t < m_ultimoRelatorio)
                return false;
            // One that shares its id with a report read (same second) names a request and
            // keeps the others of its id from being placed by name: a whole build would take
            // back any of them already placed so.
            if (r.alvo >= 0) {
                for (size_t h = primeiroRelatorio; h-- > 0 && m_relatorios[h].t == r.t;) {
                    if (m_relatorios[h].peloNome && linhaDoRelatorio(int(h)).id == l.id)
                        return false;
                }
            }
            m_relatorios.push_back(r);
        } else if (l.kind == QLatin1String("ack")) {
            receber(l);
            if (l.alvo) {
                for (const int g : m_gruposDaEntrega.value(acharNome(*l.alvo)))
                    afetados.insert(g);
            }
        } else {
            const Pedido p = pedidoDe(i);
            Nome &id = m_nomes[size_t(p.id)];
            if (p.t < ultimoPedido || p.t < ultimoRelatorio || id.paiSolto || id.alvoSolto)
                return false;
            // An id already read is a line of the same second: the first one stays the one a
            // parent names.
            if (id.primeiro < 0)
                id.primeiro = i;
            novos.push_back(int(m_pedidos.size()));
            m_pedidos.push_back(p);
        }
    }

    // A whole build orders the requests of one second by thread, then within the thread: the
    // last thread that has a request in the last second read.
    int ultimoGrupoDoSegundo = -1;
    for (auto it = m_todos.rbegin();
         it != m_todos.rend() && m_pedidos[size_t(*it)].t == ultimoPedido;
         ++it)
        ultimoGrupoDoSegundo = std::max(ultimoGrupoDoSegundo, m_pedidos[size_t(*it)].grupo);

    // New requests join their threads in time order, as a whole build would place them.
    QMap<int, std::vector<int>> porGrupo;
    for (const int q : novos) {
        Pedido &p = m_pedidos[size_t(q)];
        p.grupo = grupoDe(chaveDe(p.linha));
        if (p.t == ultimoPedido && p.grupo < ultimoGrupoDoSegundo)
            return false;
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
        if (!g.pedidos.empty()) {
            const int anterior = g.pedidos.back();
            const qint64 fim = m_pedidos[size_t(qs.front())].t;
            // The request before it now ends in the last report's second: a report of that
            // second it had by name falls out of its window, and a whole build places it
            // elsewhere.
            if (fim <= ultimoRelatorio) {
                const int v = m_vagaDe[size_t(anterior)];
                const int r = m_relatorioDa[size_t(v)];
                if (r >= 0 && !m_nomeado[size_t(v)] && m_relatorios[size_t(r)].t >= fim)
                    return false;
            }
            m_fim[size_t(anterior)] = fim;
        }
        for (size_t j = 0; j < qs.size(); ++j) {
            const int q = qs[j];
            if (j + 1 < qs.size())
                m_fim[size_t(q)] = m_pedidos[size_t(qs[j + 1])].t;
            const Linha &l = linhaDo(q);
            Nome &referencia
                = m_nomes[size_t(l.demandaId ? m_pedidos[size_t(q)].entrega
                                             : nome(g.chave + QLatin1Char('.')
                                                    + QString::number(g.pedidos.size() + 1)))];
            if (referencia.porReferencia >= 0 || referencia.alvoSolto)
                return false;
            referencia.porReferencia = q;
            g.pedidos.push_back(q);
            cauda.push_back(q);
        }
    }
    ordenarPorTempo(cauda);
    for (const int q : cauda) {
        // Requests of one id share a place, and with it their report: a new id takes one of
        // its own.
        Nome &id = m_nomes[size_t(m_pedidos[size_t(q)].id)];
        if (id.pedido >= 0) {
            if (m_pedidos[size_t(id.pedido)].t != m_pedidos[size_t(q)].t)
                return false;
            m_vagaDe[size_t(q)] = m_vagaDe[size_t(id.pedido)];
        } else {
            m_vagaDe[size_t(q)] = m_vagas++;
            m_relatorioDa.push_back(-1);
            m_nomeado.push_back(false);
        }
        id.pedido = q;
        m_todos.push_back(q);
        if (m_indexado)
            entrarNoIndice(int(m_todos.size()) - 1);
    }

    std::stable_sort(m_relatorios.begin() + qsizetype(primeiroRelatorio),
                     m_relatorios.end(),
                     [](const Relatorio &a, const Relatorio &b) { return a.t < b.t; });
    agruparRelatorios(primeiroRelatorio);
    for (size_t r = primeiroRelatorio; r < m_relatorios.size(); ++r) {
        ++m_idsDosRelatorios[size_t(m_relatorios[r].id)].relatorios;
        m_ultimoRelatorio = std::max(m_ultimoRelatorio, m_relatorios[r].t);
    }
    m_deslocados.clear();
    for (size_t r = primeiroRelatorio; r < m_relatorios.size(); ++r) {
        if (!colocarNomeado(int(r), &afetados))
            return false;
    }
    // A whole build places the reports a named one displaced by name after every named one,
    // and before the new ones, which are later.
    std::sort(m_deslocados.begin(), m_deslocados.end());
    for (const int d : m_deslocados) {
        if (!recolocar(d, afetados))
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

int MontadorDeThreads::pedidoDoAlvo(int alvo)
{
    if (m_nomes[size_t(alvo)].porReferencia >= 0)
        return m_nomes[size_t(alvo)].porReferencia;
    garantirIds();
    return m_nomes[size_t(alvo)].pedido;
}

void MontadorDeThreads::afetarPedido(int q, QSet<int> *afetados) const
{
    if (!afetados)
        return;
    for (const int g : m_gruposDoId.value(m_pedidos[size_t(q)].id))
        afetados->insert(g);
}

// A report that names its request (by reference, else by line id) is its report; a later one
// takes its place. While appending (`afetados` given), taking the place of a report paired by
// name would move that one elsewhere: false.
bool MontadorDeThreads::colocarNomeado(int r, QSet<int> *afetados)
{
    const Relatorio &rel = m_relatorios[size_t(r)];
    if (rel.alvo < 0)
        return true;
    const int q = pedidoDoAlvo(rel.alvo);
    if (q < 0) {
        // A request line that takes this name later changes where reports go.
        m_nomes[size_t(rel.alvo)].alvoSolto = true;
        return true;
    }
    const int v = m_vagaDe[size_t(q)];
    int &atual = m_relatorioDa[size_t(v)];
    if (atual >= 0) {
        IdDeRelatorio &antigo = m_idsDosRelatorios[size_t(m_relatorios[size_t(atual)].id)];
        if (afetados) {
            // One placed by name goes by name again (`recolocar`); one that shares its id
            // could send the others of its id by name.
            if (antigo.relatorios > 1 && (!m_nomeado[size_t(v)] || !osOutrosNomeiam(atual)))
                return false;
            if (!m_nomeado[size_t(v)]) {
                m_relatorios[size_t(atual)].peloNome = false;
                m_deslocados.push_back(atual);
            }
        }
        antigo.colocado = false;
    }
    atual = r;
    m_nomeado[size_t(v)] = true;
    m_idsDosRelatorios[size_t(rel.id)].colocado = true;
    afetarPedido(q, afetados);
    return true;
}

// Whether every other report of the id of `r` names a request the history has: then none
// of them goes by name when `r` loses its place, as in a whole build, and nothing else moves.
bool MontadorDeThreads::osOutrosNomeiam(int r)
{
    const Relatorio &rel = m_relatorios[size_t(r)];
    const auto mesmoSegundo = std::equal_range(
        m_relatorios.begin(), m_relatorios.end(), rel, [](const Relatorio &a, const Relatorio &b) {
            return a.t < b.t;
        });
    for (auto it = mesmoSegundo.first; it != mesmoSegundo.second; ++it) {
        if (&*it != &rel && it->id == rel.id && (it->alvo < 0 || pedidoDoAlvo(it->alvo) < 0))
            return false;
    }
    return true;
}

// A report placed by name whose request a later named report took, placed by name again as a
// whole build would: the newest earlier request of its names whose window holds it, among those
// free when a whole build comes to it (free now, or taken by a later report by name). False
// when that one is taken now, which moves the later report too, or when the search runs long.
bool MontadorDeThreads::recolocar(int d, QSet<int> &afetados)
{
    constexpr int kPassos = 1024;
    const Linha &rel = linhaDoRelatorio(d);
    const qint64 t = m_relatorios[size_t(d)].t;
    const int a = listaDe(rel.projeto);
    const int b = rel.sessao == rel.projeto ? a : listaDe(rel.sessao);
    if (!m_indexado)
        indexar();
    int melhor = -1;
    bool tomada = false;
    for (const int indice : {a, b}) {
        if (indice < 0)
            continue;
        const Lista &lista = m_listas[size_t(indice)];
        auto it = std::lower_bound(
            lista.posicoes.begin(), lista.posicoes.end(), t, [&](int pos, qint64 value) {
                return m_pedidos[size_t(m_todos[size_t(pos)])].t < value;
            });
        int passos = 0;
        while (it != lista.posicoes.begin()) {
            --it;
            if (++passos > kPassos)
                return false;
            const int q = m_todos[size_t(*it)];
            const int v = m_vagaDe[size_t(q)];
            const int dono = m_relatorioDa[size_t(v)];
            if (dono >= 0 && (m_nomeado[size_t(v)] || dono < d))
                continue;
            if (t < m_fim[size_t(q)]) {
                if (*it > melhor) {
                    melhor = *it;
                    tomada = dono >= 0;
                }
                break;
            }
        }
    }
    if (melhor < 0)
        return true;
    if (tomada)
        return false;
    const int q = m_todos[size_t(melhor)];
    const int v = m_vagaDe[size_t(q)];
    m_relatorioDa[size_t(v)] = d;
    m_nomeado[size_t(v)] = false;
    m_relatorios[size_t(d)].peloNome = true;
    afetarPedido(q, &afetados);
    return true;
}

// Reports that name no request the history has, nor share an id with a placed one.
bool MontadorDeThreads::vaiPeloNome(int r)
{
    const Relatorio &rel = m_relatorios[size_t(r)];
    if (m_idsDosRelatorios[size_t(rel.id)].colocado)
        return false;
    return rel.alvo < 0 || pedidoDoAlvo(rel.alvo) < 0;
}

// The list of requests under a project or session name's normalised form; -1 when that is
// empty.
int MontadorDeThreads::listaDe(const QString &texto)
{
    const int n = nome(texto);
    if (m_nomes[size_t(n)].lista == -2) {
        auto normalizado = m_normalizados.constFind(texto);
        if (normalizado == m_normalizados.constEnd())
            normalizado = m_normalizados.insert(texto, nomeNormalizado(texto));
        int lista = -1;
        if (!normalizado->isEmpty()) {
            int &indice = m_listaDoNormalizado[*normalizado];
            if (indice == 0) {
                m_listas.emplace_back();
                indice = int(m_listas.size());
            }
            lista = indice - 1;
        }
        m_nomes[size_t(n)].lista = lista;
    }
    return m_nomes[size_t(n)].lista;
}

void MontadorDeThreads::entrarNoIndice(int pos)
{
    const int q = m_todos[size_t(pos)];
    const Linha &l = linhaDo(q);
    Grupo &g = m_grupos[size_t(m_pedidos[size_t(q)].grupo)];
    if (g.projeto.isNull() || l.projeto != g.projeto) {
        g.projeto = l.projeto;
        g.listaDoProjeto = listaDe(l.projeto);
    }
    if (g.sessao.isNull() || l.sessao != g.sessao) {
        g.sessao = l.sessao;
        g.listaDaSessao = l.sessao == l.projeto ? g.listaDoProjeto : listaDe(l.sessao);
    }
    const int a = g.listaDoProjeto;
    const int b = g.listaDaSessao;
    auto entrar = [&](int indice) {
        Lista &lista = m_listas[size_t(indice)];
        lista.anterior.push_back(int(lista.posicoes.size()));
        lista.posicoes.push_back(pos);
    };
    if (a >= 0)
        entrar(a);
    if (b >= 0 && b != a)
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
    const int a = listaDe(rel.projeto);
    const int b = rel.sessao == rel.projeto ? a : listaDe(rel.sessao);
    if (a < 0 && b < 0)
        return;
    if (!m_indexado)
        indexar();
    int melhor = -1;
    for (const int lista : {a, b}) {
        if (lista >= 0)
            melhor
                = std::max(melhor, candidato(m_listas[size_t(lista)], m_relatorios[size_t(r)].t));
    }
    if (melhor < 0)
        return;
    const int q = m_todos[size_t(melhor)];
    const int v = m_vagaDe[size_t(q)];
    m_relatorioDa[size_t(v)] = r;
    m_nomeado[size_t(v)] = false;
    m_relatorios[size_t(r)].peloNome = true;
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

// Each thread reads only the builder's finished state, so a long history's threads are built
// in blocks on the pool (the calling thread takes its share) and land in their own slots.
void MontadorDeThreads::construirThreads()
{
    const int n = int(m_grupos.size());
    m_threads.assign(size_t(n), std::nullopt);
    Utils::Async::emPedacos(n, 64, [this](qsizetype de, qsizetype ate, qsizetype) {
        for (qsizetype g = de; g < ate; ++g)
            m_threads[size_t(g)] = thread(int(g));
    });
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
    demandas.reserve(qsizetype(g.pedidos.size()));
    guardados.reserve(qsizetype(g.pedidos.size()));
    semRevisao.reserve(qsizetype(g.pedidos.size()));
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
        }
        d.recebidaEm = m_nomes[size_t(p.entrega)].recebida;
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
    t.titulo = titulo ? *titulo : DemandsStore::titulo(primeira.texto.toString());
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

quint64 DemandsStore::construcoesDoZero()
{
    return g_construcoesDoZero.load(std::memory_order_relaxed);
}

QList<ThreadDeDemandas> DemandsStore::build()
{
    std::optional<QByteArray> reviews;
    if (const auto bytes = Utils::IO::readFile(caminhoDasReviews()); bytes.ok())
        reviews = *bytes;
    return construir(reviews, lerHistorico());
}

namespace {

// Calls `usar` with the builder of the current history, under the builders' lock. A few
// histories are kept, the latest used first: the application has one, a test may move between
// two or three scratch homes.
void comMontador(const DemandsStore::Historico &historico,
                 const std::optional<QByteArray> &reviews,
                 const std::function<void(MontadorDeThreads &)> &usar)
{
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
    MontadorDeThreads &montador = *guardados.front().montador;
    montador.atualizar(caminho, reviews, historico);
    usar(montador);
}

} // namespace

QList<ThreadDeDemandas> DemandsStore::construir(const std::optional<QByteArray> &reviews,
                                                const Historico &historico)
{
    QList<ThreadDeDemandas> threads;
    comMontador(historico, reviews, [&](MontadorDeThreads &m) { threads = m.lista(); });
    return threads;
}

namespace {

// Why the review file cannot be used, as its other readers tell it; nothing when it reads.
std::optional<ArquivoIlegivel::Falha> falhaDasReviews()
{
    return ArquivoIlegivel::ler(DemandsStore::caminhoDasReviews(),
                                [](const QByteArray &bytes) {
                                    return DemandsStore::decodificarReviews(bytes).has_value();
                                })
        .falha;
}

Result<QJsonObject> recusada(const ArquivoIlegivel::Falha &falha)
{
    ArquivoIlegivel::recusar(QStringLiteral("threads"), falha);
    return Result<QJsonObject>::failure(
        QStringLiteral("arquivo ilegível (%1: %2)").arg(falha.arquivo, falha.motivo));
}

} // namespace

Result<QJsonObject> DemandsStore::situacao(const QStringList &chaves)
{
    // A history that is there and does not open would answer every key as unknown, and one
    // that stopped opening would answer what it last held.
    QFile arquivo(History::caminho());
    if (!arquivo.open(QIODevice::ReadOnly) && arquivo.exists())
        return recusada({History::caminho(), arquivo.errorString()});
    arquivo.close();
    // The review file's bytes are the exact test of a change: a rewrite within the file
    // system's timestamp tick is still seen.
    std::optional<QByteArray> reviews;
    if (const auto bytes = Utils::IO::readFile(caminhoDasReviews()); bytes.ok()) {
        reviews = *bytes;
    } else if (bytes.code() != ENOENT) {
        if (const auto falha = falhaDasReviews())
            return recusada(*falha);
        // It reads now: the next answer has it.
    }
    const Historico historico = lerHistorico();

    // Inserted in key order, each key goes at the object's end: many keys stay linear.
    QStringList pedidas = chaves;
    std::sort(pedidas.begin(), pedidas.end());
    pedidas.erase(std::unique(pedidas.begin(), pedidas.end()), pedidas.end());
    // Pollers ask far more often than anything changes, and for a few threads: the builder
    // works in what changed and keeps each thread's status until a change reaches it.
    std::vector<std::optional<QJsonObject>> estados;
    estados.reserve(size_t(pedidas.size()));
    bool reviewsIlegiveis = false;
    comMontador(historico, reviews, [&](MontadorDeThreads &m) {
        reviewsIlegiveis = m.reviewsIlegiveis();
        if (reviewsIlegiveis)
            return;
        for (const QString &chave : std::as_const(pedidas))
            estados.push_back(m.situacaoDe(chave));
    });
    if (reviewsIlegiveis) {
        // Mended since it was read, it is still refused once: the next answer has it.
        return recusada(falhaDasReviews().value_or(ArquivoIlegivel::Falha{
            caminhoDasReviews(), QStringLiteral("mudou durante a leitura")}));
    }

    const QJsonValue nulo(QJsonValue::Null);
    const QJsonObject desconhecida{{QStringLiteral("state"), QStringLiteral("desconhecida")},
                                   {QStringLiteral("ack_at"), nulo},
                                   {QStringLiteral("report_at"), nulo},
                                   {QStringLiteral("summary"), nulo}};
    QJsonObject out;
    for (qsizetype i = 0; i < pedidas.size(); ++i)
        out.insert(pedidas[i], estados[size_t(i)] ? *estados[size_t(i)] : desconhecida);
    return out;
}

QString DemandsStore::titulo(const QString &texto)
{
    // Folding keeps the order of the text, so the opening of a long text gives its title
    // whenever the cut falls inside that opening.
    constexpr qsizetype kAbertura = 512;
    if (texto.size() > kAbertura) {
        const QString simples = texto.first(kAbertura).simplified();
        const QString corte = Texto::primeiros(simples, 72);
        if (corte.size() < simples.size())
            return corte + QStringLiteral("…");
    }
    const QString simples = texto.simplified();
    const QString corte = Texto::primeiros(simples, 72);
    if (corte.size() == simples.size())
        return simples;
    return corte + QStringLiteral("…");
}

QString DemandsStore::duracao(const QDateTime &de, const QDateTime &a)
{
    const qint64 s = de.msecsTo(a) / 1000;
    char texto[64];
    char *fim = texto;
    auto numero = [&](qint64 n, const char *unidade) {
        fim = std::to_chars(fim, texto + sizeof texto, n).ptr;
        while (*unidade)
            *fim++ = *unidade++;
    };
    if (s < 60) {
        numero(s, "s");
    } else if (s < 3600) {
        numero(s / 60, "min ");
        numero(s % 60, "s");
    } else {
        numero(s / 3600, "h ");
        numero((s % 3600) / 60, "min");
    }
    return QString::fromLatin1(texto, fim - texto);
}
