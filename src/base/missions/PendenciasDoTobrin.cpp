#include "base/missions/PendenciasDoTobrin.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include "base/config/Log.h"
#include "base/history/Texto.h"
#include "base/missions/ClienteDoOrvessa.h"
#include "platform/UserDefaults.h"

namespace {

constexpr std::chrono::seconds kIntervaloDoRelogio{60};

// The mission id goes in whole as the query's value: "&", "=", "#" and "+" are encoded too, so
// no id can add a query item or end the query.
QUrl enderecoDoChat(const QUrl &base, const QString &missaoId)
{
    QUrl url = ClienteDoOrvessa::endereco(base, QStringLiteral("api/missao/chat"));
    url.setQuery(QStringLiteral("missao=") + QString::fromLatin1(QUrl::toPercentEncoding(missaoId)),
                 QUrl::StrictMode);
    return url;
}

} // namespace

PendenciasDoTobrin::Defaults PendenciasDoTobrin::Defaults::doUsuario()
{
    Defaults d;
    d.ler = [](const QString &chave) -> std::optional<QByteArray> {
        const QVariant v = UserDefaults::value(chave);
        if (!v.isValid())
            return std::nullopt;
        return v.toByteArray();
    };
    d.gravar = [](const QString &chave, const QByteArray &valor) {
        UserDefaults::setValue(chave, valor);
        return true;
    };
    return d;
}

PendenciasDoTobrin::PendenciasDoTobrin(const QUrl &base,
                                       Relogio relogio,
                                       Defaults defaults,
                                       ClienteDoOrvessa::Prazos prazos,
                                       QObject *parent)
    : QObject(parent)
    , m_base(base)
    , m_agora(std::move(relogio))
    , m_defaults(std::move(defaults))
    , m_prazos(prazos)
{
    m_respondidas = lerRespondidas(kChaveDoDia);
}

PendenciasDoTobrin::~PendenciasDoTobrin() = default;

PendenciasDoTobrin &PendenciasDoTobrin::shared()
{
    static auto *modelo = new PendenciasDoTobrin(
        QUrl(kBase), [] { return QDateTime::currentDateTime(); }, Defaults::doUsuario());
    return *modelo;
}

QDateTime PendenciasDoTobrin::agora() const
{
    return m_agora ? m_agora() : QDateTime::currentDateTime();
}

bool PendenciasDoTobrin::hoje(const QDateTime &quando) const
{
    return quando.toLocalTime().date() == agora().toLocalTime().date();
}

void PendenciasDoTobrin::apareceu()
{
    ++m_vistas;
    buscarPendencias();
    buscarMissoes();
    if (!m_relogio) {
        m_relogio = new QTimer(this);
        m_relogio->setInterval(kIntervaloDoRelogio);
        connect(m_relogio, &QTimer::timeout, this, [this] {
            buscarPendencias();
            buscarMissoes();
        });
        m_relogio->start();
    }
}

void PendenciasDoTobrin::sumiu()
{
    m_vistas = std::max(0, m_vistas - 1);
    if (m_vistas == 0 && m_relogio) {
        m_relogio->stop();
        delete m_relogio;
        m_relogio = nullptr;
    }
}

void PendenciasDoTobrin::buscarPendencias()
{
    const QPointer<PendenciasDoTobrin> eu(this);
    ClienteDoOrvessa::enviar(this,
                             ClienteDoOrvessa::leitura(ClienteDoOrvessa::endereco(
                                                           m_base, QStringLiteral("api/pendencias")),
                                                       m_prazos.leituraMs),
                             [eu](const ClienteDoOrvessa::Resultado &r) -> std::function<void()> {
                                 if (r.status != 200 || r.corpo.isEmpty())
                                     return {};
                                 auto lista = RegistrosDoTobrin::lerPendencias(r.corpo);
                                 if (!lista)
                                     return {};
                                 return [eu, lista = std::move(*lista)] {
                                     if (!eu)
                                         return;
                                     QSet<QString> respondidas;
                                     for (const Resposta &r : std::as_const(eu->m_respondidas))
                                         respondidas.insert(r.id);
                                     QList<Pendencia> abertas;
                                     for (const Pendencia &p : lista) {
                                         if (!respondidas.contains(p.id))
                                             abertas.append(p);
                                     }
                                     eu->setPendencias(abertas);
                                 };
                             });
}

void PendenciasDoTobrin::buscarMissoes()
{
    const QPointer<PendenciasDoTobrin> eu(this);
    ClienteDoOrvessa::enviar(this,
                             ClienteDoOrvessa::leitura(
                                 ClienteDoOrvessa::endereco(m_base, QStringLiteral("api/missoes")),
                                 m_prazos.leituraMs),
                             [eu](const ClienteDoOrvessa::Resultado &r) -> std::function<void()> {
                                 if (r.status != 200 || r.corpo.isEmpty())
                                     return {};
                                 auto lista = RegistrosDoTobrin::lerMissoes(r.corpo);
                                 if (!lista)
                                     return {};
                                 return [eu, lista = std::move(*lista)] {
                                     if (eu)
                                         eu->setMissoes(lista);
                                 };
                             });
}

void PendenciasDoTobrin::setPendencias(const QList<Pendencia> &pendencias)
{
    if (pendencias == m_pendencias)
        return;
    m_pendencias = pendencias;
    emit pendenciasMudaram();
}

void PendenciasDoTobrin::setMissoes(const QList<Missao> &missoes)
{
    if (missoes == m_missoes)
        return;
    m_missoes = missoes;
    emit missoesMudaram();
}

void PendenciasDoTobrin::tirarPendencia(const QString &id)
{
    QList<Pendencia> restantes;
    for (const Pendencia &p : std::as_const(m_pendencias)) {
        if (p.id != id)
            restantes.append(p);
    }
    setPendencias(restantes);
}

void PendenciasDoTobrin::responder(const Pendencia &pendencia,
                                   const QString &texto,
                                   std::function<void(const std::optional<Falha> &)> concluir)
{
    const QJsonObject corpo{{QStringLiteral("id"), pendencia.id},
                            {QStringLiteral("resposta"), texto}};
    const QPointer<PendenciasDoTobrin> eu(this);
    ClienteDoOrvessa::enviar(
        this,
        ClienteDoOrvessa::envio(ClienteDoOrvessa::endereco(m_base, QStringLiteral("api/resposta")),
                                corpo,
                                m_prazos.acaoMs),
        [eu, pendencia, texto, concluir = std::move(concluir)](
            const ClienteDoOrvessa::Resultado &r) -> std::function<void()> {
            return [eu, pendencia, texto, concluir, r] {
                if (!eu)
                    return;
                std::optional<Falha> falha;
                if (r.status == 200) {
                    Log::write(QStringLiteral("tobrin: respondida %1 (%2 chars)")
                                   .arg(pendencia.id, QString::number(Texto::caracteres(texto))));
                    eu->m_respondidas.append(
                        {pendencia.id, pendencia.com, pendencia.objetivo, texto, eu->agora()});
                    emit eu->respondidasMudaram();
                    eu->gravarRespondidas();
                    eu->tirarPendencia(pendencia.id);
                } else if (r.status == 409) {
                    Log::write(QStringLiteral("tobrin: %1 não está mais esperando (409)")
                                   .arg(pendencia.id));
                    eu->tirarPendencia(pendencia.id);
                    falha = Falha::naoEspera();
                } else if (r.status == 404) {
                    Log::write(
                        QStringLiteral("tobrin: %1 não existe mais (404)").arg(pendencia.id));
                    eu->tirarPendencia(pendencia.id);
                    falha = Falha::naoExiste();
                } else {
                    const QString m
                        = r.erro.isEmpty() ? ClienteDoOrvessa::textoDoStatus(r.status) : r.erro;
                    Log::write(
                        QStringLiteral("tobrin: falha ao responder %1: %2").arg(pendencia.id, m));
                    falha = Falha::outra(m);
                }
                if (concluir)
                    concluir(falha);
            };
        });
}

QString PendenciasDoTobrin::renderizar(const QJsonObject &corpo)
{
    QStringList pares;
    for (auto it = corpo.begin(); it != corpo.end(); ++it) {
        const QJsonValue v = it.value();
        QString valor;
        if (v.isString())
            valor = QLatin1Char('"') + v.toString() + QLatin1Char('"');
        else if (v.isBool())
            valor = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else
            valor = QString::fromUtf8(QJsonDocument(QJsonObject{{QString(), v}})
                                          .toJson(QJsonDocument::Compact)
                                          .mid(4)
                                          .chopped(1));
        pares.append(QLatin1Char('"') + it.key() + QStringLiteral("\": ") + valor);
    }
    return QLatin1Char('[') + pares.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void PendenciasDoTobrin::acao(const QString &rota, const QJsonObject &corpo, Concluir concluir)
{
    const QPointer<PendenciasDoTobrin> eu(this);
    ClienteDoOrvessa::enviar(
        this,
        ClienteDoOrvessa::envio(ClienteDoOrvessa::endereco(m_base, rota), corpo, m_prazos.acaoMs),
        [eu, rota, corpo, concluir = std::move(concluir)](
            const ClienteDoOrvessa::Resultado &r) -> std::function<void()> {
            const QString falha = ClienteDoOrvessa::falhaDaAcao(r);
            return [eu, rota, corpo, concluir, falha] {
                if (!eu)
                    return;
                if (falha.isEmpty()) {
                    Log::write(QStringLiteral("tobrin: %1 %2").arg(rota, renderizar(corpo)));
                    if (concluir)
                        concluir(std::nullopt);
                    if (!eu)
                        return;
                    eu->buscarPendencias();
                    eu->buscarMissoes();
                } else {
                    Log::write(QStringLiteral("tobrin: falha em %1 %2: %3")
                                   .arg(rota, renderizar(corpo), falha));
                    if (concluir)
                        concluir(falha);
                }
            };
        });
}

void PendenciasDoTobrin::encerrar(const Alvo &alvo, bool despedida, Concluir concluir)
{
    QJsonObject corpo = alvo.corpo();
    corpo.insert(QStringLiteral("despedida"), despedida);
    acao(QStringLiteral("api/missao/encerrar"), corpo, std::move(concluir));
}

void PendenciasDoTobrin::informar(const QString &missaoId,
                                  const QString &texto,
                                  const QString &para,
                                  Concluir concluir)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return;
    QJsonObject corpo{{QStringLiteral("missao"), missaoId}, {QStringLiteral("texto"), limpo}};
    if (!para.isEmpty())
        corpo.insert(QStringLiteral("numero"), para);
    acao(QStringLiteral("api/missao/informar"), corpo, std::move(concluir));
}

void PendenciasDoTobrin::carregarChat(const QString &missaoId,
                                      std::function<void(const QList<MensagemDoChat> &)> concluir)
{
    ClienteDoOrvessa::enviar(
        this,
        ClienteDoOrvessa::leitura(enderecoDoChat(m_base, missaoId), m_prazos.leituraMs),
        [concluir
         = std::move(concluir)](const ClienteDoOrvessa::Resultado &r) -> std::function<void()> {
            const QList<MensagemDoChat> linhas
                = RegistrosDoTobrin::lerMensagens(r.corpo).value_or(QList<MensagemDoChat>());
            return [concluir, linhas] {
                if (concluir)
                    concluir(linhas);
            };
        });
}

void PendenciasDoTobrin::limparChat(const QString &missaoId, std::function<void(bool)> concluir)
{
    ClienteDoOrvessa::enviar(
        this,
        ClienteDoOrvessa::envio(
            ClienteDoOrvessa::endereco(m_base, QStringLiteral("api/missao/chat/limpar")),
            {{QStringLiteral("missao"), missaoId}},
            m_prazos.leituraMs),
        [concluir
         = std::move(concluir)](const ClienteDoOrvessa::Resultado &r) -> std::function<void()> {
            const bool ok = r.status == 200;
            return [concluir, ok] {
                if (concluir)
                    concluir(ok);
            };
        });
}

void PendenciasDoTobrin::perguntar(
    const QString &missaoId,
    const QString &pergunta,
    std::function<void(const std::optional<QString> &, const std::optional<QString> &)> concluir)
{
    ClienteDoOrvessa::enviar(
        this,
        ClienteDoOrvessa::envio(
            ClienteDoOrvessa::endereco(m_base, QStringLiteral("api/missao/perguntar")),
            {{QStringLiteral("missao"), missaoId}, {QStringLiteral("pergunta"), pergunta}},
            m_prazos.perguntaMs),
        [missaoId, pergunta, concluir = std::move(concluir)](
            const ClienteDoOrvessa::Resultado &r) -> std::function<void()> {
            const QJsonDocument doc = QJsonDocument::fromJson(r.corpo);
            const QJsonObject o = doc.isObject() ? doc.object() : QJsonObject();
            std::optional<QString> resposta;
            QString falha;
            if (r.status == 200 && o.value(QStringLiteral("resposta")).isString()) {
                resposta = o.value(QStringLiteral("resposta")).toString();
            } else if (o.value(QStringLiteral("erro")).isString()
                       && !o.value(QStringLiteral("erro")).toString().isEmpty()) {
                falha = o.value(QStringLiteral("erro")).toString();
            } else if (!r.erro.isEmpty()) {
                falha = r.erro;
            } else {
                falha = ClienteDoOrvessa::textoDoStatus(r.status);
            }
            return [missaoId, pergunta, concluir, resposta, falha] {
                if (resposta) {
                    Log::write(QStringLiteral("tobrin: pergunta sobre %1 (%2 chars) respondida")
                                   .arg(missaoId, QString::number(Texto::caracteres(pergunta))));
                    if (concluir)
                        concluir(resposta, std::nullopt);
                } else {
                    Log::write(QStringLiteral("tobrin: falha na pergunta sobre %1: %2")
                                   .arg(missaoId, falha));
                    if (concluir)
                        concluir(std::nullopt, falha);
                }
            };
        });
}

QList<PendenciasDoTobrin::Resposta> PendenciasDoTobrin::lerRespondidas(const QString &chave) const
{
    const std::optional<QByteArray> bytes = m_defaults.ler ? m_defaults.ler(chave) : std::nullopt;
    if (!bytes)
        return {};
    const auto lidas = RegistrosDoTobrin::lerRespostas(*bytes);
    if (!lidas)
        return {};
    QList<Resposta> deHoje;
    for (const Resposta &r : *lidas) {
        if (hoje(r.em))
            deHoje.append(r);
    }
    return deHoje;
}

void PendenciasDoTobrin::gravarRespondidas()
{
    QList<Resposta> deHoje;
    for (const Resposta &r : std::as_const(m_respondidas)) {
        if (hoje(r.em))
            deHoje.append(r);
    }
    if (m_defaults.gravar)
        m_defaults.gravar(kChaveDoDia, RegistrosDoTobrin::escreverRespostas(deHoje));
}
