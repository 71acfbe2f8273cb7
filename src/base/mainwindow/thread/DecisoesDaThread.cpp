// Each decision changes `threads` in place as well, so the window shows it before the next read.

#include "base/mainwindow/thread/DecisoesDaThread.h"

#include <algorithm>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/DemandsStore.h"
#include "base/history/Texto.h"
#include "base/intake/Destinations.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

using ListasDeTarefas::kDiario;

} // namespace

DecisoesDaThread::DecisoesDaThread(DemandsModel &coordenador, ModeloDaThread &thread)
    : m_m(coordenador)
    , m_t(thread)
{}

// ---------------------------------------------------------------- writers

bool DecisoesDaThread::marcarForaDoGeral(const QString &chave, bool fora)
{
    return m_m.alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::Review &e = DemandsStore::entradaDe(r, chave, agora);
        e.foraDoGeral = fora;
        e.revisadoEm = agora;
    });
}

// ---------------------------------------------------------------- approving

void DecisoesDaThread::pedirAprovacao()
{
    const auto d = m_m.demandaAtual();
    if (d && d->estado == EstadoDemanda::emRevisao) {
        m_m.setAviso(std::nullopt);
        m_t.setConfirmandoAprovacao(d->chave);
        return;
    }
    Bipe::tocar();
    m_m.setAviso(
        ::traduzido(QStringLiteral("Só dá para aprovar a demanda que está aguardando você.")));
}

void DecisoesDaThread::aprovar(const std::optional<QString> &chave)
{
    std::optional<QString> alvo = chave ? chave : m_t.confirmandoAprovacao();
    if (!alvo) {
        if (const auto d = m_m.demandaAtual())
            alvo = d->chave;
    }
    m_t.setConfirmandoAprovacao(std::nullopt);
    if (!alvo)
        return;
    const auto achado = m_m.achar(*alvo);
    if (!achado)
        return;
    if (achado->second.estado != EstadoDemanda::emRevisao) {
        Bipe::tocar();
        m_m.setAviso(
            ::traduzido(QStringLiteral("Só dá para aprovar a demanda que está aguardando você.")));
        return;
    }
    m_m.desfazer().lembrarThread(achado->first.chave, QStringLiteral("aprovar"), m_m.m_e.foco);
    if (!m_m.registrar(*alvo, QStringLiteral("aprovado"), std::nullopt))
        return;
    m_m.alterar(*alvo, [](Demanda &d) { d.estado = EstadoDemanda::aprovado; });
    m_m.setAviso(::tr(QStringLiteral("Demanda %@ aprovada."), achado->second.referencia));
}

// ---------------------------------------------------------------- archiving records

bool DecisoesDaThread::arquivarComRespostas(const QStringList &chaves)
{
    if (!m_m.marcarArquivadas(chaves))
        return false;
    for (const QString &k : chaves)
        m_m.alterar(k, [](Demanda &d) { d.arquivada = true; });
    return true;
}

void DecisoesDaThread::arquivar(const std::optional<QString> &chave)
{
    const auto thread = m_m.atual();
    m_m.desfazer().lembrarThread(thread ? std::optional<QString>(thread->chave)
                                        : m_m.m_e.selecionada,
                                 QStringLiteral("arquivar"),
                                 m_m.m_e.foco);
    m_t.setConfirmandoArquivamento(std::nullopt);
    if (!thread) {
        Bipe::tocar();
        return;
    }
    const QList<Demanda> antes = m_m.ordemVisivel(*thread);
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
        m_m.setFoco(DemandsModel::Foco::lista);
        m_m.setAviso(::traduzido(QStringLiteral("Nada para arquivar aqui.")));
        return;
    }
    QStringList chaves;
    for (const Demanda &d : demanda->comDescendentes())
        chaves.append(d.chave);
    if (!arquivarComRespostas(chaves))
        return;

    const auto depois = m_m.threadDaChave(thread->chave);
    const QList<Demanda> visiveis = depois ? m_m.ordemVisivel(*depois) : QList<Demanda>();
    if (visiveis.isEmpty()) {
        m_m.setDemandaEmFoco(std::nullopt);
        m_m.setFoco(DemandsModel::Foco::lista);
        m_m.setAviso(::tr(QStringLiteral("Tudo arquivado em %@ — \"e\" agora arquiva a thread."),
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
    m_m.setDemandaEmFoco(foco);
    m_m.setAviso(::tr(QStringLiteral("Demanda %@ arquivada (c mostra as arquivadas)."),
                      demanda->referencia));
}

bool DecisoesDaThread::arquivarNoDeFora(const QString &referencia)
{
    for (const ThreadDeDemandas &t : std::as_const(m_m.m_e.threads)) {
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

void DecisoesDaThread::soltarDia()
{
    if (!m_m.m_e.diaFixado)
        return;
    if (m_m.m_e.diaPendente) {
        m_m.setDiaPendente(std::nullopt);
        m_t.setRascunhoDoDia({});
    }
    m_m.setDiaFixado(std::nullopt);
    m_m.corrigirSelecao();
}

void DecisoesDaThread::alternarEncerramento(const std::optional<QString> &chave)
{
    const std::optional<QString> alvo = chave ? chave : m_m.m_e.selecionada;
    m_m.desfazer().lembrarThread(alvo, QStringLiteral("arquivar/reabrir thread"), m_m.m_e.foco);
    if (!alvo)
        return;
    const auto thread = m_m.threadDaChave(*alvo);
    if (!thread)
        return;
    const std::optional<int> posicao = m_m.posicaoNaLista(*alvo);
    const QString titulo = m_m.nomeDaThread(*alvo);
    const bool aberta = thread->estado == EstadoDaThread::aberta;

    if (!m_m.m_e.filtroProjeto && m_m.m_e.diaFixado == *alvo) {
        if (aberta && !thread->foraDoGeral) {
            if (!marcarForaDoGeral(*alvo, true))
                return;
            m_m.alterarThread(*alvo, [](ThreadDeDemandas &t) { t.foraDoGeral = true; });
        }
        soltarDia();
        m_m.setAviso(::tr(QStringLiteral("%@ fechado — continua no Diário."), titulo));
    } else if (!m_m.m_e.filtroProjeto) {
        const bool sai = !thread->foraDoGeral && aberta;
        if (sai) {
            if (!marcarForaDoGeral(*alvo, true))
                return;
            m_m.alterarThread(*alvo, [](ThreadDeDemandas &t) { t.foraDoGeral = true; });
            m_m.setAviso(::tr(QStringLiteral("%@ saiu da visão geral — continua em %@."),
                              titulo,
                              thread->projeto));
        } else {
            if (!marcarForaDoGeral(*alvo, false)
                || !m_m.registrar(*alvo, QStringLiteral("aberta"), std::nullopt))
                return;
            m_m.alterarThread(*alvo, [](ThreadDeDemandas &t) {
                t.foraDoGeral = false;
                t.estado = EstadoDaThread::aberta;
            });
            m_m.setAviso(::tr(QStringLiteral("%@ voltou para a visão geral."), titulo));
        }
    } else {
        if (!m_m.registrar(*alvo,
                           aberta ? QStringLiteral("encerrada") : QStringLiteral("aberta"),
                           std::nullopt))
            return;
        if (aberta) {
            m_m.alterarThread(*alvo,
                              [](ThreadDeDemandas &t) { t.estado = EstadoDaThread::encerrada; });
            m_m.setAviso(
                ::tr(QStringLiteral("%@ arquivada no projeto — está na aba Arquivadas."), titulo));
        } else {
            if (!marcarForaDoGeral(*alvo, false))
                return;
            m_m.alterarThread(*alvo, [](ThreadDeDemandas &t) {
                t.estado = EstadoDaThread::aberta;
                t.foraDoGeral = false;
            });
            m_m.setAviso(::tr(QStringLiteral("%@ reaberta."), titulo));
        }
    }
    if (!m_m.posicaoNaLista(*alvo))
        m_m.selecionarVizinha(posicao);
}

bool DecisoesDaThread::definirEncerramento(const QString &chave, bool encerrada)
{
    const auto thread = m_m.threadDaChave(chave);
    if (!thread)
        return true;
    if ((thread->estado == EstadoDaThread::encerrada) == encerrada)
        return true;
    m_m.desfazer().lembrarThread(chave, QStringLiteral("arquivar/reabrir thread"), m_m.m_e.foco);
    if (!m_m.registrar(chave,
                       encerrada ? QStringLiteral("encerrada") : QStringLiteral("aberta"),
                       std::nullopt))
        return false;
    if (!encerrada && !marcarForaDoGeral(chave, false))
        return false;
    m_m.alterarThread(chave, [encerrada](ThreadDeDemandas &t) {
        t.estado = encerrada ? EstadoDaThread::encerrada : EstadoDaThread::aberta;
        if (!encerrada)
            t.foraDoGeral = false;
    });
    return true;
}

// ---------------------------------------------------------------- titles

bool DecisoesDaThread::gravarTitulo(const QString &chave, const QString &titulo)
{
    const bool gravado = m_m.alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::Review &e = DemandsStore::entradaDe(r, chave, agora);
        e.titulo = titulo;
        e.revisadoEm = agora;
    });
    if (gravado)
        m_m.alterarThread(chave, [&](ThreadDeDemandas &t) { t.titulo = titulo; });
    return gravado;
}

// ---------------------------------------------------------------- manual to agent

QString DecisoesDaThread::pedidoDaConvertida(const ThreadDeDemandas &thread)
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

bool DecisoesDaThread::converterParaIA(const QString &chave)
{
    const auto thread = m_m.threadDaChave(chave);
    if (!thread || !thread->manual())
        return true;
    const auto destino = Destinations::pick(thread->projeto, std::nullopt);
    if (thread->projeto == kDiario || (destino && destino->semIA)) {
        Bipe::tocar();
        m_m.setAviso(
            ::tr(QStringLiteral("%@ não tem agente: a thread continua manual."), thread->projeto));
        return true;
    }
    const QString texto = pedidoDaConvertida(*thread);
    if (texto.isEmpty()) {
        Bipe::tocar();
        m_m.setAviso(
            ::traduzido(QStringLiteral("A thread não tem registro para mandar ao agente.")));
        return true;
    }
    QStringList referencias;
    QStringList arquivadas;
    for (const Demanda &d : thread->todas()) {
        if (d.tipo != TipoDeDemanda::manual || d.arquivada)
            continue;
        referencias.append(d.referencia);
        for (const Demanda &n : d.comDescendentes())
            arquivadas.append(n.chave);
    }
    // A manual reply is listed with its record and again as itself.
    arquivadas.removeDuplicates();
    // The mark and the records' archiving go in one write, so a refusal keeps out all of it:
    // no thread goes to the agent with some of its records still shown as manual work.
    const bool gravado = m_m.alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        // An existing entry keeps its time.
        DemandsStore::entradaDe(r, chave, agora).paraIA = true;
        DemandsStore::marcarArquivadas(r, arquivadas, agora);
    });
    if (!gravado)
        return false;
    for (const QString &k : std::as_const(arquivadas))
        m_m.alterar(k, [](Demanda &d) { d.arquivada = true; });
    m_m.alterarThread(chave, [](ThreadDeDemandas &t) { t.origem = QStringLiteral("convertida"); });
    // Archiving the records changes the list, and whoever listens may have read it again
    // without the thread: then there is nothing left to send the request from.
    const auto convertida = m_m.threadDaChave(chave);
    if (!convertida) {
        m_m.m_falhaDaGravacao
            = {0, QStringLiteral("thread %1 sumiu antes de ir para o agente").arg(chave)};
        Log::write(QStringLiteral("demandas: ") + m_m.m_falhaDaGravacao.message);
        Bipe::tocar();
        m_m.setAviso(::tr(QStringLiteral("%@ sumiu antes de ir para o agente: nada foi mandado."),
                          thread->titulo));
        return false;
    }
    m_t.despachar(texto,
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
    m_m.setAviso(::tr(QStringLiteral("%@ foi para o agente de %@ como pedido."),
                      thread->titulo,
                      thread->projeto));
    return true;
}

// ---------------------------------------------------------------- deleting by reference

Result<void> DecisoesDaThread::apagarRegistro(const QString &referencia)
{
    for (const ThreadDeDemandas &t : std::as_const(m_m.m_e.threads)) {
        for (const Demanda &d : t.todas()) {
            if (d.referencia != referencia)
                continue;
            if (!t.manual() && t.projeto != kDiario)
                return Error{404, referencia + QStringLiteral(" não é registro manual")};
            QStringList chaves;
            for (const Demanda &n : d.comDescendentes())
                chaves.append(n.chave);
            if (!m_m.alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
                    for (const QString &k : std::as_const(chaves)) {
                        DemandsStore::Review &e
                            = DemandsStore::entradaDe(r, k, agora, QStringLiteral("apagado"));
                        e.estado = QStringLiteral("apagado");
                        e.revisadoEm = agora;
                    }
                }))
                return Error{m_m.falhaDaGravacao().code == DemandsStore::kReviewsIlegiveis ? 503
                                                                                           : 500,
                             m_m.falhaDaGravacao().message};
            m_m.leitura().recarregar();
            Log::write(QStringLiteral("api: registro ") + referencia + QStringLiteral(" apagado"));
            return {};
        }
    }
    return Error{404, QStringLiteral("registro ") + referencia + QStringLiteral(" não encontrado")};
}
