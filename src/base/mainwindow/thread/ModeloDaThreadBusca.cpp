// Searching the records of the open thread and numbering its links.

#include <algorithm>

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Dobra.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/report/Destaque.h"
#include "platform/DesktopOpener.h"

namespace {

const QString kCabecalhoDosAnexos
    = QStringLiteral("Arquivos anexados (leia-os antes de responder):");

QString pesquisavel(const Demanda &d)
{
    return d.texto + QLatin1Char('\n') + d.relato.value_or(QString());
}

// The files listed in a text's attachments block, in order.
QStringList arquivosDoBloco(const QString &texto)
{
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const qsizetype inicio = linhas.indexOf(kCabecalhoDosAnexos);
    if (inicio < 0)
        return {};
    QStringList out;
    for (qsizetype i = inicio + 1; i < linhas.size(); ++i) {
        const QString linha = linhas.at(i).trimmed();
        if (!linha.startsWith(QLatin1String("- ")))
            break;
        const QString caminho = linha.mid(2).trimmed();
        if (!caminho.isEmpty())
            out.append(QUrl::fromLocalFile(caminho).toLocalFile());
    }
    return out;
}

// Stand-in for the attachment helpers' path finder: absolute paths of existing files with
// the usual document and media extensions, bare or as a markdown image's target.
QStringList caminhosNoTexto(const QString &texto)
{
    static const QRegularExpression padrao(
        QStringLiteral(
            R"re((?:!\[[^\]]*\]\()?(/[^\s)"']+\.(?:png|jpe?g|gif|heic|webp|pdf|mov|mp4|m4a|txt|md|csv|json))\)?)re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    auto it = padrao.globalMatch(texto);
    while (it.hasNext()) {
        const QString caminho = it.next().captured(1);
        if (QFileInfo::exists(caminho) && !out.contains(caminho))
            out.append(caminho);
    }
    return out;
}

QStringList linksDoRegistro(const Demanda &d)
{
    QStringList out = Destaque::links(d.texto);
    out += arquivosDoBloco(d.texto);
    out += caminhosNoTexto(d.texto);
    out += Destaque::links(d.relato.value_or(QString()));
    for (const ReferenciaDoRelato &r : d.referencias)
        out.append(r.endereco);
    return out;
}

} // namespace

// ---------------------------------------------------------------- search in records

void ModeloDaThread::abrirBuscaNosNos()
{
    setBuscaNosNos(QString());
    m_m.setAviso(QStringLiteral("/"));
}

void ModeloDaThread::buscarNosNos(bool paraTras)
{
    const std::optional<QString> termo = m_e.ultimaBuscaNosNos;
    const auto thread = m_m.atual();
    if (!termo || !thread) {
        Bipe::tocar();
        return;
    }
    const QString dobrado = Dobra::simples(*termo);
    const QList<Demanda> ordem = m_m.ordemVisivel(*thread);
    QList<int> achados;
    for (int i = 0; i < ordem.size(); ++i) {
        if (Dobra::simples(pesquisavel(ordem.at(i))).contains(dobrado))
            achados.append(i);
    }
    if (achados.isEmpty()) {
        Bipe::tocar();
        m_m.setAviso(::tr(QStringLiteral("/%@ · nada nesta thread"), *termo));
        return;
    }
    int foco = -1;
    if (m_m.m_e.demandaEmFoco) {
        for (int i = 0; i < ordem.size(); ++i) {
            if (ordem.at(i).chave == *m_m.m_e.demandaEmFoco) {
                foco = i;
                break;
            }
        }
    }
    qsizetype escolhido;
    if (!paraTras) {
        const auto depois = std::upper_bound(achados.cbegin(), achados.cend(), foco);
        escolhido = foco < 0 || depois == achados.cend() ? 0 : depois - achados.cbegin();
    } else {
        const auto antes = std::lower_bound(achados.cbegin(), achados.cend(), foco);
        escolhido = foco < 0 || antes == achados.cbegin() ? achados.size() - 1
                                                          : (antes - achados.cbegin()) - 1;
    }
    m_m.setFoco(Foco::demandas);
    m_m.setDemandaEmFoco(ordem.at(achados.at(escolhido)).chave);
    m_m.setAviso(::tr(QStringLiteral("/%@ · %@ de %@ · n N · esc"),
                      *termo,
                      QString::number(escolhido + 1),
                      QString::number(achados.size())));
}

void ModeloDaThread::andarNaBuscaNosNos(bool paraTras)
{
    if (m_e.buscaNosNos) {
        const QString digitado = *m_e.buscaNosNos;
        setBuscaNosNos(std::nullopt);
        if (digitado.isEmpty()) {
            Bipe::tocar();
            return;
        }
        setUltimaBuscaNosNos(digitado);
    }
    buscarNosNos(paraTras);
}

std::optional<QString> ModeloDaThread::destaqueNosNos() const
{
    if (m_e.buscaNosNos && !m_e.buscaNosNos->isEmpty())
        return m_e.buscaNosNos;
    return m_e.ultimaBuscaNosNos;
}

void ModeloDaThread::fecharBuscaNosNos()
{
    setBuscaNosNos(std::nullopt);
    setUltimaBuscaNosNos(std::nullopt);
    m_m.setAviso(std::nullopt);
}

QStringList ModeloDaThread::chavesAchadasNosNos(const QString &texto)
{
    const QString termo = texto.trimmed();
    const auto thread = m_m.atual();
    if (termo.isEmpty() || !thread)
        return {};
    const QString dobrado = Dobra::simples(termo);
    QStringList out;
    for (const Demanda &d : m_m.ordemVisivel(*thread)) {
        if (Dobra::simples(pesquisavel(d)).contains(dobrado))
            out.append(d.chave);
    }
    return out;
}

// ---------------------------------------------------------------- link hints

void ModeloDaThread::numerarLinksDaThread(bool silencioso)
{
    const auto thread = m_m.atual();
    if (!thread) {
        if (!silencioso)
            Bipe::tocar();
        return;
    }
    DicasDeLink dicas;
    for (const Demanda &d : m_m.ordemVisivel(*thread)) {
        for (const QString &link : linksDoRegistro(d)) {
            if (!dicas.contains(link))
                dicas.insert(link, int(dicas.size()) + 1);
        }
    }
    if (dicas.isEmpty()) {
        if (!silencioso)
            Bipe::tocar();
        m_m.setAviso(::traduzido(QStringLiteral("Nenhum link nesta thread.")));
        return;
    }
    setDicasDeLink(dicas);
    setDigitosDaDica(QString());
    m_m.setAviso(
        trPlural(int(dicas.size()),
                 QStringLiteral("%@ link · digite o número · esc desiste · g de novo: topo"),
                 QStringLiteral("%@ links · digite o número · esc desiste · g de novo: topo"),
                 QString::number(dicas.size())));
}

void ModeloDaThread::abrirDica()
{
    bool ok = false;
    const int numero = m_e.digitosDaDica.toInt(&ok);
    std::optional<QString> link;
    if (ok) {
        for (auto it = m_e.dicasDeLink.cbegin(); it != m_e.dicasDeLink.cend(); ++it) {
            if (it.value() == numero) {
                link = it.key();
                break;
            }
        }
    }
    if (!link) {
        Bipe::tocar();
        setDigitosDaDica(QString());
        return;
    }
    fecharDicasDeLink();
    if (const auto alvo = Links::Alvo::fromString(*link)) {
        m_m.daNavegacao().irPara(*alvo);
        return;
    }
    if (!m_m.daNavegacao().abrirImagem(*link, demandaQueCita(*link))) {
        // Web addresses and paths ("~" included) go as a report reference would; any other
        // scheme goes to its handler, and only through the one desktop opener.
        const bool comoReferencia = !link->contains(QLatin1String("://"))
                                    || link->toLower().startsWith(QLatin1String("http"));
        const QUrl url(*link, QUrl::StrictMode);
        if (comoReferencia || !url.isValid())
            DesktopOpener::open(DesktopOpener::fromText(*link));
        else
            DesktopOpener::open(url);
    }
    m_m.setAviso(::tr(QStringLiteral("Abrindo o link %@."), QString::number(numero)));
}

void ModeloDaThread::fecharDicasDeLink()
{
    setDicasDeLink({});
    setDigitosDaDica(QString());
    m_m.setAviso(std::nullopt);
}

std::optional<Demanda> ModeloDaThread::demandaQueCita(const QString &link)
{
    const auto thread = m_m.atual();
    if (!thread)
        return std::nullopt;
    for (const Demanda &d : m_m.ordemVisivel(*thread)) {
        if (std::any_of(d.referencias.cbegin(),
                        d.referencias.cend(),
                        [&](const ReferenciaDoRelato &r) { return r.endereco == link; }))
            return d;
        if (Destaque::links(d.relato.value_or(QString())).contains(link))
            return d;
        if (Destaque::links(d.texto).contains(link))
            return d;
        if (arquivosDoBloco(d.texto).contains(link) || caminhosNoTexto(d.texto).contains(link))
            return d;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- moving in the timeline

void ModeloDaThread::moverDemanda(int passo)
{
    setConfirmandoArquivamento(std::nullopt);
    const auto thread = m_m.atual();
    if (!thread)
        return;
    const QList<Demanda> ordem = m_m.ordemVisivel(*thread);
    if (ordem.isEmpty())
        return;
    int novo = 0;
    if (m_m.m_e.demandaEmFoco) {
        for (int i = 0; i < ordem.size(); ++i) {
            if (ordem.at(i).chave == *m_m.m_e.demandaEmFoco) {
                novo = std::clamp(i + passo, 0, int(ordem.size()) - 1);
                break;
            }
        }
    }
    // Assigned even when unchanged, so the view scrolls back to it.
    m_m.m_e.demandaEmFoco = ordem.at(novo).chave;
    emit m_m.mudou(DemandsModel::Campo::demandaEmFoco);
}
