// Dictation started from the window, and the rows of dictations the pipeline still handles.

#include <QPointer>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/RegistroManual.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/MedidorDaGravacao.h"
#include "base/mainwindow/TextoEmEscrita.h"

namespace {

constexpr int kTiqueDoRelogioMs = 1000;

} // namespace

QString DemandsModel::EmTriagem::rotulo() const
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

QString DemandsModel::EmTriagem::detalhe() const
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

void DemandsModel::alternarVoz(const std::optional<DestinoDaVoz> &destino)
{
    if (!m_e.gravando) {
        if (!destino) {
            Bipe::tocar();
            return;
        }
        m_e.destinoDaVoz = *destino;
    }
    m_portas.pipeline.aoAlternarGravacao();
}

void DemandsModel::vozNoContexto()
{
    if (m_e.transcrevendo) {
        alternarVoz(std::nullopt);
        return;
    }
    const std::optional<ThreadDeDemandas> thread
        = m_e.foco == Foco::demandas ? atual() : std::nullopt;
    alternarVoz(thread ? DestinoDaVoz{DestinoDaVoz::Tipo::thread, thread->chave}
                       : DestinoDaVoz{DestinoDaVoz::Tipo::nova, {}});
}

void DemandsModel::gravarNaThread()
{
    const std::optional<ThreadDeDemandas> thread = m_e.transcrevendo ? std::nullopt : atual();
    alternarVoz(thread ? std::optional(DestinoDaVoz{DestinoDaVoz::Tipo::thread, thread->chave})
                       : std::nullopt);
}

void DemandsModel::gravarNaEscrita()
{
    alternarVoz(m_e.transcrevendo || !m_e.escrevendoEm
                    ? std::nullopt
                    : std::optional(DestinoDaVoz{DestinoDaVoz::Tipo::escrita, *m_e.escrevendoEm}));
}

void DemandsModel::gravarNova()
{
    alternarVoz(m_e.transcrevendo ? std::nullopt
                                  : std::optional(DestinoDaVoz{DestinoDaVoz::Tipo::nova, {}}));
}

// ---------------------------------------------------------------- the delegate's calls

void DemandsModel::pararRelogioDaVoz()
{
    if (m_relogioDaVoz)
        m_relogioDaVoz->cancelar();
    m_relogioDaVoz.reset();
}

void DemandsModel::tiqueDaVoz()
{
    QPointer<DemandsModel> eu(this);
    m_relogioDaVoz = m_ambiente.agendar(this, kTiqueDoRelogioMs, [eu] {
        if (!eu)
            return;
        eu->m_medidor->setSegundos(eu->m_medidor->segundos() + 1);
        eu->tiqueDaVoz();
    });
}

void DemandsModel::gravacaoComecou()
{
    setGravando(true);
    setTranscrevendo(false);
    m_medidor->setSegundos(0);
    pararRelogioDaVoz();
    tiqueDaVoz();
    setAviso(::traduzido(QStringLiteral("⏎ envia · esc cancela")));
}

void DemandsModel::transcricaoComecou()
{
    setGravando(false);
    setTranscrevendo(true);
    pararRelogioDaVoz();
    setAviso(std::nullopt);
}

void DemandsModel::gravacaoTerminou()
{
    setGravando(false);
    setTranscrevendo(false);
    m_medidor->setNivel(0);
    pararRelogioDaVoz();
    m_e.destinoDaVoz.reset();
}

void DemandsModel::receberTranscricao(const QString &texto, const std::optional<QUrl> &audio)
{
    const std::optional<DestinoDaVoz> destino = m_e.destinoDaVoz;
    gravacaoTerminou();
    const auto rotear = [&] { m_portas.pipeline.aoRotear(texto, audio); };

    if (!destino || destino->tipo == DestinoDaVoz::Tipo::nova) {
        if (m_e.filtroProjeto) {
            m_portas.pipeline.aoDespacharNova(*m_e.filtroProjeto, texto, audio);
            setAviso(::tr(QStringLiteral("Ditado enviado direto para %@."), *m_e.filtroProjeto));
        } else {
            rotear();
            setAviso(::traduzido(QStringLiteral("Ditado enviado ao orquestrador.")));
        }
        return;
    }

    if (destino->tipo == DestinoDaVoz::Tipo::escrita) {
        // The record is gone: the words are not lost, they take the pipeline's road.
        if (!achar(destino->chave)) {
            rotear();
            return;
        }
        setEscrevendoEm(destino->chave);
        const QString antes = m_escrita->texto().trimmed();
        m_escrita->definirDeFora(antes.isEmpty() ? texto : antes + QLatin1Char('\n') + texto);
        enviarEscrita(audio);
        return;
    }

    const auto thread = threadDaChave(destino->chave);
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
    setAviso(::tr(QStringLiteral("Ditado enviado em %@."), thread->chave));
}

// ---------------------------------------------------------------- triage rows

void DemandsModel::atualizarTriagem(const QString &chave,
                                    const std::optional<QString> &texto,
                                    const std::optional<EmTriagem::Fase> &fase)
{
    QList<EmTriagem> linhas = m_e.triagem;
    for (EmTriagem &linha : linhas) {
        if (linha.chave != chave)
            continue;
        if (texto)
            linha.texto = *texto;
        if (fase)
            linha.fase = *fase;
        setTriagem(linhas);
        return;
    }
}

QList<DemandsModel::EmTriagem> DemandsModel::triagemVisivel() const
{
    // Each rebuild of the list asks this: the few rows in triage are looked for among the
    // threads, not the thousands of threads gathered into a set.
    if (m_e.triagem.isEmpty())
        return {};
    QSet<QString> naLista;
    for (const EmTriagem &l : m_e.triagem)
        naLista.insert(l.chave);
    QSet<QString> achadas;
    for (const ThreadDeDemandas &t : m_e.threads) {
        if (naLista.contains(t.chave))
            achadas.insert(t.chave);
    }
    QList<EmTriagem> out;
    for (const EmTriagem &l : m_e.triagem) {
        if (!achadas.contains(l.chave))
            out.append(l);
    }
    return out;
}
