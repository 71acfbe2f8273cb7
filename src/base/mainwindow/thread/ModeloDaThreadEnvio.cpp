// Sending from the window: every request or record leaves through `despachar`, which shows it
// at once as a provisional record and hands it to the pipeline on the next turn.

#include <QPointer>
#include <QUuid>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/RegistroManual.h"
#include "base/history/Texto.h"
#include "base/intake/Attachments.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/LimpezaDoTexto.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

namespace {

constexpr int kCitacaoMaxima = 140;

// The request quoted in a header: without the window's own headers, cut by characters as the
// user sees them.
QString citacao(const QString &texto)
{
    const QString p = Referencias::semCabecalho(texto);
    if (Texto::caracteres(p) <= kCitacaoMaxima)
        return p;
    return Texto::primeiros(p, kCitacaoMaxima) + QStringLiteral("…");
}

} // namespace

QString ModeloDaThread::cabecalhoDeRetrabalho(const Demanda &demanda,
                                              const ThreadDeDemandas &thread)
{
    return QStringLiteral("Retrabalho da demanda ") + demanda.referencia
           + QStringLiteral(" (thread ") + thread.chave + QStringLiteral(").\nPedido: \"")
           + citacao(demanda.texto) + QStringLiteral("\"\n\n");
}

QString ModeloDaThread::cabecalhoDeAdendo(const Demanda &demanda, const ThreadDeDemandas &thread)
{
    return QStringLiteral("Detalhe adicional à demanda ") + demanda.referencia
           + QStringLiteral(" (thread ") + thread.chave
           + QStringLiteral(") — complementa o pedido, não substitui.\nPedido: \"")
           + citacao(demanda.texto) + QStringLiteral("\"\n\n");
}

QString ModeloDaThread::cabecalhoDeNova(const ThreadDeDemandas &thread)
{
    return QStringLiteral("Demanda nova na thread ") + thread.chave
           + QStringLiteral(", sobre o mesmo assunto.\n\n");
}

void ModeloDaThread::despachar(const QString &texto,
                               const QString &mensagem,
                               const ThreadDeDemandas &thread,
                               const std::optional<QString> &pai,
                               const QString &origem,
                               TipoDeDemanda tipo,
                               const std::optional<QUrl> &audio)
{
    const QDateTime agora = m_m.ambiente().agora();
    Demanda d;
    d.chave = QStringLiteral("provisorio-")
              + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    d.referencia = thread.chave + QLatin1Char('.') + QString::number(thread.todas().size() + 1);
    d.pai = pai;
    d.em = agora;
    d.tipo = tipo;
    d.texto = texto;
    d.entregue = true;
    d.estado = EstadoDemanda::aguardando;

    QList<Provisorio> provisorios = m_m.m_e.provisorios;
    provisorios.append(
        Provisorio{thread.chave, texto, d, agora, LeituraDaJanela::ocorrencias(texto, thread)});
    m_m.setProvisorios(provisorios);

    m_m.alterarThread(thread.chave, [&](ThreadDeDemandas &t) {
        if (!pai || !LeituraDaJanela::pendurar(d, t.demandas, *pai))
            t.demandas.append(d);
        t.ultimaEm = d.em;
    });

    // A manual thread keeps what it gets: the marker tells the pipeline so.
    const QString entregar = thread.manual() ? QStringLiteral("/") + mensagem : mensagem;
    QPointer<DemandsModel> eu(&m_m);
    m_m.ambiente().agendar(
        &m_m,
        0,
        [eu,
         entregar,
         pai,
         origem,
         audio,
         projeto = thread.projeto,
         sessao = thread.sessao,
         chave = thread.chave,
         caracteres = Texto::caracteres(texto)] {
            if (!eu)
                return;
            PedidoDeEntrega pedido;
            pedido.transcript = entregar;
            pedido.projeto = projeto;
            if (!sessao.isEmpty())
                pedido.sessaoGravada = sessao;
            pedido.parent = pai;
            pedido.source = origem;
            if (!chave.isEmpty())
                pedido.thread = chave;
            if (audio)
                pedido.audio = audio->toLocalFile();
            eu->m_portas.pipeline.aoDespachar(pedido);
            Log::write(QStringLiteral("demandas: ") + origem + QStringLiteral(" de ")
                       + QString::number(caracteres) + QStringLiteral(" chars em ") + chave
                       + QStringLiteral(" → ") + projeto);
        });
}

void ModeloDaThread::enviarNovaNaThread()
{
    const auto thread = m_m.atual();
    if (!thread)
        return;
    QString s = m_e.novaNaThread.trimmed();
    if (m_e.comentarioNoRodape && !thread->manual() && !RegistroManual::comecaComMarca(s)
        && !s.isEmpty())
        s = QStringLiteral("/ ") + s;
    if (Texto::caracteres(s) <= 1 && m_e.anexosDoCompositor.isEmpty()) {
        if (!s.isEmpty()) {
            Bipe::tocar();
            m_m.setAviso(::traduzido(QStringLiteral("Curto demais para virar demanda.")));
        }
        return;
    }
    const QString m = s + Attachments::promptBlock(m_e.anexosDoCompositor);
    const RegistroManual::Deteccao marca = RegistroManual::detectar(m);
    const QString entregar = thread->manual() || marca.manual ? m : cabecalhoDeNova(*thread) + m;
    despachar(marca.manual ? marca.texto : m,
              entregar,
              *thread,
              std::nullopt,
              QStringLiteral("pedido"),
              TipoDeDemanda::pedido,
              std::nullopt);
    setAnexosDoCompositor({});
    if (thread->manual())
        m_m.setAviso(::traduzido(QStringLiteral("Registro guardado.")));
    else if (RegistroManual::comecaComMarca(s))
        m_m.setAviso(::traduzido(QStringLiteral("Comentário guardado.")));
    else
        m_m.setAviso(::tr(QStringLiteral("Demanda enviada em %@."), thread->chave));
    setNovaNaThread({});
    setComentarioNoRodape(false);
    setPedirFocoNoCompositor(true);
}

void ModeloDaThread::abrirEscrita(TipoDeEscrita tipo, const Demanda &demanda)
{
    if (const auto achado = m_m.achar(demanda.chave))
        m_m.selecionar(achado->first.chave,
                       QStringLiteral("abriu escrita em ") + demanda.referencia);
    m_m.setConfirmandoExclusao(std::nullopt);
    setConfirmandoAprovacao(std::nullopt);
    m_escrita->definirDeFora({});
    setTipoDeEscrita(tipo);
    m_m.setAviso(std::nullopt);
    m_m.setEscrevendoEm(demanda.chave);
}

void ModeloDaThread::fecharEscrita()
{
    m_m.setEscrevendoEm(std::nullopt);
    m_escrita->definirDeFora({});
}

bool ModeloDaThread::enviarRetrabalhoOuAdendo(const Demanda &demanda,
                                              const ThreadDeDemandas &thread,
                                              TipoDeEscrita tipo,
                                              const QString &texto,
                                              const QList<QUrl> &anexos,
                                              const std::optional<QUrl> &audio)
{
    const RegistroManual::Deteccao marca = RegistroManual::detectar(texto);
    QString entregar;
    QString registro = texto;
    if (thread.manual() || marca.manual) {
        entregar = texto;
        if (marca.manual)
            registro = marca.texto;
    } else {
        entregar = (tipo == TipoDeEscrita::retrabalho ? cabecalhoDeRetrabalho(demanda, thread)
                                                      : cabecalhoDeAdendo(demanda, thread))
                   + texto;
    }
    entregar += Attachments::promptBlock(anexos);
    const bool retrabalho = tipo == TipoDeEscrita::retrabalho;
    despachar(registro,
              entregar,
              thread,
              demanda.chave,
              retrabalho ? QStringLiteral("retrabalho") : QStringLiteral("detalhe"),
              retrabalho ? TipoDeDemanda::retrabalho : TipoDeDemanda::adendo,
              audio);
    if (retrabalho)
        m_m.registrar(demanda.chave, QStringLiteral("reprovado"), texto);
    return true;
}

void ModeloDaThread::enviarEscrita(const std::optional<QUrl> &audio)
{
    const QString s = m_escrita->texto().trimmed();
    if (!m_m.m_e.escrevendoEm)
        return;
    const auto achado = m_m.achar(*m_m.m_e.escrevendoEm);
    if (!achado || s.isEmpty())
        return;
    const TipoDeEscrita tipo = m_e.tipoDeEscrita;
    enviarRetrabalhoOuAdendo(achado->second, achado->first, tipo, s, m_e.anexosDaEscrita, audio);
    setAnexosDaEscrita({});
    m_m.setAviso((tipo == TipoDeEscrita::retrabalho
                      ? ::traduzido(QStringLiteral("Retrabalho enviado em "))
                      : ::traduzido(QStringLiteral("Adendo enviado em ")))
                 + achado->first.chave);
    fecharEscrita();
}

void ModeloDaThread::cancelarEscrita()
{
    fecharEscrita();
    setAnexosDaEscrita({});
}

void ModeloDaThread::reenviar(const Demanda &demanda)
{
    const auto achado = m_m.achar(demanda.chave);
    if (!achado)
        return;
    despachar(achado->second.texto,
              achado->second.texto,
              achado->first,
              achado->second.chave,
              QStringLiteral("reenvio"),
              TipoDeDemanda::reenvio,
              std::nullopt);
    m_m.setAviso(::tr(QStringLiteral("Demanda %@ reenviada."), achado->second.referencia));
}

bool ModeloDaThread::enviarRetrabalhoDaImagem(const QString &chave,
                                              const QString &texto,
                                              const QList<QUrl> &anexos)
{
    const auto achado = m_m.achar(chave);
    if (!achado)
        return false;
    enviarRetrabalhoOuAdendo(
        achado->second, achado->first, TipoDeEscrita::retrabalho, texto, anexos, std::nullopt);
    m_m.setAviso(::traduzido(QStringLiteral("Retrabalho enviado em ")) + achado->first.chave);
    return true;
}
