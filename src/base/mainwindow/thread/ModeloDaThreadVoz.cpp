// Dictation started from the window, and the rows of dictations the pipeline still handles.

#include <QPointer>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/RegistroManual.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/MedidorDaGravacao.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

namespace {

constexpr int kTiqueDoRelogioMs = 1000;

} // namespace

QString TiposDaJanela::EmTriagem::rotulo() const
{
    switch (fase.tipo) {
    case Fase::Tipo::transcrevendo:
        return ::traduzido(QStringLiteral("transcrevendo o áudio…"));
    case Fase::Tipo::roteando:
        return !texto.isEmpty() ? texto : ::traduzido(QStringLiteral("escolhendo o destino…"));
    case Fase::Tipo::entregando:
        return !texto.isEmpty() ? texto : ::tr(QStringLiteral("entregando a %@…"), fase.destino);
    }
    return {};
}

QString TiposDaJanela::EmTriagem::detalhe() const
{
    if (texto.isEmpty())
        return origem;
    switch (fase.tipo) {
    case Fase::Tipo::transcrevendo:
        return origem;
    case Fase::Tipo::roteando:
        return ::traduzido(QStringLiteral("escolhendo o destino…"));
    case Fase::Tipo::entregando:
        return ::tr(QStringLiteral("entregando a %@…"), fase.destino);
    }
    return {};
}

// ---------------------------------------------------------------- starting from the window

void ModeloDaThread::alternarVoz(const std::optional<DestinoDaVoz> &destino)
{
    if (!m_m.m_e.gravando) {
        if (!destino) {
            Bipe::tocar();
            return;
        }
        m_m.m_e.destinoDaVoz = *destino;
    }
    m_portas.pipeline.aoAlternarGravacao();
}

void ModeloDaThread::vozNoContexto()
{
    if (m_m.m_e.transcrevendo) {
        alternarVoz(std::nullopt);
        return;
    }
    const std::optional<ThreadDeDemandas> thread
        = m_m.m_e.foco == Foco::demandas ? m_m.atual() : std::nullopt;
    alternarVoz(thread ? DestinoDaVoz{DestinoDaVoz::Tipo::thread, thread->chave}
                       : DestinoDaVoz{DestinoDaVoz::Tipo::nova, {}});
}

void ModeloDaThread::gravarNaThread()
{
    const std::optional<ThreadDeDemandas> thread
        = m_m.m_e.transcrevendo ? std::nullopt : m_m.atual();
    alternarVoz(thread ? std::optional(DestinoDaVoz{DestinoDaVoz::Tipo::thread, thread->chave})
                       : std::nullopt);
}

void ModeloDaThread::gravarNaEscrita()
{
    alternarVoz(
        m_m.m_e.transcrevendo || !m_m.m_e.escrevendoEm
            ? std::nullopt
            : std::optional(DestinoDaVoz{DestinoDaVoz::Tipo::escrita, *m_m.m_e.escrevendoEm}));
}

void ModeloDaThread::gravarNova()
{
    alternarVoz(m_m.m_e.transcrevendo ? std::nullopt
                                      : std::optional(DestinoDaVoz{DestinoDaVoz::Tipo::nova, {}}));
}

// ---------------------------------------------------------------- the delegate's calls

void ModeloDaThread::pararRelogioDaVoz()
{
    if (m_relogioDaVoz)
        m_relogioDaVoz->cancelar();
    m_relogioDaVoz.reset();
}

void ModeloDaThread::tiqueDaVoz()
{
    QPointer<DemandsModel> eu(&m_m);
    m_relogioDaVoz = m_m.ambiente().agendar(&m_m, kTiqueDoRelogioMs, [eu] {
        if (!eu)
            return;
        eu->daThread().m_medidor->setSegundos(eu->daThread().m_medidor->segundos() + 1);
        eu->daThread().tiqueDaVoz();
    });
}

void ModeloDaThread::gravacaoComecou()
{
    m_m.setGravando(true);
    m_m.setTranscrevendo(false);
    m_medidor->setSegundos(0);
    pararRelogioDaVoz();
    tiqueDaVoz();
    m_m.setAviso(::traduzido(QStringLiteral("⏎ envia · esc cancela")));
}

void ModeloDaThread::transcricaoComecou()
{
    m_m.setGravando(false);
    m_m.setTranscrevendo(true);
    pararRelogioDaVoz();
    m_m.setAviso(std::nullopt);
}

void ModeloDaThread::gravacaoTerminou()
{
    m_m.setGravando(false);
    m_m.setTranscrevendo(false);
    m_medidor->setNivel(0);
    pararRelogioDaVoz();
    m_m.m_e.destinoDaVoz.reset();
}

void ModeloDaThread::receberTranscricao(const QString &texto, const std::optional<QUrl> &audio)
{
    const std::optional<DestinoDaVoz> destino = m_m.m_e.destinoDaVoz;
    gravacaoTerminou();
    const auto rotear = [&] { m_portas.pipeline.aoRotear(texto, audio); };

    if (!destino || destino->tipo == DestinoDaVoz::Tipo::nova) {
        if (m_m.m_e.filtroProjeto) {
            m_portas.pipeline.aoDespacharNova(*m_m.m_e.filtroProjeto, texto, audio);
            m_m.setAviso(
                ::tr(QStringLiteral("Ditado enviado direto para %@."), *m_m.m_e.filtroProjeto));
        } else {
            rotear();
            m_m.setAviso(::traduzido(QStringLiteral("Ditado enviado ao orquestrador.")));
        }
        return;
    }

    if (destino->tipo == DestinoDaVoz::Tipo::escrita) {
        // The record is gone: the words are not lost, they take the pipeline's road.
        if (!m_m.achar(destino->chave)) {
            rotear();
            return;
        }
        m_m.setEscrevendoEm(destino->chave);
        const QString antes = m_escrita->texto().trimmed();
        m_escrita->definirDeFora(antes.isEmpty() ? texto : antes + QLatin1Char('\n') + texto);
        enviarEscrita(audio);
        return;
    }

    const auto thread = m_m.threadDaChave(destino->chave);
    if (!thread) {
        rotear();
        return;
    }
    const RegistroManual::Deteccao marca = RegistroManual::detectar(texto);
    const QString mensagem = thread->manual() || marca.manual
                                 ? texto
                                 : QStringLiteral("Demanda nova na thread ") + thread->chave
                                       + QStringLiteral(", sobre o mesmo assunto.\n\n") + texto;
    const QString registro = marca.manual ? marca.texto : texto;
    despachar(registro,
              mensagem,
              *thread,
              std::nullopt,
              QStringLiteral("voz"),
              TipoDeDemanda::pedido,
              audio);
    m_m.setAviso(::tr(QStringLiteral("Ditado enviado em %@."), thread->chave));
}

// ---------------------------------------------------------------- triage rows

void ModeloDaThread::atualizarTriagem(const QString &chave,
                                      const std::optional<QString> &texto,
                                      const std::optional<EmTriagem::Fase> &fase)
{
    QList<EmTriagem> linhas = m_m.m_e.triagem;
    for (EmTriagem &linha : linhas) {
        if (linha.chave != chave)
            continue;
        if (texto)
            linha.texto = *texto;
        if (fase)
            linha.fase = *fase;
        m_m.setTriagem(linhas);
        return;
    }
}

QList<DemandsModel::EmTriagem> ModeloDaThread::triagemVisivel() const
{
    // Each rebuild of the list asks this: the few rows in triage are looked for among the
    // threads, not the thousands of threads gathered into a set.
    if (m_m.m_e.triagem.isEmpty())
        return {};
    QSet<QString> naLista;
    for (const EmTriagem &l : m_m.m_e.triagem)
        naLista.insert(l.chave);
    QSet<QString> achadas;
    for (const ThreadDeDemandas &t : m_m.m_e.threads) {
        if (naLista.contains(t.chave))
            achadas.insert(t.chave);
    }
    QList<EmTriagem> out;
    for (const EmTriagem &l : m_m.m_e.triagem) {
        if (!achadas.contains(l.chave))
            out.append(l);
    }
    return out;
}
