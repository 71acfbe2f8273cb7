#include "base/navigation/IndiceDaBusca.h"

#include <algorithm>

#include <QHash>
#include <QSet>
#include <QThread>

#include "base/core/Datas.h"
#include "base/core/EmPedacos.h"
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
struct MemoriaDaBusca
{
    struct DaTarefa
    {
        Tarefa tarefa;
        AchadoDaBusca achado;
    };
    struct DoRegistro
    {
        TextoUtf8 texto;
        std::optional<TextoUtf8> relato;
        AchadoDaBusca achado;
    };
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
        Demanda demanda;
        // Its thread's position in the list.
        qsizetype thread;
    };
    std::vector<RegistroDaThread> registros;
};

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
        for (const Demanda &d : t.todas())
            registros.push_back({d, k});
    }

    const qsizetype n = qsizetype(tarefas.size() + registros.size());
    std::vector<AchadoDaBusca> achados(static_cast<size_t>(n));
    std::vector<char> refeito(size_t(n), 0);
    Utils::Async::emPedacos(n, 2048, [&](qsizetype de, qsizetype ate, qsizetype) {
        for (qsizetype i = de; i < ate; ++i) {
            if (size_t(i) < tarefas.size()) {
                const Fontes::TarefaDaLista &f = tarefas[size_t(i)];
                const auto it = velha.tarefas.constFind(f.tarefa->id);
                if (it != velha.tarefas.constEnd() && it->tarefa == *f.tarefa
                    && it->achado.projeto == *f.projeto) {
                    achados[size_t(i)] = it->achado;
                } else {
                    achados[size_t(i)] = achadoDaTarefa(*f.tarefa, *f.projeto, *f.projetoDobrado);
                    refeito[size_t(i)] = 1;
                }
                continue;
            }
            const Fontes::RegistroDaThread &f = registros[size_t(i) - tarefas.size()];
            const Demanda &d = f.demanda;
            const ThreadDeDemandas &t = threads.at(f.thread);
            AchadoDaBusca &a = achados[size_t(i)];
            const auto it = velha.registros.constFind(d.chave);
            if (it != velha.registros.constEnd() && it->texto == d.texto && it->relato == d.relato
                && it->achado.alvo.referencia == d.referencia && it->achado.titulo == t.titulo
                && it->achado.projeto == t.projeto) {
                a = it->achado;
            } else {
                a.id = QStringLiteral("demanda-") + d.chave;
                a.alvo = AchadoDaBusca::Alvo::demanda(d.referencia);
                a.titulo = t.titulo;
                a.projeto = t.projeto;
                // Decoded once, into the one string the hit keeps.
                a.texto = d.relato
                              ? d.texto.toString() + QStringLiteral("\n\n") + d.relato->toString()
                              : d.texto.toString();
                a.tituloDobrado = titulos.at(f.thread);
                a.projetoDobrado = projetos.at(f.thread);
                a.textoDobrado = AchadoDaBusca::dobrar(a.texto);
                refeito[size_t(i)] = 1;
            }
            a.em = dataValida(d.em);
            a.concluida = t.estado == EstadoDaThread::encerrada || d.arquivada;
        }
    });

    out.indice.reserve(n + 64);
    out.emMs.reserve(size_t(n) + 64);
    nova->tarefas.reserve(qsizetype(tarefas.size()));
    nova->registros.reserve(qsizetype(registros.size()));
    for (qsizetype i = 0; i < n; ++i) {
        AchadoDaBusca &a = achados[size_t(i)];
        out.refeitos += refeito[size_t(i)];
        if (size_t(i) < tarefas.size()) {
            const Tarefa &t = *tarefas[size_t(i)].tarefa;
            nova->tarefas.insert(t.id, MemoriaDaBusca::DaTarefa{t, a});
        } else {
            const Demanda &d = registros[size_t(i) - tarefas.size()].demanda;
            nova->registros.insert(d.chave, MemoriaDaBusca::DoRegistro{d.texto, d.relato, a});
        }
        out.emMs.push_back(emMsDe(a));
        out.indice.append(std::move(a));
    }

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
