// The thread builder of DemandsStore: history lines and review state to threads.

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include <QJsonValue>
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

// A request line as one build sees it: its time may have been moved by the review state.
struct PedidoDaThread
{
    const Linha *linha = nullptr;
    QDateTime at;
    qint64 t = 0;
    QString chave;
    const Review *review = nullptr;
};

struct Relatorio
{
    const Linha *linha = nullptr;
    qint64 t = 0;
};

struct Grupo
{
    QString chave;
    std::vector<int> pedidos;
};

void ordenarPorTempo(std::vector<int> &indices, const std::vector<PedidoDaThread> &pedidos)
{
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
        return pedidos[size_t(a)].t < pedidos[size_t(b)].t;
    });
}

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

// Pairs reports with the requests they answer; the result maps a request line id to its
// report. Reports that name their request are placed directly; the others go to the newest
// earlier request of the same project or session whose window (up to the next request of
// its own thread) holds them, found through an index by name.
QHash<QString, const Linha *> parear(const std::vector<Grupo> &grupos,
                                     const std::vector<PedidoDaThread> &pedidos,
                                     std::vector<Relatorio> relatorios)
{
    const size_t n = pedidos.size();
    std::vector<qint64> fim(n, kFuturo);
    QHash<QString, int> porReferencia;
    porReferencia.reserve(qsizetype(n));
    std::vector<int> todos;
    todos.reserve(n);
    for (const Grupo &g : grupos) {
        std::vector<int> ordem = g.pedidos;
        ordenarPorTempo(ordem, pedidos);
        for (size_t p = 0; p < ordem.size(); ++p) {
            const int q = ordem[p];
            if (p + 1 < ordem.size())
                fim[size_t(q)] = pedidos[size_t(ordem[p + 1])].t;
            const Linha &l = *pedidos[size_t(q)].linha;
            porReferencia.insert(l.demandaId ? *l.demandaId
                                             : g.chave + QLatin1Char('.') + QString::number(p + 1),
                                 q);
            todos.push_back(q);
        }
    }
    ordenarPorTempo(todos, pedidos);

    // Lines written in one second share an id, and with it their report.
    QHash<QString, int> vaga;
    vaga.reserve(qsizetype(n));
    std::vector<int> vagaDe(n, -1);
    QHash<QString, int> porId;
    porId.reserve(qsizetype(n));
    for (const int q : todos) {
        const QString &id = pedidos[size_t(q)].linha->id;
        auto it = vaga.constFind(id);
        if (it == vaga.constEnd())
            it = vaga.insert(id, int(vaga.size()));
        vagaDe[size_t(q)] = *it;
        porId.insert(id, q);
    }
    std::vector<int> relatorioDa(size_t(vaga.size()), -1);

    std::stable_sort(relatorios.begin(),
                     relatorios.end(),
                     [](const Relatorio &a, const Relatorio &b) { return a.t < b.t; });
    // Placed reports are known by their line id, as requests are.
    QSet<QString> colocados;
    for (size_t r = 0; r < relatorios.size(); ++r) {
        const auto &alvo = relatorios[r].linha->alvo;
        if (!alvo)
            continue;
        int q = porReferencia.value(*alvo, -1);
        if (q < 0)
            q = porId.value(*alvo, -1);
        if (q < 0)
            continue;
        int &atual = relatorioDa[size_t(vagaDe[size_t(q)])];
        if (atual >= 0)
            colocados.remove(relatorios[size_t(atual)].linha->id);
        atual = int(r);
        colocados.insert(relatorios[r].linha->id);
    }
    std::vector<size_t> restantes;
    for (size_t r = 0; r < relatorios.size(); ++r) {
        const Linha &rel = *relatorios[r].linha;
        if (colocados.contains(rel.id))
            continue;
        if (rel.alvo && (porReferencia.contains(*rel.alvo) || porId.contains(*rel.alvo)))
            continue;
        restantes.push_back(r);
    }

    // Index by normalised name: positions in `todos` (time order) of the requests with that
    // project or session name; `anterior` skips the ones already paired.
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
    QHash<QString, QString> normalizados;
    auto normalizar = [&](const QString &text) {
        auto it = normalizados.constFind(text);
        if (it == normalizados.constEnd())
            it = normalizados.insert(text, nomeNormalizado(text));
        return *it;
    };
    QHash<QString, Lista> porNome;
    bool indexado = false;
    auto indexar = [&] {
        indexado = true;
        for (size_t pos = 0; pos < todos.size(); ++pos) {
            const Linha &l = *pedidos[size_t(todos[pos])].linha;
            const QString a = normalizar(l.projeto);
            const QString b = normalizar(l.sessao);
            auto entrar = [&](const QString &nome) {
                Lista &lista = porNome[nome];
                lista.anterior.push_back(int(lista.posicoes.size()));
                lista.posicoes.push_back(int(pos));
            };
            if (!a.isEmpty())
                entrar(a);
            if (!b.isEmpty() && b != a)
                entrar(b);
        }
    };
    // The newest unpaired request of the list that is older than t and whose window holds t.
    auto candidato = [&](Lista &lista, qint64 t) {
        auto it = std::lower_bound(
            lista.posicoes.begin(), lista.posicoes.end(), t, [&](int pos, qint64 value) {
                return pedidos[size_t(todos[size_t(pos)])].t < value;
            });
        int k = int(it - lista.posicoes.begin()) - 1;
        while ((k = k >= 0 ? lista.achar(k) : -1) >= 0) {
            const int q = todos[size_t(lista.posicoes[size_t(k)])];
            if (relatorioDa[size_t(vagaDe[size_t(q)])] >= 0) {
                lista.anterior[size_t(k)] = k - 1;
                continue;
            }
            if (t < fim[size_t(q)])
                return lista.posicoes[size_t(k)];
            k -= 1;
        }
        return -1;
    };

    for (const size_t r : restantes) {
        const Linha &rel = *relatorios[r].linha;
        const QString a = normalizar(rel.projeto);
        const QString b = normalizar(rel.sessao);
        if (a.isEmpty() && b.isEmpty())
            continue;
        if (!indexado)
            indexar();
        int melhor = -1;
        for (const QString &nome : {a, b}) {
            if (nome.isEmpty())
                continue;
            auto lista = porNome.find(nome);
            if (lista != porNome.end())
                melhor = std::max(melhor, candidato(*lista, relatorios[r].t));
        }
        if (melhor < 0)
            continue;
        relatorioDa[size_t(vagaDe[size_t(todos[size_t(melhor)])])] = int(r);
    }

    QHash<QString, const Linha *> pares;
    for (auto it = vaga.constBegin(); it != vaga.constEnd(); ++it) {
        const int r = relatorioDa[size_t(it.value())];
        if (r >= 0)
            pares.insert(it.key(), relatorios[size_t(r)].linha);
    }
    return pares;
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

} // namespace

QList<ThreadDeDemandas> DemandsStore::build()
{
    const Reviews guardadas = lerReviews().value_or(Reviews{});
    return construir(guardadas, lerHistorico());
}

QList<ThreadDeDemandas> DemandsStore::construir(const Reviews &guardadas,
                                                const Historico &historico)
{
    QHash<QString, const Review *> reviews;
    if (!guardadas.isEmpty())
        reviews.reserve(guardadas.size());
    for (auto it = guardadas.constBegin(); it != guardadas.constEnd(); ++it)
        reviews.insert(it.key(), &it.value());
    auto reviewDe = [&](const QString &key) {
        return reviews.isEmpty() ? nullptr : reviews.value(key, nullptr);
    };

    std::vector<PedidoDaThread> pedidos;
    std::vector<Relatorio> relatorios;
    QHash<QString, QDateTime> recebidas;
    QList<const Linha *> linhasDePedido;
    pedidos.reserve(size_t(historico.size()));
    linhasDePedido.reserve(historico.size());
    for (const Linha &l : historico) {
        if (l.kind == QLatin1String("report")) {
            relatorios.push_back({&l, l.at.toSecsSinceEpoch()});
        } else if (l.kind == QLatin1String("ack")) {
            if (l.alvo) {
                auto it = recebidas.find(*l.alvo);
                if (it == recebidas.end())
                    recebidas.insert(*l.alvo, l.at);
                else if (l.at < *it)
                    *it = l.at;
            }
        } else {
            PedidoDaThread p{&l, l.at, 0, {}, reviewDe(l.id)};
            if (p.review && p.review->em) {
                if (const auto movida = History::lerData(QStringView(*p.review->em)))
                    p.at = *movida;
            }
            p.t = p.at.toSecsSinceEpoch();
            pedidos.push_back(std::move(p));
            linhasDePedido.append(&l);
        }
    }

    ChavesDasLinhas chaves(std::move(linhasDePedido));
    std::vector<Grupo> grupos;
    QHash<QString, size_t> grupoDa;
    grupoDa.reserve(qsizetype(pedidos.size() / 4 + 16));
    for (size_t i = 0; i < pedidos.size(); ++i) {
        PedidoDaThread &p = pedidos[i];
        p.chave = chaves.chave(*p.linha);
        auto it = grupoDa.constFind(p.chave);
        if (it == grupoDa.constEnd()) {
            it = grupoDa.insert(p.chave, grupos.size());
            grupos.push_back({p.chave, {}});
        }
        grupos[*it].pedidos.push_back(int(i));
    }

    const QHash<QString, const Linha *> pares = parear(grupos, pedidos, std::move(relatorios));
    const QString naoChegou = traduzido(QStringLiteral("A mensagem não chegou ao destino."));

    QList<ThreadDeDemandas> threads;
    threads.reserve(qsizetype(grupos.size()));
    for (Grupo &g : grupos) {
        const Review *daThread = reviewDe(g.chave);
        if (daThread && daThread->estado == QLatin1String("apagado"))
            continue;
        ordenarPorTempo(g.pedidos, pedidos);

        QList<Demanda> demandas;
        // Per request: kept instead of delivered, and its state without the user's review.
        QList<bool> guardados;
        QList<EstadoDemanda> semRevisao;
        for (size_t pos = 0; pos < g.pedidos.size(); ++pos) {
            const PedidoDaThread &p = pedidos[size_t(g.pedidos[pos])];
            const Linha &l = *p.linha;
            const Review *review = p.review;
            if (review && review->estado == QLatin1String("apagado"))
                continue;
            const Linha *relato = pares.value(l.id, nullptr);
            Demanda d;
            d.arquivada = review && review->arquivada.value_or(false);
            d.chave = l.id;
            d.referencia = l.demandaId ? *l.demandaId
                                       : g.chave + QLatin1Char('.') + QString::number(pos + 1);
            d.pai = l.pai;
            d.em = p.at;
            const std::optional<TipoDeDemanda> guardado = guardadoNoLugarDe(l);
            d.tipo = guardado ? *guardado : Tipos::tipoDaOrigem(l.origem, l.pai.has_value());
            d.texto
                = review && review->texto && !review->texto->isEmpty() ? *review->texto : l.texto;
            const auto recebida = recebidas.constFind(l.demandaId.value_or(QString()));
            if (recebida != recebidas.constEnd())
                d.recebidaEm = *recebida;
            // A kept text never reached the agent, whatever its manual line says.
            d.entregue = (l.entregue && !guardado) || d.recebidaEm || relato;
            if (relato) {
                d.relato = relato->texto;
                d.referencias = ReferenciaDoRelato::extrair(relato->links, relato->texto);
                d.demorou = duracao(p.at, relato->at);
                d.ressalva = !relato->entregue;
            } else if (!d.entregue) {
                d.relato = naoChegou;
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

        const Linha &primeira = *pedidos[size_t(g.pedidos.front())].linha;
        const PedidoDaThread &ultima = pedidos[size_t(g.pedidos.back())];
        std::optional<QString> titulo = daThread ? aparadoOuNada(daThread->titulo) : std::nullopt;
        for (size_t i = 0; !titulo && i < g.pedidos.size(); ++i)
            titulo = pedidos[size_t(g.pedidos[i])].linha->tituloDaThread;
        if (!titulo && daThread)
            titulo = aparadoOuNada(daThread->tituloDoAgente);
        t.chave = g.chave;
        t.titulo = titulo ? *titulo : DemandsStore::titulo(primeira.texto);
        t.projeto = CaixaDeTarefas::nomeGuardado(primeira.projeto);
        t.sessao = ultima.linha->sessao;
        t.origem = primeira.origem == QLatin1String("manual") && daThread
                           && daThread->paraIA.value_or(false)
                       ? QStringLiteral("convertida")
                       : primeira.origem;
        t.abertaEm = pedidos[size_t(g.pedidos.front())].at;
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
        threads.append(std::move(t));
    }
    std::stable_sort(
        threads.begin(), threads.end(), [](const ThreadDeDemandas &a, const ThreadDeDemandas &b) {
            return a.ultimaEm > b.ultimaEm;
        });
    return threads;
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
    const QString idioma = traduzido(QStringLiteral("Sem projeto"))
                           + traduzido(QStringLiteral("A mensagem não chegou ao destino."));

    std::shared_ptr<const QHash<QString, QJsonObject>> porChave;
    {
        const QMutexLocker locker(&guardados.trava);
        if (guardados.porChave && guardados.versaoDoHistorico == historico.m_versao
            && guardados.reviews == reviews && guardados.idioma == idioma)
            porChave = guardados.porChave;
    }
    if (!porChave) {
        // Decoded from the very bytes compared above, so the states match their key.
        const Reviews lidas
            = reviews ? decodificarReviews(*reviews).value_or(Reviews{}) : Reviews{};
        const QList<ThreadDeDemandas> threads = construir(lidas, historico);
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
