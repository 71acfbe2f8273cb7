#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

// The one calendar client: the fetched days, by day key, that every calendar view observes.
// Fetching itself is plugged in from outside (`setBusca`); until a fetcher is set nothing is
// fetched, and the table holds only the days handed to `receber`.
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
    };

    using Relogio = std::function<QDateTime()>;
    // Starts the fetch of one day (by key); the answer comes back through `receber`.
    using Busca = std::function<void(const QString &chave)>;

    explicit AgendaDoGoogle(Relogio relogio = {}, QObject *parent = nullptr);

    // The process's client, created on first use.
    static AgendaDoGoogle &shared();
    // Drops the process's client (each test has its own home).
    static void redefinirParaTeste();

    // The day key "yyyy-MM-dd" of the local day that holds the moment.
    static QString chave(const QDateTime &momento);

    const QMap<QString, Dia> &dias() const { return m_dias; }
    // The day's events, or nothing when the day was never fetched.
    std::optional<QList<Evento>> eventos(const QDateTime &dia) const;

    // Asks for the day that holds `dia`. Unless forced, a day fetched less than 300 s ago is
    // not asked again; a day being fetched never is.
    void pedir(const QDateTime &dia, bool forcar);
    void setBusca(Busca busca) { m_busca = std::move(busca); }
    // Publishes a fetched day.
    void receber(const QString &chave, const QList<Evento> &eventos);

signals:
    void diasMudaram();

private:
    QDateTime agora() const;

    Relogio m_relogio;
    Busca m_busca;
    QMap<QString, Dia> m_dias;
    QSet<QString> m_buscando;
};
