#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/Result.h"
#include "base/sync/ContaDoVexhall.h"
#include "base/sync/NucleoDaSincronia.h"

class QTimer;

// The sync engine: keeps this machine's projects, task lists, tags and (when asked)
// reference entries in step with the maker's sync service. One shared instance on the main
// thread runs one round at a time; its requests run on workers and answer back on the main
// thread. Rounds start at launch, every 30 s, one quiet second after local writes, and at
// once when the server or the relay asks.
class Sincronia final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Sincronia)

public:
    // `Error::code` of the engine's own failures; an HTTP answer other than 200 is
    // `http` plus its status (0 when the answer was not HTTP). Other codes (0) are the
    // transport's and the JSON reader's failures, passed on with their own text.
    enum class Falha {
        naoDecifra = 1,
        respostaEstranha,
        arquivoIlegivel,
        semChave,
        contaDiferente,
        naoGravou,
        http = 1000,
    };
    // `rotulo` names the item for `naoDecifra`.
    static Error falha(Falha falha, const QString &rotulo = {});
    // "HTTP <status> <body>".
    static Error falhaHttp(int status, const QString &corpo);
    static bool eh(const Error &erro, Falha falha);
    // The status of an `http` failure; nothing for any other error.
    static std::optional<int> statusHttp(const Error &erro);

    struct Credenciais
    {
        QUrl base;
        QString token;
        std::optional<QString> conta; // the signed-in account's subject; none for a file token

        bool operator==(const Credenciais &) const = default;

        // The "servidorDaSincronia" setting followed by "/quenvar".
        static QUrl baseDePadrao();
        // The signed-in account's (a renewed token when needed), else the file's. A base
        // that would carry the token over plain http to another machine gives none.
        // The answer comes on the main thread, possibly before this returns.
        static void obter(std::function<void(const std::optional<Credenciais> &)> pronto);
        // inbox.json's "baseURL" and "syncToken", read at every call.
        static std::optional<Credenciais> ler();
        static std::optional<QUrl> lerBase();
        // Why inbox.json, which is there, does not read as a JSON object; nothing when it is
        // missing, empty or reads. Its credentials then count as none.
        static std::optional<ArquivoIlegivel::Falha> falhaDoArquivo();
        // The same, and when the file does not read the log says so under `area`, and the
        // person gets one notification naming the file and why, once per fault.
        static std::optional<ArquivoIlegivel::Falha> avisarSeIlegivel(const QString &area);
    };

    // What the credentials need of the signed-in account; tests put their own in place.
    class FonteDaConta
    {
    public:
        virtual ~FonteDaConta() = default;
        virtual std::optional<ContaDoVexhall::Sessao> sessao() = 0;
        virtual void tokenValido(bool forcarRenovacao, ContaDoVexhall::AoObterToken pronto) = 0;
    };
    // None puts the shared account back.
    static void definirFonteDaConta(std::shared_ptr<FonteDaConta> fonte);
    static std::shared_ptr<FonteDaConta> fonteDaConta();

    using AoResponder = std::function<void(const Result<QJsonObject> &)>;
    static constexpr int kLimiteDoPedidoMs = 30000;
    // The route goes after "<base>/api/v1/"; with a body the request is a JSON POST. The
    // exchange runs on a worker; the answer comes on the context's thread, and not at all
    // once the context is gone.
    static void pedir(const Credenciais &credenciais,
                      const QString &rota,
                      const std::optional<QJsonObject> &corpo,
                      QObject *contexto,
                      AoResponder pronto);

    // The cursor, the held-aside task lists and the agreed base, in
    // sincronia/estado.json of the data folder.
    struct Estado
    {
        qint64 cursor = 0;
        QMap<QString, QString> soltos; // task-list key -> project id
        NucleoDaSincronia::Entidades entidades;

        bool operator==(const Estado &) const = default;

        static QString pasta();
        static QString caminho();
        // Lenient per key (a value of the wrong kind reads as its default); a missing or empty
        // file is the empty state. A file that is there and is not a JSON object is refused
        // ("‹file› ilegível (‹why›)"): a round over it would send everything again and write
        // its state over the file.
        static Result<Estado> ler();
        // Compact, sorted keys, atomic.
        Result<void> gravar() const;
        // The kinds that remote items may write into local files.
        static QStringList entidadesSincronizadas();
    };

    // One entity as the server sends it; no fields when it was deleted there.
    struct ItemRemoto
    {
        QString entidade;
        QString id;
        std::optional<QJsonObject> campos;

        bool operator==(const ItemRemoto &) const = default;

        // Opens every sealed value with the key; task dates come in the task file's form.
        static Result<ItemRemoto> de(const QJsonObject &item,
                                     const std::optional<QByteArray> &chave);
    };

    // The wire form of a change, each non-null field sealed when there is a key.
    static Result<QJsonObject> json(const NucleoDaSincronia::Mudanca &mudanca,
                                    const std::optional<QByteArray> &cifrarCom);
    // "prj-" and ten characters of a-z and 0-9.
    static QString novoIdDeProjeto();
    // Gives an id to every registry entry without one (one id per folder).
    static void garantirIds();
    // The one copy of the local files taken before the first round, with its restore script.
    static void guardarCopiaInicialSePrecisar();
    static QString pastaDaCopia();
    // Merges the items into the local files, projects first, then tags, then the rest;
    // answers the number of entities written. A local file that cannot be read, or written,
    // fails it: the base of that file's kind is left as it was.
    static Result<int> aplicarRemotos(const QList<ItemRemoto> &itens, Estado &estado);
    // The same, called as the task file's owner.
    static Result<int> aplicarRemotosComoDono(const QList<ItemRemoto> &itens, Estado &estado);
    // The owner account check of every round with an account.
    static void conferirConta(const QString &conta,
                              const Estado &estado,
                              const Credenciais &credenciais,
                              QObject *contexto,
                              std::function<void(const Result<void> &)> pronto);

    // True while the engine itself writes the local files, so the write hooks stay quiet.
    static inline std::atomic<bool> aplicando{false};

    // The engine's clock and its timer.
    class Relogio
    {
    public:
        virtual ~Relogio() = default;
        // Runs `fazer` once after the delay, on the main thread.
        virtual void agendar(std::chrono::milliseconds espera, std::function<void()> fazer) = 0;
        virtual QDateTime agora() = 0;
    };

    // Without a clock, the wall clock and a main-loop timer.
    explicit Sincronia(std::shared_ptr<Relogio> relogio = {}, QObject *parent = nullptr);
    ~Sincronia() override;

    static Sincronia &shared();

    static constexpr int kIntervaloMs = 30000;
    static constexpr std::chrono::milliseconds kQuieto{1000};
    static constexpr int kLote = 500;

    // The relay of agents' change records from the local API: sealed when encrypted sync is
    // on, sent with this machine's credentials, answered with the route's status line and
    // body. A success asks for a round at once.
    using AoRelatar = std::function<void(const QString &status, const QJsonObject &corpo)>;
    void enviarDeFora(const QJsonArray &mudancas, AoRelatar pronto);

    // Starts the engine; again, asks for a round at once.
    void iniciar();
    // A round at once, or after one quiet second that a newer nudge restarts.
    void cutucar(bool agora);
    // One round with fresh credentials, unless one is running. `feito` runs when this call
    // is through: its round ended, or it found nothing to do.
    void rodar(std::function<void()> feito = {});
    // The round itself.
    void rodada(const Credenciais &credenciais, std::function<void(const Result<void> &)> pronto);

    bool rodando() const { return m_rodando; }
    bool deNovo() const { return m_deNovo; }
    const QTimer *relogio() const { return m_relogio; }
    const QString &ultimoErro() const { return m_ultimoErro; }
    std::optional<QDateTime> esperandoChaveDesde() const { return m_esperandoChaveDesde; }

signals:
    void rodadaComecou();
    void rodadaTerminou();

private:
    struct Rodada;
    using RodadaPtr = std::shared_ptr<Rodada>;

    void instalarGanchos();
    void passoDaConta(const RodadaPtr &r);
    void passoDaChave(const RodadaPtr &r);
    void depoisDaChave(const RodadaPtr &r, const std::optional<QByteArray> &chave);
    void passoLocal(const RodadaPtr &r);
    void enviarLote(const RodadaPtr &r, qsizetype inicio);
    void passoDeRecifrar(const RodadaPtr &r);
    void puxar(const RodadaPtr &r);
    // What the server's answers mean for the files and the state, worked out and written off
    // the main thread while the round waits.
    static Result<void> aceitarEnviados(const RodadaPtr &r,
                                        const QList<NucleoDaSincronia::Mudanca> &lote,
                                        const QJsonObject &resposta);
    struct Puxados
    {
        Result<void> resultado;
        // Items came (the files may have changed).
        bool chegaram = false;
        // Another page is to be asked for.
        bool mais = false;
    };
    static Puxados aceitarPuxados(const RodadaPtr &r, qint64 cursor, const QJsonObject &resposta);
    void concluir(const RodadaPtr &r, const Result<void> &resultado);
    void prepararChave(const Credenciais &credenciais,
                       std::function<void(const Result<void> &)> pronto);
    void recifrar(const Credenciais &credenciais,
                  const QByteArray &chave,
                  std::function<void(const Result<void> &)> pronto);
    void relatarDeFora(const Credenciais &credenciais,
                       const QJsonArray &mudancas,
                       bool cifradas,
                       AoRelatar pronto);
    QDateTime agora() const;

    std::shared_ptr<Relogio> m_relogioDoMotor;
    bool m_rodando = false;
    bool m_deNovo = false;
    quint64 m_geracaoDaEspera = 0;
    QTimer *m_relogio = nullptr;
    QString m_ultimoErro;
    std::optional<QDateTime> m_esperandoChaveDesde;
    std::optional<NucleoDaSincronia::Tempos> m_semNadaLocalDesde;
};
