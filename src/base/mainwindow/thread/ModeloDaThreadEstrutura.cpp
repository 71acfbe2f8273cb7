// Structure edits of what the window shows: deleting records and threads, moving the list
// selection, the order of a manual thread's roots, a record's time, checkbox lines, renaming.
// Each is a field of reviews.json; the history log is never touched.

#include <algorithm>

#include <QPointer>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/History.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/report/Relato.h"

namespace {

QStringList chavesDe(const Demanda &d)
{
    QStringList out;
    for (const Demanda &n : d.comDescendentes())
        out.append(n.chave);
    return out;
}

} // namespace

bool ModeloDaThread::noEditavelEmFoco()
{
    const auto thread = m_m.atual();
    if (thread && thread->manual())
        return true;
    const auto d = m_m.demandaAtual();
    return d && d->tipo == TipoDeDemanda::manual;
}

bool ModeloDaThread::marcarApagadas(const QStringList &chaves)
{
    return m_m.alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        for (const QString &k : chaves) {
            DemandsStore::Review &e
                = DemandsStore::entradaDe(r, k, agora, QStringLiteral("apagado"));
            e.estado = QStringLiteral("apagado");
            e.revisadoEm = agora;
        }
    });
}

void ModeloDaThread::apagarNo()
{
    const auto thread = m_m.atual();
    m_m.desfazer().lembrarThread(thread ? std::optional<QString>(thread->chave) : std::nullopt,
                                 QStringLiteral("apagar registro"),
                                 Foco::demandas);
    setConfirmandoExclusaoDoNo(std::nullopt);
    const auto d = m_m.demandaAtual();
    if (!noEditavelEmFoco() || !d) {
        Bipe::tocar();
        return;
    }
    const QList<Demanda> antes = thread ? m_m.ordemVisivel(*thread) : QList<Demanda>();
    std::optional<qsizetype> i;
    for (qsizetype j = 0; j < antes.size(); ++j) {
        if (antes.at(j).chave == d->chave) {
            i = j;
            break;
        }
    }
    const QStringList chaves = chavesDe(*d);
    if (!marcarApagadas(chaves))
        return;
    m_m.leitura().recarregar();
    const auto depois = m_m.atual();
    const QList<Demanda> visiveis = depois ? m_m.ordemVisivel(*depois) : QList<Demanda>();
    if (visiveis.isEmpty()) {
        m_m.voltarParaLista();
    } else if (i) {
        const qsizetype k = *i == 0 ? 0 : std::min<qsizetype>(*i, visiveis.size()) - 1;
        m_m.setDemandaEmFoco(visiveis.at(k).chave);
    }
    if (chaves.size() == 1)
        m_m.setAviso(::traduzido(QStringLiteral("Registro apagado.")));
    else
        m_m.setAviso(trPlural(int(chaves.size() - 1),
                              QStringLiteral("Registro e %@ nota abaixo apagados."),
                              QStringLiteral("Registro e %@ notas abaixo apagados."),
                              QString::number(chaves.size() - 1)));
}

void ModeloDaThread::excluirThread(const std::optional<QString> &chave)
{
    m_m.desfazer().lembrarThread(
        chave ? chave : m_m.m_e.selecionada, QStringLiteral("apagar thread"), m_m.m_e.foco);
    std::optional<QString> alvo = chave;
    if (!alvo)
        alvo = m_m.m_e.confirmandoExclusao;
    if (!alvo)
        alvo = m_m.m_e.selecionada;
    m_m.setConfirmandoExclusao(std::nullopt);
    if (!alvo || !m_m.threadDaChave(*alvo))
        return;
    const std::optional<int> posicao = m_m.posicaoNaLista(*alvo);
    if (!m_m.registrar(*alvo, QStringLiteral("apagado"), std::nullopt))
        return;
    QList<ThreadDeDemandas> threads = m_m.m_e.threads;
    threads.removeIf([&](const ThreadDeDemandas &t) { return t.chave == *alvo; });
    m_m.setThreads(std::move(threads));
    m_m.setAviso(::tr(QStringLiteral("Thread %@ apagada da lista."), *alvo));
    m_m.selecionarVizinha(posicao);
}

void ModeloDaThread::mover(int passo)
{
    m_m.setConfirmandoExclusao(std::nullopt);
    m_m.setConfirmandoEncerramento(std::nullopt);
    setConfirmandoArquivamento(std::nullopt);
    setConfirmandoAprovacao(std::nullopt);
    m_m.setDemandaEmFoco(std::nullopt);
    const QList<ThreadDeDemandas> lista = m_m.daLista().listaMontada().visiveis;
    if (lista.isEmpty())
        return;
    if (m_m.m_e.selecionada) {
        for (qsizetype i = 0; i < lista.size(); ++i) {
            if (lista.at(i).chave != *m_m.m_e.selecionada)
                continue;
            const qsizetype j = std::clamp<qsizetype>(i + passo, 0, lista.size() - 1);
            m_m.selecionar(lista.at(j).chave,
                           passo < 0 ? QStringLiteral("k") : QStringLiteral("j"));
            return;
        }
    }
    m_m.selecionar(lista.first().chave, QStringLiteral("teclado sem seleção anterior"));
}

void ModeloDaThread::moverRegistroNaOrdem(int passo)
{
    const auto thread = m_m.atual();
    if (!thread || !thread->manual() || !m_m.m_e.demandaEmFoco) {
        Bipe::tocar();
        return;
    }
    const QString foco = *m_m.m_e.demandaEmFoco;
    qsizetype i = -1;
    for (qsizetype k = 0; k < thread->demandas.size() && i < 0; ++k) {
        if (chavesDe(thread->demandas.at(k)).contains(foco))
            i = k;
    }
    const qsizetype j = i + passo;
    if (i < 0 || j < 0 || j >= thread->demandas.size()) {
        Bipe::tocar();
        return;
    }
    moverRegistro(thread->demandas.at(i).chave, thread->demandas.at(j).chave, passo > 0);
    m_m.setDemandaEmFoco(foco);
}

void ModeloDaThread::moverRegistro(const QString &chave, const QString &alvo, bool depois)
{
    if (chave == alvo)
        return;
    const auto thread = m_m.atual();
    if (!thread || !thread->manual())
        return;
    QStringList ordem;
    for (const Demanda &d : thread->demandas)
        ordem.append(d.chave);
    if (!ordem.contains(chave) || !ordem.contains(alvo))
        return;
    ordem.removeAll(chave);
    ordem.insert(ordem.indexOf(alvo) + (depois ? 1 : 0), chave);
    if (!thread->ordemManual)
        m_m.setAviso(::traduzido(QStringLiteral("Thread passou para ordem manual.")));
    gravarOrdem(thread->chave, true, ordem, std::nullopt);
    m_m.setDemandaEmFoco(chave);
}

void ModeloDaThread::definirOrdem(OrdemDaThread ordem, const std::optional<QString> &chave)
{
    std::optional<ThreadDeDemandas> thread = chave ? m_m.threadDaChave(*chave) : std::nullopt;
    if (!thread)
        thread = m_m.atual();
    if (!thread || !thread->manual()) {
        Bipe::tocar();
        return;
    }
    if (ordem == OrdemDaThread::manual) {
        const auto reviews = DemandsStore::lerReviews();
        const bool salva = reviews && reviews->contains(thread->chave)
                           && reviews->value(thread->chave).ordem.has_value();
        QStringList raizes;
        for (const Demanda &d : thread->demandas)
            raizes.append(d.chave);
        gravarOrdem(
            thread->chave, true, salva ? std::nullopt : std::optional<QStringList>(raizes), false);
        m_m.setAviso(::traduzido(QStringLiteral("Ordem manual — arraste pela alça ou J/K.")));
        return;
    }
    const bool decrescente = ordem == OrdemDaThread::dataDecrescente;
    gravarOrdem(thread->chave, false, std::nullopt, decrescente);
    m_m.setAviso(::traduzido(decrescente ? QStringLiteral("Por data: o mais novo em cima.")
                                         : QStringLiteral("Por data: o mais antigo em cima.")));
}

void ModeloDaThread::gravarOrdem(const QString &chave,
                                 bool manual,
                                 const std::optional<QStringList> &ordem,
                                 std::optional<bool> decrescente)
{
    const bool gravado = m_m.alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::Review &e = DemandsStore::entradaDe(r, chave, agora);
        e.ordemManual = manual ? std::optional<bool>(true) : std::nullopt;
        if (decrescente)
            e.ordemDecrescente = *decrescente ? std::optional<bool>(true) : std::nullopt;
        if (ordem)
            e.ordem = ordem;
    });
    if (!gravado)
        return;
    Log::write(QStringLiteral("ordem da thread ") + chave + QStringLiteral(": ")
               + (manual ? QStringLiteral("manual") : QStringLiteral("data")));
    m_m.leitura().recarregar();
}

void ModeloDaThread::gravarDataDoNo(const QString &chave, const std::optional<QDateTime> &data)
{
    setMudandoDataDoNo(std::nullopt);
    const std::optional<QString> em
        = data ? std::optional<QString>(History::formatarData(*data)) : std::nullopt;
    const bool gravado = m_m.alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::entradaDe(r, chave, agora).em = em;
    });
    if (!gravado)
        return;
    Log::write(QStringLiteral("registro ") + chave + QStringLiteral(": data → ")
               + em.value_or(QStringLiteral("original")));
    focarRegistroGravado(chave,
                         data ? QStringLiteral("Data do registro mudada.")
                              : QStringLiteral("Registro de volta à hora original."));
}

void ModeloDaThread::alternarCaixa(const Demanda &demanda, int ordem)
{
    const std::optional<QString> novo = Relato::alternarCaixa(demanda.texto, ordem);
    if (!novo) {
        Bipe::tocar();
        return;
    }
    const auto thread = m_m.atual();
    m_m.desfazer().lembrarThread(thread ? std::optional<QString>(thread->chave) : std::nullopt,
                                 QStringLiteral("marcar caixinha"),
                                 Foco::demandas);
    const bool gravado = m_m.alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::Review &e = DemandsStore::entradaDe(r, demanda.chave, agora);
        e.texto = *novo;
        e.revisadoEm = agora;
    });
    if (gravado)
        m_m.leitura().recarregar();
}

void ModeloDaThread::iniciarRenome(const std::optional<QString> &chave)
{
    const std::optional<QString> alvo = chave ? chave : m_m.m_e.selecionada;
    const auto thread = alvo ? m_m.threadDaChave(*alvo) : std::nullopt;
    if (!thread) {
        Bipe::tocar();
        return;
    }
    if (m_m.m_e.selecionada != alvo)
        m_m.selecionar(alvo, QStringLiteral("renome"));
    m_m.setFoco(Foco::lista);
    m_m.setRenomeando(alvo);
    m_m.setTituloEditado(thread->titulo);
    m_m.setPedirFocoNoTitulo(true);
    m_m.setAviso(::traduzido(QStringLiteral("⏎ confirma · esc cancela")));
}

void ModeloDaThread::confirmarRenome()
{
    m_m.desfazer().lembrarThread(
        m_m.m_e.renomeando, QStringLiteral("renomear thread"), m_m.m_e.foco);
    if (!m_m.m_e.renomeando)
        return;
    const QString chave = *m_m.m_e.renomeando;
    const QString titulo = m_m.m_e.tituloEditado.trimmed();
    m_m.setRenomeando(std::nullopt);
    m_m.setTituloEditado({});
    m_m.setAviso(std::nullopt);
    if (titulo.isEmpty())
        return;
    m_decisoes->gravarTitulo(chave, titulo);
    if (!m_m.m_e.aviso)
        m_m.setAviso(::tr(QStringLiteral("Thread %@ renomeada."), chave));
}

void ModeloDaThread::cancelarRenome()
{
    m_m.setRenomeando(std::nullopt);
    m_m.setTituloEditado({});
    m_m.setAviso(std::nullopt);
}
