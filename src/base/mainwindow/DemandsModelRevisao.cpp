// Review decisions on requests and threads: approving, archiving, closing and reopening,
// titles and turning a manual thread into agent work. Each is an entry of reviews.json and an
// in-place change of `threads`, so the window shows it before the next read.

#include <algorithm>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/History.h"
#include "base/history/Texto.h"
#include "base/intake/Destinations.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ListasDeTarefas::kDiario;

// Changes the first record with the key, depth first; false when none has it.
bool mudarNaArvore(QList<Demanda> &em,
                   const QString &chave,
                   const std::function<void(Demanda &)> &mudar,
                   Demanda &mudada)
{
    for (Demanda &d : em) {
        if (d.chave == chave) {
            mudar(d);
            mudada = d;
            return true;
        }
        if (mudarNaArvore(d.filhos, chave, mudar, mudada))
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- writers

bool DemandsModel::alterarReviews(
    const std::function<void(DemandsStore::Reviews &, const QString &agora)> &mudar)
{
    const QString agora = History::formatarData(m_ambiente.agora());
    const Result<void> gravado = DemandsStore::alterarReviews([&](DemandsStore::Reviews &r) {
        mudar(r, agora);
        return true;
    });
    if (gravado.ok()) {
        m_falhaDaGravacao = {};
        return true;
    }
    // Never written over, never swallowed: the user learns the decision was not kept.
    if (gravado.code() == DemandsStore::kReviewsIlegiveis) {
        const auto falha = ArquivoIlegivel::recusada(DemandsStore::caminhoDasReviews());
        m_falhaDaGravacao
            = {DemandsStore::kReviewsIlegiveis,
               falha ? QStringLiteral("%1 ilegível — não gravei por cima (%2)")
                           .arg(falha->arquivo, falha->motivo)
                     : QStringLiteral("%1 ilegível — não gravei por cima")
                           .arg(DemandsStore::caminhoDasReviews())};
        setAviso(gravado.message());
    } else {
        m_falhaDaGravacao = {gravado.code(),
                             QStringLiteral("não consegui gravar %1 (%2)")
                                 .arg(DemandsStore::caminhoDasReviews(), gravado.message())};
        Log::write(QStringLiteral("demandas: falhei ao gravar o reviews.json (") + gravado.message()
                   + QStringLiteral(")"));
        setAviso(
            ::tr(QStringLiteral("Não consegui gravar o reviews.json (%@)."), gravado.message()));
    }
    Bipe::tocar();
    return false;
}

bool DemandsModel::registrar(const QString &chave,
                             const QString &estado,
                             const std::optional<QString> &retrabalho)
{
    return alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::Review &e = DemandsStore::entradaDe(r, chave, agora, estado);
        e.estado = estado;
        if (retrabalho)
            e.retrabalho = retrabalho;
        e.revisadoEm = agora;
    });
}

bool DemandsModel::marcarArquivadas(const QStringList &chaves)
{
    return alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        for (const QString &chave : chaves) {
            DemandsStore::Review &e = DemandsStore::entradaDe(r, chave, agora);
            e.arquivada = true;
            e.revisadoEm = agora;
        }
    });
}

bool DemandsModel::marcarForaDoGeral(const QString &chave, bool fora)
{
    return alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::Review &e = DemandsStore::entradaDe(r, chave, agora);
        e.foraDoGeral = fora;
        e.revisadoEm = agora;
    });
}

// ---------------------------------------------------------------- the model in place

std::optional<std::pair<ThreadDeDemandas, Demanda>> DemandsModel::achar(const QString &chave) const
{
    for (const ThreadDeDemandas &t : m_e.threads) {
        for (const Demanda &d : t.todas()) {
            if (d.chave == chave)
                return std::pair{t, d};
        }
    }
    return std::nullopt;
}

std::optional<std::pair<ThreadDeDemandas, Demanda>>
DemandsModel::alterar(const QString &chave, const std::function<void(Demanda &)> &mudar)
{
    QList<ThreadDeDemandas> threads = m_e.threads;
    for (ThreadDeDemandas &t : threads) {
        Demanda mudada;
        if (mudarNaArvore(t.demandas, chave, mudar, mudada)) {
            const ThreadDeDemandas thread = t;
            setThreads(std::move(threads));
            return std::pair{thread, mudada};
        }
    }
    return std::nullopt;
}

void DemandsModel::alterarThread(const QString &chave,
                                 const std::function<void(ThreadDeDemandas &)> &mudar)
{
    QList<ThreadDeDemandas> threads = m_e.threads;
    const auto it = std::find_if(threads.begin(), threads.end(), [&](const ThreadDeDemandas &t) {
        return t.chave == chave;
    });
    if (it == threads.end())
        return;
    mudar(*it);
    setThreads(std::move(threads));
}

std::optional<ThreadDeDemandas> DemandsModel::threadDaChave(const QString &chave) const
{
    for (const ThreadDeDemandas &t : m_e.threads) {
        if (t.chave == chave)
            return t;
    }
    return std::nullopt;
}

std::optional<int> DemandsModel::posicaoNaLista(const QString &chave)
{
    const ListaMontada lista = daLista().listaMontada();
    const auto it = lista.posicoes.constFind(chave);
    if (it == lista.posicoes.constEnd())
        return std::nullopt;
    return int(*it);
}

// ---------------------------------------------------------------- approving

void DemandsModel::pedirAprovacao()
{
    const auto d = demandaAtual();
    if (d && d->estado == EstadoDemanda::emRevisao) {
        setAviso(std::nullopt);
        m_thread->setConfirmandoAprovacao(d->chave);
        return;
    }
    Bipe::tocar();
    setAviso(::traduzido(QStringLiteral("Só dá para aprovar a demanda que está aguardando você.")));
}

void DemandsModel::aprovar(const std::optional<QString> &chave)
{
    std::optional<QString> alvo = chave ? chave : m_thread->confirmandoAprovacao();
    if (!alvo) {
        if (const auto d = demandaAtual())
            alvo = d->chave;
    }
    m_thread->setConfirmandoAprovacao(std::nullopt);
    if (!alvo)
        return;
    const auto achado = achar(*alvo);
    if (!achado)
        return;
    if (achado->second.estado != EstadoDemanda::emRevisao) {
        Bipe::tocar();
        setAviso(
            ::traduzido(QStringLiteral("Só dá para aprovar a demanda que está aguardando você.")));
        return;
    }
    lembrarThread(achado->first.chave, QStringLiteral("aprovar"), m_e.foco);
    if (!registrar(*alvo, QStringLiteral("aprovado"), std::nullopt))
        return;
    alterar(*alvo, [](Demanda &d) { d.estado = EstadoDemanda::aprovado; });
    setAviso(::tr(QStringLiteral("Demanda %@ aprovada."), achado->second.referencia));
}

// ---------------------------------------------------------------- archiving records

bool DemandsModel::arquivarComRespostas(const QStringList &chaves)
{
    if (!marcarArquivadas(chaves))
        return false;
    for (const QString &k : chaves)
        alterar(k, [](Demanda &d) { d.arquivada = true; });
    return true;
}

void DemandsModel::arquivar(const std::optional<QString> &chave)
{
    const auto thread = atual();
    lembrarThread(thread ? std::optional<QString>(thread->chave) : m_e.selecionada,
                  QStringLiteral("arquivar"),
                  m_e.foco);
    m_thread->setConfirmandoArquivamento(std::nullopt);
    if (!thread) {
        Bipe::tocar();
        return;
    }
    const QList<Demanda> antes = ordemVisivel(*thread);
    std::optional<QString> alvo = chave;
    if (!alvo && !antes.isEmpty())
        alvo = antes.last().chave;
    std::optional<Demanda> demanda;
    if (alvo) {
        for (const Demanda &d : thread->todas()) {
            if (d.chave == *alvo) {
                demanda = d;
                break;
            }
        }
    }
    if (!demanda) {
        setFoco(Foco::lista);
        setAviso(::traduzido(QStringLiteral("Nada para arquivar aqui.")));
        return;
    }
    QStringList chaves;
    for (const Demanda &d : demanda->comDescendentes())
        chaves.append(d.chave);
    if (!arquivarComRespostas(chaves))
        return;

    const auto depois = threadDaChave(thread->chave);
    const QList<Demanda> visiveis = depois ? ordemVisivel(*depois) : QList<Demanda>();
    if (visiveis.isEmpty()) {
        setDemandaEmFoco(std::nullopt);
        setFoco(Foco::lista);
        setAviso(::tr(QStringLiteral("Tudo arquivado em %@ — \"e\" agora arquiva a thread."),
                      thread->chave));
        return;
    }
    qsizetype i = antes.size();
    for (qsizetype j = 0; j < antes.size(); ++j) {
        if (antes.at(j).chave == demanda->chave) {
            i = j;
            break;
        }
    }
    auto aindaVisivel = [&](const QString &k) {
        return std::any_of(
            visiveis.cbegin(), visiveis.cend(), [&](const Demanda &d) { return d.chave == k; });
    };
    QString foco = visiveis.last().chave;
    if (i > 0 && aindaVisivel(antes.at(i - 1).chave))
        foco = antes.at(i - 1).chave;
    setDemandaEmFoco(foco);
    setAviso(::tr(QStringLiteral("Demanda %@ arquivada (c mostra as arquivadas)."),
                  demanda->referencia));
}

bool DemandsModel::arquivarNoDeFora(const QString &referencia)
{
    for (const ThreadDeDemandas &t : std::as_const(m_e.threads)) {
        for (const Demanda &d : t.todas()) {
            if (d.referencia != referencia)
                continue;
            QStringList chaves;
            for (const Demanda &n : d.comDescendentes())
                chaves.append(n.chave);
            return arquivarComRespostas(chaves);
        }
    }
    return false;
}

// ---------------------------------------------------------------- closing threads

void DemandsModel::soltarDia()
{
    if (!m_e.diaFixado)
        return;
    if (m_e.diaPendente) {
        setDiaPendente(std::nullopt);
        setRascunhoDoDia({});
    }
    setDiaFixado(std::nullopt);
    corrigirSelecao();
}

void DemandsModel::alternarEncerramento(const std::optional<QString> &chave)
{
    const std::optional<QString> alvo = chave ? chave : m_e.selecionada;
    lembrarThread(alvo, QStringLiteral("arquivar/reabrir thread"), m_e.foco);
    if (!alvo)
        return;
    const auto thread = threadDaChave(*alvo);
    if (!thread)
        return;
    const std::optional<int> posicao = posicaoNaLista(*alvo);
    const QString titulo = nomeDaThread(*alvo);
    const bool aberta = thread->estado == EstadoDaThread::aberta;

    if (!m_e.filtroProjeto && m_e.diaFixado == *alvo) {
        if (aberta && !thread->foraDoGeral) {
            if (!marcarForaDoGeral(*alvo, true))
                return;
            alterarThread(*alvo, [](ThreadDeDemandas &t) { t.foraDoGeral = true; });
        }
        soltarDia();
        setAviso(::tr(QStringLiteral("%@ fechado — continua no Diário."), titulo));
    } else if (!m_e.filtroProjeto) {
        const bool sai = !thread->foraDoGeral && aberta;
        if (sai) {
            if (!marcarForaDoGeral(*alvo, true))
                return;
            alterarThread(*alvo, [](ThreadDeDemandas &t) { t.foraDoGeral = true; });
            setAviso(::tr(QStringLiteral("%@ saiu da visão geral — continua em %@."),
                          titulo,
                          thread->projeto));
        } else {
            if (!marcarForaDoGeral(*alvo, false)
                || !registrar(*alvo, QStringLiteral("aberta"), std::nullopt))
                return;
            alterarThread(*alvo, [](ThreadDeDemandas &t) {
                t.foraDoGeral = false;
                t.estado = EstadoDaThread::aberta;
            });
            setAviso(::tr(QStringLiteral("%@ voltou para a visão geral."), titulo));
        }
    } else {
        if (!registrar(*alvo,
                       aberta ? QStringLiteral("encerrada") : QStringLiteral("aberta"),
                       std::nullopt))
            return;
        if (aberta) {
            alterarThread(*alvo, [](ThreadDeDemandas &t) { t.estado = EstadoDaThread::encerrada; });
            setAviso(
                ::tr(QStringLiteral("%@ arquivada no projeto — está na aba Arquivadas."), titulo));
        } else {
            if (!marcarForaDoGeral(*alvo, false))
                return;
            alterarThread(*alvo, [](ThreadDeDemandas &t) {
                t.estado = EstadoDaThread::aberta;
                t.foraDoGeral = false;
            });
            setAviso(::tr(QStringLiteral("%@ reaberta."), titulo));
        }
    }
    if (!posicaoNaLista(*alvo))
        selecionarVizinha(posicao);
}

bool DemandsModel::definirEncerramento(const QString &chave, bool encerrada)
{
    const auto thread = threadDaChave(chave);
    if (!thread)
        return true;
    if ((thread->estado == EstadoDaThread::encerrada) == encerrada)
        return true;
    lembrarThread(chave, QStringLiteral("arquivar/reabrir thread"), m_e.foco);
    if (!registrar(chave,
                   encerrada ? QStringLiteral("encerrada") : QStringLiteral("aberta"),
                   std::nullopt))
        return false;
    if (!encerrada && !marcarForaDoGeral(chave, false))
        return false;
    alterarThread(chave, [encerrada](ThreadDeDemandas &t) {
        t.estado = encerrada ? EstadoDaThread::encerrada : EstadoDaThread::aberta;
        if (!encerrada)
            t.foraDoGeral = false;
    });
    return true;
}

// ---------------------------------------------------------------- titles

bool DemandsModel::gravarTitulo(const QString &chave, const QString &titulo)
{
    const bool gravado = alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::Review &e = DemandsStore::entradaDe(r, chave, agora);
        e.titulo = titulo;
        e.revisadoEm = agora;
    });
    if (gravado)
        alterarThread(chave, [&](ThreadDeDemandas &t) { t.titulo = titulo; });
    return gravado;
}

// ---------------------------------------------------------------- manual to agent

QString DemandsModel::pedidoDaConvertida(const ThreadDeDemandas &thread)
{
    QList<Demanda> manuais;
    for (const Demanda &d : thread.todas()) {
        if (!d.arquivada && d.tipo == TipoDeDemanda::manual)
            manuais.append(d);
    }
    std::stable_sort(manuais.begin(), manuais.end(), [](const Demanda &a, const Demanda &b) {
        return a.em < b.em;
    });
    QStringList textos;
    for (const Demanda &d : std::as_const(manuais)) {
        const QString t = d.texto.trimmed();
        if (!t.isEmpty())
            textos.append(t);
    }
    return textos.join(QStringLiteral("\n\n"));
}

bool DemandsModel::converterParaIA(const QString &chave)
{
    const auto thread = threadDaChave(chave);
    if (!thread || !thread->manual())
        return true;
    const auto destino = Destinations::pick(thread->projeto, std::nullopt);
    if (thread->projeto == kDiario || (destino && destino->semIA)) {
        Bipe::tocar();
        setAviso(
            ::tr(QStringLiteral("%@ não tem agente: a thread continua manual."), thread->projeto));
        return true;
    }
    const QString texto = pedidoDaConvertida(*thread);
    if (texto.isEmpty()) {
        Bipe::tocar();
        setAviso(::traduzido(QStringLiteral("A thread não tem registro para mandar ao agente.")));
        return true;
    }
    const bool gravado = alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        // An existing entry keeps its time.
        DemandsStore::entradaDe(r, chave, agora).paraIA = true;
    });
    if (!gravado)
        return false;
    QStringList referencias;
    for (const Demanda &d : thread->todas()) {
        if (d.tipo == TipoDeDemanda::manual && !d.arquivada)
            referencias.append(d.referencia);
    }
    for (const QString &r : std::as_const(referencias))
        arquivarNoDeFora(r);
    alterarThread(chave, [](ThreadDeDemandas &t) { t.origem = QStringLiteral("convertida"); });
    const auto convertida = threadDaChave(chave);
    daThread().despachar(texto,
                         texto,
                         *convertida,
                         std::nullopt,
                         QStringLiteral("texto"),
                         TipoDeDemanda::pedido,
                         std::nullopt);
    Log::write(QStringLiteral("thread ") + chave
               + QStringLiteral(" virou thread de IA: registros: ")
               + QString::number(referencias.size()) + QStringLiteral(", ")
               + QString::number(Texto::caracteres(texto)) + QStringLiteral(" chars → ")
               + thread->projeto);
    setAviso(::tr(QStringLiteral("%@ foi para o agente de %@ como pedido."),
                  thread->titulo,
                  thread->projeto));
    return true;
}

// ---------------------------------------------------------------- deleting by reference

Result<void> DemandsModel::apagarRegistro(const QString &referencia)
{
    for (const ThreadDeDemandas &t : std::as_const(m_e.threads)) {
        for (const Demanda &d : t.todas()) {
            if (d.referencia != referencia)
                continue;
            if (!t.manual() && t.projeto != kDiario)
                return Error{404, referencia + QStringLiteral(" não é registro manual")};
            QStringList chaves;
            for (const Demanda &n : d.comDescendentes())
                chaves.append(n.chave);
            if (!alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
                    for (const QString &k : std::as_const(chaves)) {
                        DemandsStore::Review &e
                            = DemandsStore::entradaDe(r, k, agora, QStringLiteral("apagado"));
                        e.estado = QStringLiteral("apagado");
                        e.revisadoEm = agora;
                    }
                }))
                return Error{falhaDaGravacao().code == DemandsStore::kReviewsIlegiveis ? 503 : 500,
                             falhaDaGravacao().message};
            recarregar();
            Log::write(QStringLiteral("api: registro ") + referencia + QStringLiteral(" apagado"));
            return {};
        }
    }
    return Error{404, QStringLiteral("registro ") + referencia + QStringLiteral(" não encontrado")};
}
