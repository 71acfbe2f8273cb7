#include "base/mainwindow/DesfazerDaJanela.h"

#include <algorithm>

#include <QPointer>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/DemandsStore.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

constexpr int kLimiteDePassos = 30;
const QString kArquivoDeTarefas = QStringLiteral("tarefas.json");
const QString kArquivoDeReviews = QStringLiteral("reviews.json");

// The task file's notice when it is there and does not read; empty otherwise.
QString avisoDoArquivoDeTarefas()
{
    const auto falha = CaixaDeTarefas::falhaDoArquivo();
    return falha ? ArquivoIlegivel::aviso(*falha) : QString();
}

// The same for the review file: a change that changes nothing is refused with the notice
// when the file does not read, and writes nothing when it does.
QString avisoDasReviews()
{
    const Result<void> tentado
        = DemandsStore::alterarReviews([](DemandsStore::Reviews &) { return false; });
    return !tentado.ok() && tentado.error().code == DemandsStore::kReviewsIlegiveis
               ? tentado.error().message
               : QString();
}

} // namespace

DesfazerDaJanela::DesfazerDaJanela(DemandsModel &coordenador)
    : m_m(coordenador)
{}

void DesfazerDaJanela::lembrarTarefas(const QString &descricao, const QStringList &alemDe)
{
    QSet<QString> chaves;
    const std::optional<QString> daEtiqueta
        = m_m.m_e.etiquetaDaJanela
              ? std::optional<QString>(QStringLiteral("#") + *m_m.m_e.etiquetaDaJanela)
              : std::nullopt;
    std::optional<std::optional<QString>> doAtual;
    for (const Tarefa &t : std::as_const(m_m.m_tarefas->tarefasCarregadas())) {
        std::optional<QString> chave;
        if (const auto it = m_m.m_tarefas->projetoDaTarefa().constFind(t.id);
            it != m_m.m_tarefas->projetoDaTarefa().constEnd())
            chave = *it;
        else if (daEtiqueta)
            chave = daEtiqueta;
        else if (m_m.m_e.filtroProjeto)
            chave = m_m.m_e.filtroProjeto;
        else {
            if (!doAtual) {
                const auto thread = m_m.atual();
                doAtual = thread ? std::optional<QString>(thread->projeto) : std::nullopt;
            }
            chave = *doAtual;
        }
        if (chave)
            chaves.insert(*chave);
    }
    if (const auto propria = m_m.chaveDaJanela(); propria && !propria->startsWith(QLatin1Char('#')))
        chaves.insert(*propria);
    for (const QString &k : alemDe)
        chaves.insert(k);
    empilhar(Foco::tarefas, fotoDasTarefas(QPointer<DemandsModel>(&m_m), chaves, descricao), true);
}

void DesfazerDaJanela::lembrarThread(const std::optional<QString> &chave,
                                     const QString &descricao,
                                     Foco coluna)
{
    if (!chave)
        return;
    const auto it = std::find_if(m_m.m_e.threads.cbegin(),
                                 m_m.m_e.threads.cend(),
                                 [&](const ThreadDeDemandas &t) { return t.chave == *chave; });
    if (it == m_m.m_e.threads.cend())
        return;
    QStringList chaves{*chave};
    for (const Demanda &d : it->todas()) {
        if (!chaves.contains(d.chave))
            chaves.append(d.chave);
    }
    empilhar(coluna, fotoDaThread(QPointer<DemandsModel>(&m_m), chaves, descricao), true);
}

DesfazerDaJanela::PassoDeDesfazer DesfazerDaJanela::fotoDasTarefas(const QPointer<DemandsModel> &eu,
                                                                   const QSet<QString> &chaves,
                                                                   const QString &descricao)
{
    // Absent lists are remembered as absent; an unreadable store is remembered as nothing at
    // all, so a restore never removes lists on the strength of a read that saw none.
    using Listas = QMap<QString, std::optional<QList<Tarefa>>>;
    std::optional<Listas> lembradas;
    if (const auto mapa = CaixaDeTarefas::lido()) {
        lembradas = Listas();
        for (const QString &k : chaves) {
            const auto it = mapa->constFind(k);
            lembradas->insert(
                k, it == mapa->constEnd() ? std::nullopt : std::optional<QList<Tarefa>>(*it));
        }
    }
    const std::optional<QString> foco = eu ? eu->m_e.tarefaEmFoco : std::nullopt;

    PassoDeDesfazer passo;
    passo.descricao = descricao;
    passo.voltar = [eu, lembradas, foco] {
        if (lembradas) {
            std::optional<CaixaDeTarefas::Mapa> atual;
            bool gravou = false;
            // Read and written as one change, so nothing another thread writes falls between.
            CaixaDeTarefas::comoDono([&] {
                atual = CaixaDeTarefas::lido();
                CaixaDeTarefas::Mapa mapa = atual.value_or(CaixaDeTarefas::Mapa());
                for (auto it = lembradas->cbegin(); it != lembradas->cend(); ++it) {
                    if (it.key().startsWith(QLatin1Char('#')))
                        continue;
                    if (it.value())
                        mapa.insert(it.key(), *it.value());
                    else
                        mapa.remove(it.key());
                }
                // The store refuses to write over a file it cannot read.
                gravou = CaixaDeTarefas::gravar(mapa);
            });
            if (!gravou && eu)
                eu->desfazer().m_recusaAoVoltar
                    = atual ? Recusa{kArquivoDeTarefas, false, {}}
                            : Recusa{kArquivoDeTarefas, true, avisoDoArquivoDeTarefas()};
        } else if (eu) {
            eu->desfazer().m_recusaAoVoltar
                = Recusa{kArquivoDeTarefas, true, avisoDoArquivoDeTarefas()};
        }
        if (!eu)
            return;
        eu->cargaDasTarefas().carregarTarefas();
        if (foco)
            eu->setTarefaEmFoco(foco);
    };
    passo.fotografarAgora
        = [eu, chaves, descricao] { return fotoDasTarefas(eu, chaves, descricao); };
    return passo;
}

DesfazerDaJanela::PassoDeDesfazer DesfazerDaJanela::fotoDaThread(const QPointer<DemandsModel> &eu,
                                                                 const QStringList &chaves,
                                                                 const QString &descricao)
{
    using Entradas = QMap<QString, std::optional<DemandsStore::Review>>;
    std::optional<Entradas> lembradas;
    if (const auto reviews = DemandsStore::lerReviews()) {
        lembradas = Entradas();
        for (const QString &k : chaves) {
            const auto it = reviews->constFind(k);
            lembradas->insert(k,
                              it == reviews->constEnd() ? std::nullopt
                                                        : std::optional<DemandsStore::Review>(*it));
        }
    }

    PassoDeDesfazer passo;
    passo.descricao = descricao;
    passo.voltar = [eu, lembradas] {
        if (lembradas) {
            bool lido = false;
            const Result<void> gravado
                = DemandsStore::alterarReviews([&](DemandsStore::Reviews &reviews) {
                      lido = true;
                      for (auto it = lembradas->cbegin(); it != lembradas->cend(); ++it) {
                          if (it.value())
                              reviews.insert(it.key(), *it.value());
                          else
                              reviews.remove(it.key());
                      }
                      return true;
                  });
            // A write that failed for another reason shows in the re-read that follows.
            if (!gravado.ok() && !lido && eu)
                eu->desfazer().m_recusaAoVoltar
                    = Recusa{kArquivoDeReviews,
                             true,
                             gravado.error().code == DemandsStore::kReviewsIlegiveis
                                 ? gravado.error().message
                                 : QString()};
        } else if (eu) {
            eu->desfazer().m_recusaAoVoltar = Recusa{kArquivoDeReviews, true, avisoDasReviews()};
        }
        if (eu)
            eu->leitura().recarregar();
    };
    passo.fotografarAgora = [eu, chaves, descricao] { return fotoDaThread(eu, chaves, descricao); };
    return passo;
}

void DesfazerDaJanela::empilhar(Foco coluna, PassoDeDesfazer passo, bool novo)
{
    QList<PassoDeDesfazer> &pilha = m_pilhasDeDesfazer[coluna];
    pilha.append(std::move(passo));
    while (pilha.size() > kLimiteDePassos)
        pilha.removeFirst();
    if (novo)
        m_pilhasDeRefazer[coluna].clear();
}

void DesfazerDaJanela::desfazerNoPainel()
{
    const Foco coluna = m_m.m_e.foco;
    QList<PassoDeDesfazer> &pilha = m_pilhasDeDesfazer[coluna];
    if (pilha.isEmpty()) {
        Bipe::tocar();
        m_m.setAviso(::traduzido(QStringLiteral("Nada para desfazer nesta coluna.")));
        return;
    }
    PassoDeDesfazer passo = pilha.takeLast();
    // The redo step holds the state being undone, so it is taken before anything is written.
    PassoDeDesfazer refazer = passo.fotografarAgora();
    m_recusaAoVoltar.reset();
    passo.voltar();
    m_pilhasDeRefazer[coluna].append(std::move(refazer));
    Log::write(QStringLiteral("desfazer (") + nome(coluna) + QStringLiteral("): ")
               + passo.descricao);
    m_m.setAviso(avisoDoRestauro(
        QStringLiteral("Desfeito: %@"), QStringLiteral("Não desfiz “%@”: %@"), passo.descricao));
}

void DesfazerDaJanela::refazerNoPainel()
{
    const Foco coluna = m_m.m_e.foco;
    QList<PassoDeDesfazer> &pilha = m_pilhasDeRefazer[coluna];
    if (pilha.isEmpty()) {
        Bipe::tocar();
        m_m.setAviso(::traduzido(QStringLiteral("Nada para refazer nesta coluna.")));
        return;
    }
    PassoDeDesfazer passo = pilha.takeLast();
    PassoDeDesfazer desfazer = passo.fotografarAgora();
    m_recusaAoVoltar.reset();
    passo.voltar();
    empilhar(coluna, std::move(desfazer), false);
    Log::write(QStringLiteral("refazer (") + nome(coluna) + QStringLiteral("): ")
               + passo.descricao);
    m_m.setAviso(avisoDoRestauro(
        QStringLiteral("Refeito: %@"), QStringLiteral("Não refiz “%@”: %@"), passo.descricao));
}

QString DesfazerDaJanela::avisoDoRestauro(const QString &feito,
                                          const QString &recusado,
                                          const QString &descricao)
{
    const QString traduzida = ::traduzido(descricao);
    if (!m_recusaAoVoltar)
        return ::tr(feito, traduzida);
    // The step moved to the other stack all the same; the user learns that nothing changed.
    const QString porque
        = !m_recusaAoVoltar->aviso.isEmpty() ? m_recusaAoVoltar->aviso
          : m_recusaAoVoltar->ilegivel
              ? ::tr(QStringLiteral("%@ está ilegível e não gravei por cima."),
                     m_recusaAoVoltar->arquivo)
              : ::tr(QStringLiteral("não consegui gravar %@."), m_recusaAoVoltar->arquivo);
    m_recusaAoVoltar.reset();
    return ::tr(recusado, traduzida, porque);
}
