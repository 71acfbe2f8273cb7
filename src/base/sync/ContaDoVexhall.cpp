#include "base/sync/ContaDoVexhall.h"

#include <cmath>
#include <variant>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFuture>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTimeZone>
#include <QTimer>
#include <QUrlQuery>
#include <QtConcurrent>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/InicioEmUtf8.h"
#include "base/intake/Transcription.h"
#include "base/net/HttpClient.h"
#include "platform/DesktopOpener.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"

namespace {

using ParesDoFormulario = QList<QPair<QString, QString>>;

const QString kChaveDaTentativaInterrompida = QStringLiteral("conta.tentativaInterrompida");
constexpr int kLimiteDoPedidoAoVexhall = 20000;
constexpr qint64 kMargemDoToken = 300000;
constexpr int kBytesDoInicioDoCorpo = 160;

QDateTime referenciaDaSessao()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
}

// What a worker brings back from the token and user-information endpoints. The session's
// expiry is set on the main thread, from the lifetime, with the account's clock.
struct RespostaDoVexhall
{
    std::optional<ContaDoVexhall::Sessao> sessao;
    double vida = 3600;
    Error erro;
    int statusDoServidor = 0;
};

RespostaDoVexhall falhaDoVexhall(Error erro, int status = 0)
{
    RespostaDoVexhall resposta;
    resposta.erro = std::move(erro);
    resposta.statusDoServidor = status;
    return resposta;
}

std::optional<QString> textoDoCampo(const QJsonObject &objeto, const QString &nome)
{
    const QJsonValue valor = objeto.value(nome);
    if (!valor.isString())
        return std::nullopt;
    return valor.toString();
}

// An answer of the transport: a network failure passes on with the transport's own text.
std::optional<Error> falhaDeRede(const Result<HttpResponse> &enviado)
{
    if (!enviado)
        return Error{int(ContaDoVexhall::Falha::rede), enviado.message()};
    if (const std::optional<QString> falha = enviado->falhaDoTransporte())
        return Error{int(ContaDoVexhall::Falha::rede), *falha};
    return std::nullopt;
}

std::variant<QJsonValue, Error> jsonDoCorpo(const QByteArray &corpo)
{
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError)
        return Error{int(ContaDoVexhall::Falha::json), erro.errorString()};
    if (documento.isObject())
        return QJsonValue(documento.object());
    return QJsonValue(documento.array());
}

// Runs on a worker: the token request, then the user information for its access token.
RespostaDoVexhall pedirSessaoAoVexhall(const ContaDoVexhall::Configuracao &configuracao,
                                       const ParesDoFormulario &formulario,
                                       const std::optional<QString> &refreshAnterior)
{
    HttpRequest pedido;
    pedido.method = QByteArrayLiteral("POST");
    pedido.url
        = configuracao.endpoint(QStringLiteral("oauth/v2/token")).toString(QUrl::FullyEncoded);
    pedido.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    pedido.body = ContaDoVexhall::corpoDoFormulario(formulario);
    pedido.timeoutMs = kLimiteDoPedidoAoVexhall;
    const Result<HttpResponse> token = HttpClient::send(pedido);
    if (const auto erro = falhaDeRede(token))
        return falhaDoVexhall(*erro);
    if (token->status != 200)
        return falhaDoVexhall(ContaDoVexhall::falhaDoServidor(
                                  token->status, ContaDoVexhall::inicioDoCorpo(token->body)),
                              token->status);
    const auto lido = jsonDoCorpo(token->body);
    if (const Error *erro = std::get_if<Error>(&lido))
        return falhaDoVexhall(*erro);
    const QJsonObject resposta = std::get<QJsonValue>(lido).toObject();
    const std::optional<QString> accessToken
        = textoDoCampo(resposta, QStringLiteral("access_token"));
    if (!accessToken)
        return falhaDoVexhall(ContaDoVexhall::falha(ContaDoVexhall::Falha::retornoInvalido));

    HttpRequest perfil;
    perfil.url
        = configuracao.endpoint(QStringLiteral("oidc/v1/userinfo")).toString(QUrl::FullyEncoded);
    perfil.headers = {{"Authorization", "Bearer " + accessToken->toUtf8()}};
    perfil.timeoutMs = kLimiteDoPedidoAoVexhall;
    const Result<HttpResponse> usuario = HttpClient::send(perfil);
    if (const auto erro = falhaDeRede(usuario))
        return falhaDoVexhall(*erro);
    if (usuario->status != 200)
        return falhaDoVexhall(
            ContaDoVexhall::falhaDoServidor(usuario->status, QStringLiteral("userinfo")),
            usuario->status);
    const auto info = jsonDoCorpo(usuario->body);
    if (const Error *erro = std::get_if<Error>(&info))
        return falhaDoVexhall(*erro);
    const QJsonObject dados = std::get<QJsonValue>(info).toObject();
    const std::optional<QString> sub = textoDoCampo(dados, QStringLiteral("sub"));
    if (!sub)
        return falhaDoVexhall(ContaDoVexhall::falhaDoServidor(200, QStringLiteral("userinfo")),
                              200);
    const QJsonValue papeis = dados.value(QStringLiteral("urn:zitadel:iam:org:project:roles"));
    if (papeis.isObject() && papeis.toObject().contains(QStringLiteral("bloqueado")))
        return falhaDoVexhall(ContaDoVexhall::falha(ContaDoVexhall::Falha::semAcesso));

    RespostaDoVexhall pronta;
    const QJsonValue vida = resposta.value(QStringLiteral("expires_in"));
    if (vida.isDouble())
        pronta.vida = vida.toDouble();
    ContaDoVexhall::Sessao sessao;
    sessao.accessToken = *accessToken;
    sessao.refreshToken = textoDoCampo(resposta, QStringLiteral("refresh_token"));
    if (!sessao.refreshToken)
        sessao.refreshToken = refreshAnterior;
    sessao.sub = *sub;
    sessao.tenant = textoDoCampo(dados, QStringLiteral("urn:zitadel:iam:user:resourceowner:id"));
    sessao.email = textoDoCampo(dados, QStringLiteral("email"));
    sessao.nome = textoDoCampo(dados, QStringLiteral("name"));
    sessao.idToken = textoDoCampo(resposta, QStringLiteral("id_token"));
    pronta.sessao = std::move(sessao);
    return pronta;
}

// Query items written as the URL components of the platform write them: what a query may
// hold stays, a blank becomes %20.
QString consultaDaUrl(const ParesDoFormulario &itens)
{
    QStringList partes;
    for (const auto &[nome, valor] : itens)
        partes << nome + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(valor, "!$'()*,/:;?@"));
    return partes.join(u'&');
}

} // namespace

// ---- Sessao, Configuracao, Falha ------------------------------------------------------------

QString ContaDoVexhall::Sessao::rotulo() const
{
    if (nome && !nome->isEmpty())
        return *nome;
    if (email && !email->isEmpty())
        return *email;
    return sub;
}

QJsonObject ContaDoVexhall::Sessao::paraJson() const
{
    QJsonObject json{{QStringLiteral("accessToken"), accessToken},
                     {QStringLiteral("expiraEm"), referenciaDaSessao().msecsTo(expiraEm) / 1000.0},
                     {QStringLiteral("sub"), sub}};
    const std::pair<const char *, const std::optional<QString> *> opcionais[] = {
        {"refreshToken", &refreshToken},
        {"tenant", &tenant},
        {"email", &email},
        {"nome", &nome},
        {"idToken", &idToken},
    };
    for (const auto &[chave, valor] : opcionais)
        if (*valor)
            json.insert(QString::fromLatin1(chave), **valor);
    return json;
}

std::optional<ContaDoVexhall::Sessao> ContaDoVexhall::Sessao::deJson(const QByteArray &json)
{
    const QJsonDocument documento = QJsonDocument::fromJson(json);
    if (!documento.isObject())
        return std::nullopt;
    const QJsonObject o = documento.object();
    const QJsonValue accessToken = o.value(QStringLiteral("accessToken"));
    const QJsonValue sub = o.value(QStringLiteral("sub"));
    const QJsonValue expiraEm = o.value(QStringLiteral("expiraEm"));
    if (!accessToken.isString() || !sub.isString() || !expiraEm.isDouble())
        return std::nullopt;
    Sessao sessao;
    sessao.accessToken = accessToken.toString();
    sessao.sub = sub.toString();
    sessao.expiraEm
        = referenciaDaSessao().addMSecs(qint64(std::llround(expiraEm.toDouble() * 1000)));
    const std::pair<const char *, std::optional<QString> *> opcionais[] = {
        {"refreshToken", &sessao.refreshToken},
        {"tenant", &sessao.tenant},
        {"email", &sessao.email},
        {"nome", &sessao.nome},
        {"idToken", &sessao.idToken},
    };
    for (const auto &[chave, destino] : opcionais) {
        const QJsonValue valor = o.value(QString::fromLatin1(chave));
        if (valor.isString())
            *destino = valor.toString();
        else if (!valor.isUndefined() && !valor.isNull())
            return std::nullopt;
    }
    return sessao;
}

ContaDoVexhall::Configuracao ContaDoVexhall::Configuracao::daConfig(const Config &config)
{
    Configuracao configuracao;
    configuracao.issuer = config.issuer.trimmed();
    configuracao.clientId = config.clientId;
    configuracao.idpGoogle = config.idpGoogle;
    configuracao.idpApple = config.idpApple;
    return configuracao;
}

QUrl ContaDoVexhall::Configuracao::endpoint(const QString &caminho) const
{
    return QUrl(issuer.endsWith(u'/') ? issuer + caminho : issuer + u'/' + caminho);
}

Error ContaDoVexhall::falha(Falha falha)
{
    switch (falha) {
    case Falha::cancelado:
        return {int(falha), traduzido(QStringLiteral("Entrada cancelada."))};
    case Falha::retornoInvalido:
        return {int(falha),
                traduzido(QStringLiteral("O Vexhall respondeu algo que não reconheço."))};
    case Falha::semAcesso:
        return {int(falha), traduzido(QStringLiteral("Esta conta não tem acesso ao Tarvix."))};
    case Falha::semSessao:
        return {int(falha), traduzido(QStringLiteral("Entre com a sua conta de novo."))};
    case Falha::navegador:
        return {int(falha), traduzido(QStringLiteral("Não consegui abrir o navegador."))};
    case Falha::semServico:
        return {int(falha),
                ::tr("Nenhum serviço de contas está configurado. Ponha o endereço dele em "
                     "\"issuer\" no arquivo %@.",
                     Config::filePath())};
    case Falha::servicoInseguro:
        return {int(falha),
                ::tr("O endereço do serviço de contas em \"issuer\" precisa ser https. Mude-o "
                     "no arquivo %@.",
                     Config::filePath())};
    case Falha::servidor:
    case Falha::rede:
    case Falha::json:
        break;
    }
    return {int(falha), QString()};
}

Error ContaDoVexhall::falhaDoServidor(int status, const QString &texto)
{
    return {int(Falha::servidor),
            QStringLiteral("Vexhall: HTTP ") + QString::number(status) + u' ' + texto};
}

// ---- The account ------------------------------------------------------------------------------

struct ContaDoVexhall::Espera
{
    QString estado;
    QString verificador;
    Configuracao configuracao;
    AoEntrar pronto;
    quint64 geracao = 0;
};

namespace {

class AmbienteDaContaNoSistema final : public ContaDoVexhall::Ambiente
{
public:
    ContaDoVexhall::Configuracao configuracao() override
    {
        return ContaDoVexhall::Configuracao::daConfig(Config::lerSemGravar());
    }
    bool abrirNavegador(const QUrl &url) override
    {
        return DesktopOpener::open(url) == DesktopOpener::Outcome::opened;
    }
    QDateTime agora() override { return QDateTime::currentDateTimeUtc(); }
    void agendar(std::chrono::milliseconds espera, std::function<void()> fazer) override
    {
        QTimer::singleShot(espera, QCoreApplication::instance(), std::move(fazer));
    }
};

} // namespace

std::shared_ptr<ContaDoVexhall::Ambiente> ContaDoVexhall::Ambiente::doSistema()
{
    return std::make_shared<AmbienteDaContaNoSistema>();
}

ContaDoVexhall::ContaDoVexhall(std::shared_ptr<Ambiente> ambiente, QObject *parent)
    : QObject(parent)
    , m_ambiente(ambiente ? std::move(ambiente) : Ambiente::doSistema())
{
    m_tentativaInterrompida = UserDefaults::value(kChaveDaTentativaInterrompida).toBool();

    const QPointer<ContaDoVexhall> self(this);
    Keychain::ler(servicoDoKeychain, contaDoKeychain, [self](const Keychain::Leitura &leitura) {
        // A session published meanwhile is newer than the stored one.
        if (!self || self->m_sessaoTocada || leitura.status != Keychain::Status::ok)
            return;
        if (auto sessao = Sessao::deJson(leitura.dados)) {
            self->m_sessao = std::move(sessao);
            emit self->sessaoMudou();
        }
    });
}

ContaDoVexhall::~ContaDoVexhall() = default;

ContaDoVexhall &ContaDoVexhall::shared()
{
    static ContaDoVexhall *conta = new ContaDoVexhall({}, QCoreApplication::instance());
    return *conta;
}

void ContaDoVexhall::setTentativaInterrompida(bool interrompida)
{
    UserDefaults::setValue(kChaveDaTentativaInterrompida, interrompida);
    if (m_tentativaInterrompida == interrompida)
        return;
    m_tentativaInterrompida = interrompida;
    emit tentativaInterrompidaMudou(interrompida);
}

QDateTime ContaDoVexhall::agora() const
{
    return m_ambiente->agora();
}

void ContaDoVexhall::responderDepois(std::function<void()> resposta)
{
    QMetaObject::invokeMethod(this, std::move(resposta), Qt::QueuedConnection);
}

std::optional<Error> ContaDoVexhall::recusaDoIssuer(const Configuracao &configuracao) const
{
    if (configuracao.issuer.isEmpty()) {
        Log::write(QStringLiteral("conta: sem issuer configurado"));
        return falha(Falha::semServico);
    }
    // Codes and tokens go only over https, or plain http to this machine.
    if (!HttpClient::podeLevarToken(QUrl(configuracao.issuer))) {
        Log::write(QStringLiteral("conta: issuer recusado, não é https nem este computador: ")
                   + configuracao.issuer);
        return falha(Falha::servicoInseguro);
    }
    return std::nullopt;
}

// ---- Signing in -------------------------------------------------------------------------------

QString ContaDoVexhall::aleatorio(int bytes)
{
    QByteArray dados(bytes, Qt::Uninitialized);
    for (char &byte : dados)
        byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(
        dados.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString ContaDoVexhall::desafioDoVerificador(const QString &verificador)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(verificador.toUtf8(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString ContaDoVexhall::nomeDoModo(Modo modo)
{
    switch (modo) {
    case Modo::entrar:
        return QStringLiteral("entrar");
    case Modo::criarConta:
        return QStringLiteral("criarConta");
    case Modo::google:
        return QStringLiteral("google");
    case Modo::apple:
        return QStringLiteral("apple");
    }
    return {};
}

QUrl ContaDoVexhall::urlDeAutorizacao(const Configuracao &configuracao,
                                      Modo modo,
                                      const QString &desafio,
                                      const QString &estado)
{
    QStringList escopos{QStringLiteral("openid"),
                        QStringLiteral("profile"),
                        QStringLiteral("email"),
                        QStringLiteral("offline_access"),
                        QStringLiteral("urn:zitadel:iam:user:resourceowner")};
    if (modo == Modo::google || modo == Modo::apple)
        escopos << QStringLiteral("urn:zitadel:iam:org:idp:id:")
                       + (modo == Modo::google ? configuracao.idpGoogle : configuracao.idpApple);
    ParesDoFormulario itens{{QStringLiteral("client_id"), configuracao.clientId},
                            {QStringLiteral("redirect_uri"), configuracao.retorno},
                            {QStringLiteral("response_type"), QStringLiteral("code")},
                            {QStringLiteral("scope"), escopos.join(u' ')},
                            {QStringLiteral("code_challenge"), desafio},
                            {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
                            {QStringLiteral("state"), estado}};
    if (modo == Modo::criarConta)
        itens.append({QStringLiteral("prompt"), QStringLiteral("create")});
    QUrl url = configuracao.endpoint(QStringLiteral("oauth/v2/authorize"));
    url.setQuery(consultaDaUrl(itens), QUrl::StrictMode);
    return url;
}

QByteArray ContaDoVexhall::corpoDoFormulario(const QList<QPair<QString, QString>> &pares)
{
    QByteArrayList partes;
    for (const auto &[nome, valor] : pares)
        partes << nome.toUtf8() + '=' + QUrl::toPercentEncoding(valor, "!$'()*,/:;?@");
    return partes.join('&');
}

QString ContaDoVexhall::inicioDoCorpo(const QByteArray &corpo)
{
    return Utils::Strings::inicioEmUtf8(corpo, kBytesDoInicioDoCorpo);
}

void ContaDoVexhall::entrar(Modo modo, bool limpo, AoEntrar pronto)
{
    const Configuracao configuracao = m_ambiente->configuracao();
    if (const auto recusa = recusaDoIssuer(configuracao)) {
        responderDepois([pronto, erro = *recusa] { pronto(erro); });
        return;
    }
    const bool limpa = limpo || m_tentativaInterrompida;
    const QString verificador = aleatorio(32);
    const QString estado = aleatorio(16);
    QUrl url = urlDeAutorizacao(configuracao, modo, desafioDoVerificador(verificador), estado);
    if (limpa) {
        // The browser keeps its cookies either way; asking the service to let the user pick
        // the account is what a clean attempt can still do here.
        if (modo != Modo::criarConta)
            url.setQuery(url.query(QUrl::FullyEncoded) + QStringLiteral("&prompt=select_account"),
                         QUrl::StrictMode);
        Log::write(QStringLiteral("conta: entrada limpa (") + nomeDoModo(modo)
                   + QStringLiteral(") — sem os cookies da tentativa anterior"));
    }
    setTentativaInterrompida(true);

    // A new attempt replaces one still waiting for its redirect.
    if (m_espera)
        terminarEspera(falha(Falha::cancelado));
    const quint64 geracao = ++m_geracaoDaEspera;
    m_espera = std::make_unique<Espera>(Espera{estado, verificador, configuracao, pronto, geracao});
    if (!m_ambiente->abrirNavegador(url)) {
        if (m_espera && m_espera->geracao == geracao)
            terminarEspera(falha(Falha::navegador));
        return;
    }
    const QPointer<ContaDoVexhall> self(this);
    m_ambiente->agendar(kEsperaPeloRetorno, [self, geracao] {
        if (self && self->m_espera && self->m_espera->geracao == geracao) {
            Log::write(QStringLiteral("conta: o navegador não voltou em 10 minutos"));
            self->terminarEspera(falha(Falha::cancelado));
        }
    });
}

void ContaDoVexhall::cancelarEntrada()
{
    if (m_espera)
        terminarEspera(falha(Falha::cancelado));
}

void ContaDoVexhall::terminarEspera(const Result<void> &resultado)
{
    const std::unique_ptr<Espera> espera = std::move(m_espera);
    if (espera)
        responderDepois([pronto = espera->pronto, resultado] { pronto(resultado); });
}

bool ContaDoVexhall::ehRetorno(const QString &url)
{
    const QString esquema = Configuracao().esquema + u':';
    return url.startsWith(esquema, Qt::CaseInsensitive);
}

bool ContaDoVexhall::receberRetorno(const QString &texto)
{
    if (!ehRetorno(texto))
        return false;
    // The URL carries the authorization code: it is never logged.
    const QUrl url(texto);
    if (url.path() == QLatin1String("/oauth/logout"))
        return true;
    if (url.path() != QLatin1String("/oauth/callback")) {
        Log::write(QStringLiteral("conta: retorno desconhecido ignorado (") + url.path() + u')');
        return true;
    }
    if (!m_espera) {
        Log::write(QStringLiteral("conta: retorno do Vexhall sem entrada em curso, ignorado"));
        return true;
    }
    std::unique_ptr<Espera> espera = std::move(m_espera);
    const QUrlQuery consulta(url);
    const QString estado = consulta.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const QString codigo = consulta.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (!consulta.hasQueryItem(QStringLiteral("state")) || estado != espera->estado
        || codigo.isEmpty()) {
        responderDepois([pronto = espera->pronto] { pronto(falha(Falha::retornoInvalido)); });
        return true;
    }
    trocarCodigo(std::move(espera), codigo);
    return true;
}

void ContaDoVexhall::trocarCodigo(std::unique_ptr<Espera> espera, const QString &codigo)
{
    const Configuracao configuracao = espera->configuracao;
    const ParesDoFormulario formulario{
        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
        {QStringLiteral("code"), codigo},
        {QStringLiteral("redirect_uri"), configuracao.retorno},
        {QStringLiteral("client_id"), configuracao.clientId},
        {QStringLiteral("code_verifier"), espera->verificador},
    };
    QtConcurrent::run([configuracao, formulario] {
        return pedirSessaoAoVexhall(configuracao, formulario, std::nullopt);
    }).then(this, [this, pronto = espera->pronto](const RespostaDoVexhall &resposta) {
        if (!resposta.sessao) {
            pronto(resposta.erro);
            return;
        }
        Sessao sessao = *resposta.sessao;
        sessao.expiraEm = agora().addMSecs(qint64(resposta.vida * 1000));
        setTentativaInterrompida(false);
        publicar(sessao);
        Log::write(QStringLiteral("conta: entrou como ") + sessao.rotulo() + QStringLiteral(" (")
                   + sessao.sub + u')');
        pronto(Result<void>());
    });
}

void ContaDoVexhall::publicar(std::optional<Sessao> sessao)
{
    m_sessaoTocada = true;
    const auto ignorar = [](Keychain::Status, const QString &) {};
    if (sessao)
        Keychain::gravar(servicoDoKeychain,
                         contaDoKeychain,
                         QJsonDocument(sessao->paraJson()).toJson(QJsonDocument::Compact),
                         ignorar);
    else
        Keychain::apagar(servicoDoKeychain, contaDoKeychain, ignorar);
    if (m_sessao == sessao)
        return;
    m_sessao = std::move(sessao);
    emit sessaoMudou();
}

// ---- Tokens -----------------------------------------------------------------------------------

void ContaDoVexhall::tokenValido(bool forcarRenovacao, AoObterToken pronto)
{
    if (!m_sessao) {
        responderDepois([pronto] { pronto(falha(Falha::semSessao)); });
        return;
    }
    if (!forcarRenovacao && agora().msecsTo(m_sessao->expiraEm) > kMargemDoToken) {
        entregarToken(std::move(pronto), m_sessao->accessToken);
        return;
    }
    m_esperandoRenovacao.append(std::move(pronto));
    if (m_renovando)
        return;
    m_renovando = true;
    renovar();
}

void ContaDoVexhall::renovar()
{
    const Sessao anterior = *m_sessao;
    if (!anterior.refreshToken) {
        terminarRenovacao(falha(Falha::semSessao));
        return;
    }
    const Configuracao configuracao = m_ambiente->configuracao();
    if (const auto recusa = recusaDoIssuer(configuracao)) {
        terminarRenovacao(*recusa);
        return;
    }
    const ParesDoFormulario formulario{
        {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
        {QStringLiteral("refresh_token"), *anterior.refreshToken},
        {QStringLiteral("client_id"), configuracao.clientId},
    };
    const quint64 geracao = m_geracaoDaRenovacao;
    QtConcurrent::run([configuracao, formulario, refresh = anterior.refreshToken] {
        return pedirSessaoAoVexhall(configuracao, formulario, refresh);
    }).then(this, [this, geracao, anterior](const RespostaDoVexhall &resposta) {
        // Signing out meanwhile cancelled this renewal.
        if (geracao != m_geracaoDaRenovacao)
            return;
        if (resposta.sessao) {
            Sessao nova = *resposta.sessao;
            nova.expiraEm = agora().addMSecs(qint64(resposta.vida * 1000));
            if (!nova.refreshToken)
                nova.refreshToken = anterior.refreshToken;
            if (!nova.idToken)
                nova.idToken = anterior.idToken;
            publicar(nova);
            terminarRenovacao(nova.accessToken);
            return;
        }
        if (resposta.erro.code == int(Falha::servidor)
            && (resposta.statusDoServidor == 400 || resposta.statusDoServidor == 401)) {
            Log::write(
                QStringLiteral("conta: o Vexhall recusou a renovação — é preciso entrar de novo"));
            publicar(std::nullopt);
            terminarRenovacao(falha(Falha::semSessao));
            return;
        }
        terminarRenovacao(resposta.erro);
    });
}

void ContaDoVexhall::terminarRenovacao(const Result<QString> &resultado)
{
    m_renovando = false;
    for (AoObterToken &pronto : std::exchange(m_esperandoRenovacao, {}))
        entregarToken(std::move(pronto), resultado);
}

void ContaDoVexhall::entregarToken(AoObterToken pronto, const Result<QString> &resultado)
{
    // A renewal can end before its caller is answered; signing out in between must not hand
    // over a token of the session that just ended.
    const quint64 geracao = m_geracaoDaRenovacao;
    responderDepois([this, geracao, pronto = std::move(pronto), resultado] {
        if (geracao == m_geracaoDaRenovacao)
            pronto(resultado);
        else
            pronto(falha(Falha::semSessao));
    });
}

// ---- Signing out ------------------------------------------------------------------------------

void ContaDoVexhall::sair()
{
    Log::write(QStringLiteral("conta: saiu (")
               + (m_sessao ? m_sessao->rotulo() : QStringLiteral("?")) + u')');
    const std::optional<QString> idToken = m_sessao ? m_sessao->idToken : std::nullopt;
    ++m_geracaoDaRenovacao;
    if (m_renovando)
        terminarRenovacao(falha(Falha::semSessao));
    publicar(std::nullopt);
    if (!idToken)
        return;

    const Configuracao configuracao = m_ambiente->configuracao();
    if (recusaDoIssuer(configuracao)) {
        Log::write(QStringLiteral("conta: o end_session não completou — sem issuer utilizável"));
        return;
    }
    QUrl url = configuracao.endpoint(QStringLiteral("oidc/v1/end_session"));
    url.setQuery(consultaDaUrl({{QStringLiteral("id_token_hint"), *idToken},
                                {QStringLiteral("client_id"), configuracao.clientId},
                                {QStringLiteral("post_logout_redirect_uri"),
                                 configuracao.esquema + QStringLiteral(":/oauth/logout")}}),
                 QUrl::StrictMode);
    if (!m_ambiente->abrirNavegador(url))
        Log::write(QStringLiteral("conta: o end_session não completou — ")
                   + falha(Falha::navegador).message);
}
