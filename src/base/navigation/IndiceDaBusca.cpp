#include "base/navigation/IndiceDaBusca.h"

#include <algorithm>

#include <QHash>
#include <QSet>
#include <QThread>

#include "base/core/Datas.h"
#include "base/core/EmPedacos.h"
#include "base/history/TextoParaLer.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/sync/ReferenciasLocais.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

std::optional<QDateTime> dataValida(const std::optional<QDateTime> &data)
{
    if (data && data->isValid())
        return data;
    return std::nullopt;
}

QString textoDaTarefa(const Tarefa &t)
{
    // One part alone is shared rather than copied: a build makes thousands of these at once.
    const bool temNotas = t.notas && !t.notas->isEmpty();
    const bool temLink = t.link && !t.link->isEmpty();
    if (temNotas != temLink)
        return temNotas ? *t.notas : *t.link;
    QStringList partes;
    if (t.notas && !t.notas->isEmpty())
        partes.append(*t.notas);
    if (t.link && !t.link->isEmpty())
        partes.append(*t.link);
    return partes.join(QLatin1Char('\n'));
}

// The thread part of a record's reference: its first non-empty piece.
QString threadDaReferencia(const QString &referencia)
{
    for (const QString &peca : referencia.split(QLatin1Char('.'))) {
        if (!peca.isEmpty())
            return peca;
    }
    return {};
}

qint64 emMsDe(const AchadoDaBusca &a)
{
    static const qint64 passado = Utils::Dates::distantPast().toMSecsSinceEpoch();
    return a.em ? a.em->toMSecsSinceEpoch() : passado;
}

} // namespace

// A task's hit is remade when the task or its list's name changed; a record's when its texts,
// reference, thread title or project did (its date and done state are taken anew each time).
// The hits themselves are those of the index built with it, shared, found by position.
struct MemoriaDaBusca
{
    struct DaTarefa
    {
        Tarefa tarefa;
        qsizetype posicao;
    };
    struct DoRegistro
    {
        TextoUtf8 texto;
        std::optional<TextoUtf8> relato;
        qsizetype posicao;
    };
    QList<AchadoDaBusca> achados;
    QHash<QString, DaTarefa> tarefas;
    QHash<QString, DoRegistro> registros;
};

namespace {

struct Fontes
{
    // Each task with its list's name as shown.
    struct TarefaDaLista
    {
        const Tarefa *tarefa;
        const QString *projeto;
        const QString *projetoDobrado;
    };
    std::vector<TarefaDaLista> tarefas;
    struct RegistroDaThread
    {
        // Inside the threads being indexed, which outlive the build.
        const Demanda *demanda;
        // Its thread's position in the list.
        qsizetype thread;
    };
    std::vector<RegistroDaThread> registros;
};

// A record, then its follow-ups in pre-order: the order of the thread's records.
void juntarRegistrosDaBusca(const Demanda &d,
                            qsizetype thread,
                            std::vector<Fontes::RegistroDaThread> &registros)
{
    registros.push_back({&d, thread});
    for (const Demanda &filho : d.filhos)
        juntarRegistrosDaBusca(filho, thread, registros);
}

AchadoDaBusca achadoDaTarefa(const Tarefa &t, const QString &projeto, const QString &dobrado)
{
    AchadoDaBusca a;
    a.id = QStringLiteral("tarefa-") + t.id;
    a.alvo = AchadoDaBusca::Alvo::tarefa(t.id, projeto);
    a.titulo = t.titulo;
    a.projeto = projeto;
    a.texto = textoDaTarefa(t);
    a.em = dataValida(t.concluidaEm);
    if (!a.em)
        a.em = dataValida(t.vence);
    if (!a.em)
        a.em = dataValida(t.criadaEm);
    a.concluida = t.concluidaEm.has_value();
    a.tituloDobrado = AchadoDaBusca::dobrar(a.titulo);
    a.projetoDobrado = dobrado;
    a.textoDobrado = AchadoDaBusca::dobrar(a.texto);
    return a;
}

} // namespace

IndiceDaBusca::Montagem IndiceDaBusca::montar(const QList<ThreadDeDemandas> &threads,
                                              const std::shared_ptr<const MemoriaDaBusca> &antes)
{
    static const MemoriaDaBusca vazia;
    const MemoriaDaBusca &velha = antes ? *antes : vazia;
    auto nova = std::make_shared<MemoriaDaBusca>();
    Montagem out;

    // The tasks: every list but migrated rows and headings, under the registry's name.
    const std::optional<CaixaDeTarefas::Mapa> listas = CaixaDeTarefas::lido();
    QList<QString> nomes;
    QList<QString> nomesDobrados;
    std::vector<Fontes::TarefaDaLista> tarefas;
    if (listas) {
        QSet<QString> conhecidos;
        for (const ListaDeProjetos::Resumo &r : ListaDeProjetos::todos())
            conhecidos.insert(r.nome);
        nomes.reserve(listas->size());
        nomesDobrados.reserve(listas->size());
        for (auto it = listas->cbegin(); it != listas->cend(); ++it) {
            QString projeto = it.key();
            if (!conhecidos.contains(projeto)) {
                if (const auto registro = ListaDeProjetos::registro(projeto))
                    projeto = registro->nome;
            }
            nomes.append(projeto);
            nomesDobrados.append(AchadoDaBusca::dobrar(projeto));
        }
        qsizetype k = 0;
        for (auto it = listas->cbegin(); it != listas->cend(); ++it, ++k) {
            for (const Tarefa &t : it.value()) {
                if (t.migradaEm || t.tipo == Tarefa::Tipo::cabecalho)
                    continue;
                tarefas.push_back({&t, &nomes.at(k), &nomesDobrados.at(k)});
            }
        }
    }

    // The records, each thread's title and project folded once.
    QList<QString> titulos;
    QList<QString> projetos;
    titulos.reserve(threads.size());
    projetos.reserve(threads.size());
    std::vector<Fontes::RegistroDaThread> registros;
    for (qsizetype k = 0; k < threads.size(); ++k) {
        const ThreadDeDemandas &t = threads.at(k);
        titulos.append(AchadoDaBusca::dobrar(t.titulo));
        projetos.append(AchadoDaBusca::dobrar(t.projeto));
        for (const Demanda &d : t.demandas)
            juntarRegistrosDaBusca(d, k, registros);
    }

    // Every hit is written in its place in the index by whichever thread takes its piece. The
    // pieces are small: the long notes of some tasks cost many records' worth, and on a busy
    // machine a helper held up holds up only a small piece.
    const qsizetype n = qsizetype(tarefas.size() + registros.size());
    out.indice.reserve(n + 64);
    out.indice.resize(n);
    out.emMs.resize(size_t(n));
    AchadoDaBusca *const achados = out.indice.data();
    std::vector<char> refeito(size_t(n), 0);
    Utils::Async::emPedacos(n, 512, [&](qsizetype de, qsizetype ate, qsizetype) {
        for (qsizetype i = de; i < ate; ++i) {
            AchadoDaBusca &a = achados[i];
            if (size_t(i) < tarefas.size()) {
                const Fontes::TarefaDaLista &f = tarefas[size_t(i)];
                const auto it = velha.tarefas.constFind(f.tarefa->id);
                if (it != velha.tarefas.constEnd() && it->tarefa == *f.tarefa
                    && velha.achados.at(it->posicao).projeto == *f.projeto) {
                    a = velha.achados.at(it->posicao);
                } else {
                    a = achadoDaTarefa(*f.tarefa, *f.projeto, *f.projetoDobrado);
                    refeito[size_t(i)] = 1;
                }
                out.emMs[size_t(i)] = emMsDe(a);
                continue;
            }
            const Fontes::RegistroDaThread &f = registros[size_t(i) - tarefas.size()];
            const Demanda &d = *f.demanda;
            const ThreadDeDemandas &t = threads.at(f.thread);
            const auto it = velha.registros.constFind(d.chave);
            const AchadoDaBusca *visto = it != velha.registros.constEnd()
                                             ? &velha.achados.at(it->posicao)
                                             : nullptr;
            if (visto && it->texto == d.texto && it->relato == d.relato
                && visto->alvo.referencia == d.referencia && visto->titulo == t.titulo
                && visto->projeto == t.projeto) {
                a = *visto;
            } else {
                a.id = QStringLiteral("demanda-") + d.chave;
                a.alvo = AchadoDaBusca::Alvo::demanda(d.referencia);
                a.titulo = t.titulo;
                a.projeto = t.projeto;
                // Decoded once, into the one string the hit keeps: what the person reads, not
                // the header written for the agent nor the Markdown marks.
                a.texto = TextoParaLer::semMarcas(d.texto.toString());
                if (d.relato)
                    a.texto
                        += QStringLiteral("\n\n") + TextoParaLer::semMarcas(d.relato->toString());
                a.tituloDobrado = titulos.at(f.thread);
                a.projetoDobrado = projetos.at(f.thread);
                a.textoDobrado = AchadoDaBusca::dobrar(a.texto);
                refeito[size_t(i)] = 1;
            }
            a.em = dataValida(d.em);
            a.concluida = t.estado == EstadoDaThread::encerrada || d.arquivada;
            out.emMs[size_t(i)] = emMsDe(a);
        }
    });
    for (const char r : refeito)
        out.refeitos += r;

    // What the next build reuses: the two tables filled side by side.
    Utils::Async::emPedacos(2, 1, [&](qsizetype, qsizetype, qsizetype k) {
        if (k == 0) {
            nova->tarefas.reserve(qsizetype(tarefas.size()));
            for (size_t i = 0; i < tarefas.size(); ++i) {
                const Tarefa &t = *tarefas[i].tarefa;
                nova->tarefas.insert(t.id, MemoriaDaBusca::DaTarefa{t, qsizetype(i)});
            }
            return;
        }
        nova->registros.reserve(qsizetype(registros.size()));
        for (size_t j = 0; j < registros.size(); ++j) {
            const Demanda &d = *registros[j].demanda;
            nova->registros.insert(
                d.chave,
                MemoriaDaBusca::DoRegistro{d.texto, d.relato, qsizetype(tarefas.size() + j)});
        }
    });

    // The reference entries: few and cheap, made anew each time.
    for (const ReferenciasLocais::Entrada &e : ReferenciasLocais::entradasAtuais()) {
        AchadoDaBusca a;
        a.id = QStringLiteral("material-") + e.id;
        a.alvo = AchadoDaBusca::Alvo::material(e.url,
                                               e.tipo == QLatin1String("link")
                                                   ? AchadoDaBusca::primeiroEndereco(e.nome)
                                                   : std::nullopt);
        a.titulo = e.nome;
        a.projeto = e.projeto;
        a.tituloDobrado = AchadoDaBusca::dobrar(e.nome);
        a.projetoDobrado = AchadoDaBusca::dobrar(e.projeto);
        a.textoDobrado = AchadoDaBusca::dobrar(e.url.fileName());
        out.emMs.push_back(emMsDe(a));
        out.indice.append(std::move(a));
        ++out.refeitos;
    }
    // The hits shared with the index, once it has taken its last entry.
    nova->achados = out.indice;
    out.memoria = std::move(nova);
    return out;
}

bool IndiceDaBusca::estreita(const Consulta &nova, const Consulta &antes)
{
    if (nova.incluiConcluidas != antes.incluiConcluidas || antes.palavras.isEmpty())
        return false;
    for (const QString &velha : antes.palavras) {
        const bool dentro = std::any_of(nova.palavras.cbegin(),
                                        nova.palavras.cend(),
                                        [&](const QString &p) { return p.contains(velha); });
        if (!dentro)
            return false;
    }
    return true;
}

QList<AchadoDaBusca> IndiceDaBusca::filtrar(const QList<AchadoDaBusca> &indice,
                                            const std::vector<qint64> &emMs,
                                            const Consulta &consulta,
                                            const std::vector<qsizetype> *candidatos,
                                            std::vector<qsizetype> &achados,
                                            int limite)
{
    struct Candidato
    {
        qsizetype posicao;
        AchadoDaBusca::Pontuacao pontuacao;
        qint64 em;
    };
    const AchadoDaBusca::Termos termos
        = AchadoDaBusca::Termos::de(consulta.palavras, consulta.frase);
    const qsizetype n = candidatos ? qsizetype(candidatos->size()) : indice.size();
    // Scored in pieces on the pool's threads and this one; each piece keeps the index order.
    // Small pieces, so a helper the machine leaves waiting holds up little of the key.
    constexpr qsizetype kPorPedaco = 1024;
    std::vector<std::vector<Candidato>> pedacos(
        size_t(std::max<qsizetype>(1, (n + kPorPedaco - 1) / kPorPedaco)));
    Utils::Async::emPedacos(n, kPorPedaco, [&](qsizetype de, qsizetype ate, qsizetype k) {
        std::vector<Candidato> &meus = pedacos[size_t(k)];
        for (qsizetype j = de; j < ate; ++j) {
            const qsizetype i = candidatos ? (*candidatos)[size_t(j)] : j;
            const AchadoDaBusca &a = indice.at(i);
            if (a.alvo.tipo == AchadoDaBusca::Alvo::Tipo::tarefa && a.concluida
                && !consulta.incluiConcluidas)
                continue;
            if (const auto p = a.pontuar(termos))
                meus.push_back(Candidato{i, *p, emMs[size_t(i)]});
        }
    });
    std::vector<Candidato> todos;
    achados.clear();
    for (const auto &p : pedacos) {
        for (const Candidato &c : p) {
            todos.push_back(c);
            achados.push_back(c.posicao);
        }
    }

    // Score, then date, then the index order: the order a stable sort by the first two gives.
    const auto antes = [](const Candidato &x, const Candidato &y) {
        if (x.pontuacao.pontos != y.pontuacao.pontos)
            return x.pontuacao.pontos > y.pontuacao.pontos;
        if (x.em != y.em)
            return x.em > y.em;
        return x.posicao < y.posicao;
    };
    QList<AchadoDaBusca> tomados;
    // Only the head is ordered; the whole only when skipped threads leave it short.
    qsizetype ordenados = std::min<qsizetype>(qsizetype(todos.size()), qsizetype(limite) * 4);
    std::partial_sort(todos.begin(), todos.begin() + ordenados, todos.end(), antes);
    while (true) {
        tomados.clear();
        QSet<QString> threadsSoPeloTitulo;
        qsizetype k = 0;
        for (; k < ordenados && tomados.size() < limite; ++k) {
            const Candidato &c = todos[size_t(k)];
            const AchadoDaBusca &a = indice.at(c.posicao);
            if (a.alvo.tipo == AchadoDaBusca::Alvo::Tipo::demanda && !c.pontuacao.noCorpo) {
                const QString thread = threadDaReferencia(a.alvo.referencia);
                if (threadsSoPeloTitulo.contains(thread))
                    continue;
                threadsSoPeloTitulo.insert(thread);
            }
            tomados.append(a);
        }
        if (tomados.size() == limite || ordenados == qsizetype(todos.size()))
            break;
        ordenados = qsizetype(todos.size());
        std::sort(todos.begin(), todos.end(), antes);
    }
    return tomados;
}
