// The writers of review decisions and the in-place changes of `threads` that the columns'
// decisions share, so the window shows a decision before the next read.

#include <algorithm>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/History.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"

namespace {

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
        DemandsStore::marcarArquivadas(r, chaves, agora);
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
