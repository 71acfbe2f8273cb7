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

bool DemandsModel::noEditavelEmFoco()
{
    const auto thread = atual();
    if (thread && thread->manual())
        return true;
    const auto d = demandaAtual();
    return d && d->tipo == TipoDeDemanda::manual;
}

bool DemandsModel::marcarApagadas(const QStringList &chaves)
{
    return alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        for (const QString &k : chaves) {
            DemandsStore::Review &e
                = DemandsStore::entradaDe(r, k, agora, QStringLiteral("apagado"));
            e.estado = QStringLiteral("apagado");
            e.revisadoEm = agora;
        }
    });
}

void DemandsModel::apagarNo()
{
    const auto thread = atual();
    lembrarThread(thread ? std::optional<QString>(thread->chave) : std::nullopt,
                  QStringLiteral("apagar registro"),
                  Foco::demandas);
    setConfirmandoExclusaoDoNo(std::nullopt);
    const auto d = demandaAtual();
    if (!noEditavelEmFoco() || !d) {
        Bipe::tocar();
        return;
    }
    const QList<Demanda> antes = thread ? ordemVisivel(*thread) : QList<Demanda>();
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
    recarregar();
    const auto depois = atual();
    const QList<Demanda> visiveis = depois ? ordemVisivel(*depois) : QList<Demanda>();
    if (visiveis.isEmpty()) {
        voltarParaLista();
    } else if (i) {
        const qsizetype k = *i == 0 ? 0 : std::min<qsizetype>(*i, visiveis.size()) - 1;
        setDemandaEmFoco(visiveis.at(k).chave);
    }
    if (chaves.size() == 1)
        setAviso(::traduzido(QStringLiteral("Registro apagado.")));
    else
        setAviso(trPlural(int(chaves.size() - 1),
                          QStringLiteral("Registro e %@ nota abaixo apagados."),
                          QStringLiteral("Registro e %@ notas abaixo apagados."),
                          QString::number(chaves.size() - 1)));
}

void DemandsModel::excluirThread(const std::optional<QString> &chave)
{
    lembrarThread(chave ? chave : m_e.selecionada, QStringLiteral("apagar thread"), m_e.foco);
    std::optional<QString> alvo = chave;
    if (!alvo)
        alvo = m_e.confirmandoExclusao;
    if (!alvo)
        alvo = m_e.selecionada;
    setConfirmandoExclusao(std::nullopt);
    if (!alvo || !threadDaChave(*alvo))
        return;
    const std::optional<int> posicao = posicaoNaLista(*alvo);
    if (!registrar(*alvo, QStringLiteral("apagado"), std::nullopt))
        return;
    QList<ThreadDeDemandas> threads = m_e.threads;
    threads.removeIf([&](const ThreadDeDemandas &t) { return t.chave == *alvo; });
    setThreads(std::move(threads));
    setAviso(::tr(QStringLiteral("Thread %@ apagada da lista."), *alvo));
    selecionarVizinha(posicao);
}

void DemandsModel::mover(int passo)
{
    setConfirmandoExclusao(std::nullopt);
    setConfirmandoEncerramento(std::nullopt);
    setConfirmandoArquivamento(std::nullopt);
    setConfirmandoAprovacao(std::nullopt);
    setDemandaEmFoco(std::nullopt);
    const QList<ThreadDeDemandas> lista = listaMontada().visiveis;
    if (lista.isEmpty())
        return;
    if (m_e.selecionada) {
        for (qsizetype i = 0; i < lista.size(); ++i) {
            if (lista.at(i).chave != *m_e.selecionada)
                continue;
            const qsizetype j = std::clamp<qsizetype>(i + passo, 0, lista.size() - 1);
            selecionar(lista.at(j).chave, passo < 0 ? QStringLiteral("k") : QStringLiteral("j"));
            return;
        }
    }
    selecionar(lista.first().chave, QStringLiteral("teclado sem seleção anterior"));
}

void DemandsModel::moverRegistroNaOrdem(int passo)
{
    const auto thread = atual();
    if (!thread || !thread->manual() || !m_e.demandaEmFoco) {
        Bipe::tocar();
        return;
    }
    const QString foco = *m_e.demandaEmFoco;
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
    setDemandaEmFoco(foco);
}

void DemandsModel::moverRegistro(const QString &chave, const QString &alvo, bool depois)
{
    if (chave == alvo)
        return;
    const auto thread = atual();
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
        setAviso(::traduzido(QStringLiteral("Thread passou para ordem manual.")));
    gravarOrdem(thread->chave, true, ordem, std::nullopt);
    setDemandaEmFoco(chave);
}

void DemandsModel::definirOrdem(OrdemDaThread ordem, const std::optional<QString> &chave)
{
    std::optional<ThreadDeDemandas> thread = chave ? threadDaChave(*chave) : std::nullopt;
    if (!thread)
        thread = atual();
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
        setAviso(::traduzido(QStringLiteral("Ordem manual — arraste pela alça ou J/K.")));
        return;
    }
    const bool decrescente = ordem == OrdemDaThread::dataDecrescente;
    gravarOrdem(thread->chave, false, std::nullopt, decrescente);
    setAviso(::traduzido(decrescente ? QStringLiteral("Por data: o mais novo em cima.")
                                     : QStringLiteral("Por data: o mais antigo em cima.")));
}

void DemandsModel::gravarOrdem(const QString &chave,
                               bool manual,
                               const std::optional<QStringList> &ordem,
                               std::optional<bool> decrescente)
{
    const bool gravado = alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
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
    recarregar();
}

void DemandsModel::gravarDataDoNo(const QString &chave, const std::optional<QDateTime> &data)
{
    setMudandoDataDoNo(std::nullopt);
    const std::optional<QString> em
        = data ? std::optional<QString>(History::formatarData(*data)) : std::nullopt;
    const bool gravado = alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::entradaDe(r, chave, agora).em = em;
    });
    if (!gravado)
        return;
    Log::write(QStringLiteral("registro ") + chave + QStringLiteral(": data → ")
               + em.value_or(QStringLiteral("original")));
    QPointer<DemandsModel> eu(this);
    m_ambiente.agendar(this, 0, [eu, chave, comData = data.has_value()] {
        if (!eu)
            return;
        eu->recarregar();
        eu->setFoco(Foco::demandas);
        eu->setDemandaEmFoco(chave);
        eu->setPedirTecladoNaJanela(true);
        eu->setAviso(::traduzido(comData ? QStringLiteral("Data do registro mudada.")
                                         : QStringLiteral("Registro de volta à hora original.")));
    });
}

void DemandsModel::alternarCaixa(const Demanda &demanda, int ordem)
{
    const std::optional<QString> novo = Relato::alternarCaixa(demanda.texto, ordem);
    if (!novo) {
        Bipe::tocar();
        return;
    }
    const auto thread = atual();
    lembrarThread(thread ? std::optional<QString>(thread->chave) : std::nullopt,
                  QStringLiteral("marcar caixinha"),
                  Foco::demandas);
    const bool gravado = alterarReviews([&](DemandsStore::Reviews &r, const QString &agora) {
        DemandsStore::Review &e = DemandsStore::entradaDe(r, demanda.chave, agora);
        e.texto = *novo;
        e.revisadoEm = agora;
    });
    if (gravado)
        recarregar();
}

void DemandsModel::iniciarRenome(const std::optional<QString> &chave)
{
    const std::optional<QString> alvo = chave ? chave : m_e.selecionada;
    const auto thread = alvo ? threadDaChave(*alvo) : std::nullopt;
    if (!thread) {
        Bipe::tocar();
        return;
    }
    if (m_e.selecionada != alvo)
        selecionar(alvo, QStringLiteral("renome"));
    setFoco(Foco::lista);
    setRenomeando(alvo);
    setTituloEditado(thread->titulo);
    setPedirFocoNoTitulo(true);
    setAviso(::traduzido(QStringLiteral("⏎ confirma · esc cancela")));
}

void DemandsModel::confirmarRenome()
{
    lembrarThread(m_e.renomeando, QStringLiteral("renomear thread"), m_e.foco);
    if (!m_e.renomeando)
        return;
    const QString chave = *m_e.renomeando;
    const QString titulo = m_e.tituloEditado.trimmed();
    setRenomeando(std::nullopt);
    setTituloEditado({});
    setAviso(std::nullopt);
    if (titulo.isEmpty())
        return;
    gravarTitulo(chave, titulo);
    if (!m_e.aviso)
        setAviso(::tr(QStringLiteral("Thread %@ renomeada."), chave));
}

void DemandsModel::cancelarRenome()
{
    setRenomeando(std::nullopt);
    setTituloEditado({});
    setAviso(std::nullopt);
}
