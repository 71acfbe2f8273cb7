#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include "base/core/Result.h"

struct Config;

// The user's session with the account service (OpenID Connect, authorization code with
// PKCE): signing in through the default browser, whose redirect comes back to the running
// instance, the session kept in the keychain, valid access tokens renewed one renewal at a
// time, and signing out. One shared instance; everything runs on the main thread and the
// network calls on workers.
class ContaDoVexhall final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContaDoVexhall)

public:
    struct Sessao
    {
        QString accessToken;
        std::optional<QString> refreshToken;
        QDateTime expiraEm;
        QString sub;
        std::optional<QString> tenant;
        std::optional<QString> email;
        std::optional<QString> nome;
        std::optional<QString> idToken; // opaque: only the hint of the end-session request

        bool operator==(const Sessao &) const = default;

        // The name, else the e-mail, else the subject.
        QString rotulo() const;
        // The keychain item's JSON; dates as seconds since 2001-01-01 UTC.
        QJsonObject paraJson() const;
        static std::optional<Sessao> deJson(const QByteArray &json);
    };

    struct Configuracao
    {
        QString issuer;
        QString clientId;
        QString retorno = QStringLiteral("com.halvorn.quenvar:/oauth/callback");
        QString esquema = QStringLiteral("com.halvorn.quenvar");
        QString idpGoogle;
        QString idpApple;

        static Configuracao daConfig(const Config &config);
        // issuer + "/" + path, with one slash between them.
        QUrl endpoint(const QString &caminho) const;
    };

    enum class Modo {
        entrar,
        criarConta,
        google,
        apple,
    };

    // `Error::code` of a failure. The first five and the last two are the account's own; the
    // rest are the transport's, the JSON reader's and the browser's, passed on with their own
    // text.
    enum class Falha {
        servidor = 1, // "Vexhall: HTTP <status> <text>"
        cancelado,
        retornoInvalido,
        semAcesso,
        semSessao,
        rede,
        json,
        navegador,
        // No account service set in config.json's "issuer", or one codes may not be sent to.
        semServico,
        servicoInseguro,
    };
    static Error falha(Falha falha);
    static Error falhaDoServidor(int status, const QString &texto);

    // What the account reaches outside itself; tests put their own in place.
    class Ambiente
    {
    public:
        virtual ~Ambiente() = default;
        // Read at each use, so an edited config.json is seen without a restart.
        virtual Configuracao configuracao() = 0;
        // Opens the URL in the default browser; false when nothing opened it.
        virtual bool abrirNavegador(const QUrl &url) = 0;
        virtual QDateTime agora() = 0;
        // Runs `fazer` once after the delay, on the main thread.
        virtual void agendar(std::chrono::milliseconds espera, std::function<void()> fazer) = 0;

        // config.json at each use, the desktop's browser, the wall clock, a main-loop timer.
        static std::shared_ptr<Ambiente> doSistema();
    };

    // Without an environment, the system's.
    explicit ContaDoVexhall(std::shared_ptr<Ambiente> ambiente = {}, QObject *parent = nullptr);
    ~ContaDoVexhall() override;

    static ContaDoVexhall &shared();

    inline static const QString servicoDoKeychain = QStringLiteral("com.halvorn.quenvar.conta");
    inline static const QString contaDoKeychain = QStringLiteral("sessao");
    // A sign-in waiting for its redirect ends as cancelled after this long.
    static constexpr std::chrono::minutes kEsperaPeloRetorno{10};

    const std::optional<Sessao> &sessao() const { return m_sessao; }
    bool tentativaInterrompida() const { return m_tentativaInterrompida; }
    // Every assignment is also kept in the preferences, so it survives a relaunch.
    void setTentativaInterrompida(bool interrompida);

    using AoEntrar = std::function<void(const Result<void> &)>;
    // Opens the authorization page; the answer comes once the redirect arrived and the
    // session is in place, or with the failure. `limpo` asks for a clean attempt.
    void entrar(Modo modo, bool limpo, AoEntrar pronto);
    // The caller gave up: a waiting sign-in ends with `cancelado`.
    void cancelarEntrada();
    bool esperandoRetorno() const { return m_espera != nullptr; }

    // Whether the text is one of the redirects of our scheme.
    static bool ehRetorno(const QString &url);
    // A redirect handed to the running instance; false when it is not ours.
    bool receberRetorno(const QString &url);

    using AoObterToken = std::function<void(const Result<QString> &)>;
    // The access token while it has more than 300 s left; otherwise (or when forced) the
    // token of a renewed session. Callers that arrive during a renewal share it.
    void tokenValido(bool forcarRenovacao, AoObterToken pronto);

    // Signed out at once; with an id token the end-session page opens afterwards.
    void sair();

    // Building blocks, public for the tests.
    static QString aleatorio(int bytes);
    static QString desafioDoVerificador(const QString &verificador);
    static QUrl urlDeAutorizacao(const Configuracao &configuracao,
                                 Modo modo,
                                 const QString &desafio,
                                 const QString &estado);
    static QByteArray corpoDoFormulario(const QList<QPair<QString, QString>> &pares);
    // The first 160 bytes as UTF-8; a character cut at the limit is dropped, a body that
    // does not decode gives "".
    static QString inicioDoCorpo(const QByteArray &corpo);
    static QString nomeDoModo(Modo modo);

signals:
    void sessaoMudou();
    void tentativaInterrompidaMudou(bool interrompida);

private:
    struct Espera;

    std::optional<Error> recusaDoIssuer(const Configuracao &configuracao) const;
    void terminarEspera(const Result<void> &resultado);
    void trocarCodigo(std::unique_ptr<Espera> espera, const QString &codigo);
    void renovar();
    void terminarRenovacao(const Result<QString> &resultado);
    void entregarToken(AoObterToken pronto, const Result<QString> &resultado);
    void publicar(std::optional<Sessao> sessao);
    void responderDepois(std::function<void()> resposta);
    QDateTime agora() const;

    std::shared_ptr<Ambiente> m_ambiente;
    std::optional<Sessao> m_sessao;
    bool m_sessaoTocada = false;
    bool m_tentativaInterrompida = false;
    std::unique_ptr<Espera> m_espera;
    quint64 m_geracaoDaEspera = 0;
    // The one renewal in flight and the callers waiting for it.
    bool m_renovando = false;
    quint64 m_geracaoDaRenovacao = 0;
    QList<AoObterToken> m_esperandoRenovacao;
};
