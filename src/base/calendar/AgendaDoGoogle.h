#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include "base/core/Result.h"
#include "base/net/HttpClient.h"

class QTimer;

// The one client of the calendar service on our server, which fronts the user's Google
// Calendar: the fetched days, by day key, that every calendar view observes, with their disk
// cache; the calendars the user may write to; and the changes (create, move, delete).
// Every member is used on the main thread; the network waits on the thread pool.
class AgendaDoGoogle final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AgendaDoGoogle)

public:
    struct Evento
    {
        QString id;
        QString summary;
        std::optional<QString> location;
        bool allDay = false;
        // An ISO 8601 date-time with zone, or a "yyyy-MM-dd" day for an all-day event.
        QString start;
        QString end;
        std::optional<QString> htmlLink;
        std::optional<QString> selfResponseStatus;
        std::optional<QString> calendarName;
        std::optional<QString> calendarIcon;
        std::optional<QString> calendarId;
        std::optional<QString> transparency;

        bool operator==(const Evento &) const = default;

        // The summary, or "(sem título)" when it is empty.
        QString titulo() const;
        // The id without a trailing occurrence suffix ("_20250114" or "_20250114T130000Z"):
        // every occurrence of a recurring event shares it; a single event's is its id.
        QString serie() const;

        // An event time: an internet date-time, else a "yyyy-MM-dd" day at local midnight.
        static std::optional<QDateTime> data(const QString &texto);

        // Strict: "id", "summary", "allDay", "start" and "end" must be there with their types;
        // the optional members may be missing or null.
        static std::optional<Evento> fromJson(const QJsonValue &valor);
        QJsonObject toJson() const;
    };

    struct Dia
    {
        QList<Evento> eventos;
        QDateTime buscadoEm;

        bool operator==(const Dia &) const = default;

        // Both members required; the instant is an internet date-time.
        static std::optional<Dia> fromJson(const QJsonValue &valor);
        QJsonObject toJson() const;
    };

    struct Calendario
    {
        QString id;
        QString summary;
        std::optional<bool> primary;
        std::optional<bool> writable;

        bool operator==(const Calendario &) const = default;

        static std::optional<Calendario> fromJson(const QJsonValue &valor);
        QJsonObject toJson() const;
    };

    // An event as it is sent: its title on a day, from `inicio` for `duracao` minutes after
    // the day's midnight, in the calendar named (else the service's default).
    struct Horario
    {
        QString titulo;
        QDateTime dia;
        int inicio = 0;
        int duracao = 0;
        std::optional<QString> calendario;
    };

    // The client's own failure; its text is what callers show.
    struct FalhaDaAgenda
    {
        QString mensagem;

        static constexpr int kCodigo = 1;
        Error erro() const { return {kCodigo, mensagem}; }
    };

    using Relogio = std::function<QDateTime()>;
    // Sends one request and waits for its answer; called on a pool thread.
    using Envio = std::function<Result<HttpResponse>(const HttpRequest &)>;

    // What the client reaches outside itself; tests replace any of them.
    struct Pecas
    {
        Relogio relogio;  // the current time when unset
        QString endereco; // the service's base address (`kEndereco` when empty)
        Envio enviar;     // `HttpClient::send` when unset
    };

    // An https address; plain http is accepted only for 127.0.0.1.
    static const QString kEndereco;
    // The refresh period of the current day, and the age at which a held day is asked again.
    static constexpr int kSegundosFrescos = 300;

    explicit AgendaDoGoogle(Pecas pecas = {}, QObject *parent = nullptr);
    explicit AgendaDoGoogle(Relogio relogio, QObject *parent = nullptr);
    ~AgendaDoGoogle() override;

    // The process's client, created on first use.
    static AgendaDoGoogle &shared();
    // Drops the process's client (each test has its own home).
    static void redefinirParaTeste();

    // The day key "yyyy-MM-dd" of the local day that holds the moment.
    static QString chave(const QDateTime &momento);
    // The listing order: all-day events first, then by start (unreadable starts first);
    // equal ones keep the service's order.
    static bool vemAntes(const Evento &a, const Evento &b);
    static QList<Evento> ordenados(QList<Evento> eventos);

    const QMap<QString, Dia> &dias() const { return m_dias; }
    const QMap<QString, QString> &falhas() const { return m_falhas; }
    const QSet<QString> &buscando() const { return m_buscando; }
    const QList<Calendario> &calendariosGravaveis() const { return m_calendariosGravaveis; }
    bool renovandoCalendarios() const { return m_renovandoCalendarios; }
    QTimer *relogioDeRenovacao() const { return m_relogio; }

    // The day's events in the service's order, or nothing when the day was never fetched.
    std::optional<QList<Evento>> eventos(const QDateTime &dia) const;
    std::optional<QString> falha(const QDateTime &dia) const;

    // Asks for the day that holds `dia`; returns at once. Unless forced, a day fetched less
    // than 300 s ago is not asked again; a day being fetched never is.
    void pedir(const QDateTime &dia, bool forcar);

    // Publishes a day fetched with these events (the success of a fetch).
    void receber(const QString &chave, const QList<Evento> &eventos);
    // Records the failure of a day's fetch; the day's events stay.
    void receberFalha(const QString &chave, const QString &texto);

    // The writable calendars, in the service's order.
    void calendarios(std::function<void(const Result<QList<Calendario>> &)> pronto);
    // Refreshes `calendariosGravaveis` unless a refresh is in flight.
    void renovarCalendarios();

    // The answer is the new id.
    void
    criar(const Horario &horario, bool livre, std::function<void(const Result<QString> &)> pronto);
    void mudarHorario(const QString &id,
                      const Horario &horario,
                      std::optional<bool> livre,
                      std::function<void(const Result<void> &)> pronto);
    void apagar(const QString &id,
                const std::optional<QString> &calendario,
                std::function<void(const Result<void> &)> pronto);

    // Building blocks, public for the tests.
    // The key file's trimmed text, else AGENDA_API_KEY as it is; a key holding a control
    // character counts as none.
    static std::optional<QString> chaveDaAPI();
    // Percent-encodes everything outside the unreserved characters; "." and ".." too.
    static QString escapado(const QString &texto);
    // The event object of `criar` and `mudarHorario` (`livre` none: no "transparency").
    static QJsonObject corpoDoEvento(const Horario &horario, std::optional<bool> livre);
    // The cache file's content for these days: the 60 latest.
    static QByteArray cacheDosDias(const QMap<QString, Dia> &dias);
    // The days a cache file holds; nothing at all when one member does not decode.
    static QMap<QString, Dia> diasDoCache(const QByteArray &conteudo);
    static QString caminhoDoCache();

signals:
    void diasMudaram();
    void falhasMudaram();
    void calendariosMudaram();

private:
    std::optional<HttpRequest> pedido(const QString &caminho) const;
    // Sends a change; the answer is the body of a 200 reply.
    void enviar(const QByteArray &metodo,
                const QString &caminho,
                const std::optional<QJsonObject> &corpo,
                std::function<void(const Result<QByteArray> &)> pronto);
    // Sends on the pool; the answer comes back on this object's thread.
    void despachar(const HttpRequest &pedido,
                   std::function<void(const Result<HttpResponse> &)> pronto);
    void gravarNoDisco() const;
    QDateTime agora() const;

    Pecas m_pecas;
    QMap<QString, Dia> m_dias;
    QMap<QString, QString> m_falhas;
    QSet<QString> m_buscando;
    QTimer *m_relogio = nullptr;
    QList<Calendario> m_calendariosGravaveis;
    bool m_renovandoCalendarios = false;
};
