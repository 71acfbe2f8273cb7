#include "base/shell/Atualizacoes.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtConcurrent>

#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/net/HttpClient.h"
#include "platform/DesktopOpener.h"

#ifndef QUENVAR_DISTRIBUICAO
#define QUENVAR_DISTRIBUICAO 0
#endif
#ifndef QUENVAR_FEED_DE_ATUALIZACOES
#define QUENVAR_FEED_DE_ATUALIZACOES ""
#endif
#ifndef QUENVAR_VERSAO
#define QUENVAR_VERSAO "0"
#endif

namespace {

constexpr std::chrono::hours kIntervalo{24};
constexpr int kLimiteMs = 30000;

std::optional<QByteArray> baixarPorHttp(const QString &url, QString &erro)
{
    if (url.isEmpty()) {
        erro = QStringLiteral("sem endereço do feed");
        return std::nullopt;
    }
    HttpRequest pedido;
    pedido.url = url;
    pedido.timeoutMs = kLimiteMs;
    const Result<HttpResponse> resposta = HttpClient::send(pedido);
    if (!resposta.ok()) {
        erro = resposta.message();
        return std::nullopt;
    }
    if (resposta->status != 200) {
        erro = resposta->status == 0 ? resposta->error
                                     : QStringLiteral("HTTP %1").arg(resposta->status);
        return std::nullopt;
    }
    return resposta->body;
}

// Only web addresses are offered as downloads: the feed must not make us open anything else.
bool enderecoDaWeb(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http")
           && !url.host().isEmpty();
}

class AmbienteDasAtualizacoesNoSistema final : public ControladorDeAtualizacoes::Ambiente
{
public:
    std::optional<QByteArray> baixar(const QString &url, QString &erro) override
    {
        return baixarPorHttp(url, erro);
    }
    void aoAchar(const Novidade &novidade, bool pedida) override
    {
        if (pedida)
            DesktopOpener::open(novidade.download);
        Notifier::post(
            QStringLiteral("Tarvix"),
            ::tr(QStringLiteral("A versão %@ do Tarvix está disponível."), novidade.versao),
            false);
    }
    void aoEstarEmDia(bool pedida) override
    {
        if (pedida)
            Notifier::post(QStringLiteral("Tarvix"),
                           traduzido(QStringLiteral("Você já tem a versão mais recente.")),
                           false);
    }
    void aoFalhar(const QString &erro, bool pedida) override
    {
        if (pedida)
            Notifier::post(
                traduzido(QStringLiteral("Não consegui verificar atualizações")), erro, false);
    }
};

} // namespace

std::shared_ptr<ControladorDeAtualizacoes::Ambiente>
ControladorDeAtualizacoes::Ambiente::doSistema()
{
    return std::make_shared<AmbienteDasAtualizacoesNoSistema>();
}

ControladorDeAtualizacoes::ControladorDeAtualizacoes(Pecas pecas, QObject *parent)
    : QObject(parent)
    , m_pecas(std::move(pecas))
{
    if (!m_pecas.ambiente)
        m_pecas.ambiente = Ambiente::doSistema();
}

ControladorDeAtualizacoes::~ControladorDeAtualizacoes() = default;

void ControladorDeAtualizacoes::iniciar()
{
    if (m_diario)
        return;
    m_diario = std::make_unique<QTimer>();
    m_diario->setInterval(kIntervalo);
    connect(m_diario.get(), &QTimer::timeout, this, [this] { verificar(false); });
    m_diario->start();
    verificar(false);
}

void ControladorDeAtualizacoes::checkForUpdates()
{
    verificar(true);
}

void ControladorDeAtualizacoes::verificar(bool pedida)
{
    if (m_verificando && !pedida)
        return;
    m_verificando = true;
    auto *vigia = new QFutureWatcher<std::pair<std::optional<QByteArray>, QString>>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia, pedida] {
        const auto [feed, erro] = vigia->result();
        vigia->deleteLater();
        concluir(feed, erro, pedida);
    });
    vigia->setFuture(QtConcurrent::run([ambiente = m_pecas.ambiente, url = m_pecas.feed] {
        QString erro;
        std::optional<QByteArray> feed = ambiente->baixar(url, erro);
        return std::pair<std::optional<QByteArray>, QString>(std::move(feed), erro);
    }));
}

void ControladorDeAtualizacoes::concluir(const std::optional<QByteArray> &feed,
                                         const QString &erro,
                                         bool pedida)
{
    m_verificando = false;
    if (!feed) {
        Log::write(QStringLiteral("atualizações: não consegui ler o feed — ") + erro);
        m_pecas.ambiente->aoFalhar(erro, pedida);
    } else if (const std::optional<Novidade> novidade = maisNova(*feed, m_pecas.versao)) {
        Log::write(QStringLiteral("atualizações: versão %1 disponível").arg(novidade->versao));
        m_pecas.ambiente->aoAchar(*novidade, pedida);
    } else {
        m_pecas.ambiente->aoEstarEmDia(pedida);
    }
    emit verificado();
}

int ControladorDeAtualizacoes::comparar(const QString &a, const QString &b)
{
    const QStringList pa = a.trimmed().split(u'.');
    const QStringList pb = b.trimmed().split(u'.');
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qint64 na = i < pa.size() ? pa.at(i).toLongLong() : 0;
        const qint64 nb = i < pb.size() ? pb.at(i).toLongLong() : 0;
        if (na != nb)
            return na < nb ? -1 : 1;
    }
    return 0;
}

std::optional<Novidade> ControladorDeAtualizacoes::maisNova(const QByteArray &feed,
                                                            const QString &atual)
{
    // An RSS feed, one <item> per version: the version in an element or an attribute of the
    // enclosure ("shortVersionString" preferred over "version"), the download in the
    // enclosure's url or the item's <link>.
    QXmlStreamReader xml(feed);
    std::optional<Novidade> melhor;
    Novidade item;
    QString curta;
    bool noItem = false;
    const auto fechar = [&] {
        if (!curta.isEmpty())
            item.versao = curta;
        if (!item.versao.isEmpty() && enderecoDaWeb(item.download)
            && (!melhor || comparar(item.versao, melhor->versao) > 0))
            melhor = item;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView nome = xml.name();
            if (nome == u"item") {
                noItem = true;
                item = {};
                curta.clear();
            } else if (noItem && nome == u"enclosure") {
                const QXmlStreamAttributes atributos = xml.attributes();
                for (const QXmlStreamAttribute &a : atributos) {
                    if (a.name() == u"url")
                        item.download = QUrl(a.value().toString());
                    else if (a.name() == u"shortVersionString")
                        curta = a.value().toString().trimmed();
                    else if (a.name() == u"version" && item.versao.isEmpty())
                        item.versao = a.value().toString().trimmed();
                }
            } else if (noItem && nome == u"shortVersionString") {
                curta = xml.readElementText().trimmed();
            } else if (noItem && nome == u"version") {
                item.versao = xml.readElementText().trimmed();
            } else if (noItem && nome == u"link" && item.download.isEmpty()) {
                item.download = QUrl(xml.readElementText().trimmed());
            }
        } else if (xml.isEndElement() && xml.name() == u"item" && noItem) {
            noItem = false;
            fechar();
        }
    }
    if (xml.hasError() || !melhor || comparar(melhor->versao, atual) <= 0)
        return std::nullopt;
    return melhor;
}

namespace Atualizacoes {

namespace {

std::optional<bool> &ligadasEmTeste()
{
    static std::optional<bool> valor;
    return valor;
}

std::unique_ptr<ControladorDeAtualizacoes> &controladorAtual()
{
    static std::unique_ptr<ControladorDeAtualizacoes> c;
    return c;
}

} // namespace

bool ligadas()
{
    return ligadasEmTeste().value_or(QUENVAR_DISTRIBUICAO != 0);
}

void definirLigadasParaTeste(std::optional<bool> valor)
{
    ligadasEmTeste() = valor;
}

void iniciar(ControladorDeAtualizacoes::Pecas pecas)
{
    if (!ligadas() || controladorAtual())
        return;
    if (pecas.feed.isEmpty())
        pecas.feed = QStringLiteral(QUENVAR_FEED_DE_ATUALIZACOES);
    if (pecas.versao.isEmpty())
        pecas.versao = QStringLiteral(QUENVAR_VERSAO);
    const QString versao = pecas.versao;
    controladorAtual() = std::make_unique<ControladorDeAtualizacoes>(std::move(pecas));
    controladorAtual()->iniciar();
    Log::write(QStringLiteral("atualizações: feed do Tarvix ligado (") + versao + u')');
}

ControladorDeAtualizacoes *controlador()
{
    return controladorAtual().get();
}

void encerrarParaTeste()
{
    controladorAtual().reset();
}

std::optional<ItemDoMenu> itemDoMenu()
{
    if (!ligadas())
        return std::nullopt;
    ItemDoMenu item;
    item.titulo = traduzido(QStringLiteral("Verificar atualizações…"));
    item.acao = ItemDoMenu::Acao::verificarAtualizacoes;
    return item;
}

void verificarAtualizacoes()
{
    ControladorDeAtualizacoes *c = controlador();
    if (!c)
        return;
    // The tray application has no window to raise: the answer comes as a notice.
    c->checkForUpdates();
}

} // namespace Atualizacoes
