#pragma once

#include <ctime>

#include <QByteArray>
#include <QDateTime>

// Pins the process time zone for the life of the object and restores the previous one.
class FusoFixo
{
public:
    explicit FusoFixo(const char *zone)
        : m_saved(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~FusoFixo()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    FusoFixo(const FusoFixo &) = delete;
    FusoFixo &operator=(const FusoFixo &) = delete;

private:
    QByteArray m_saved;
    bool m_had;
};

// A local date and time written "yyyy-MM-dd HH:mm".
inline QDateTime local(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

inline QString emTexto(const std::optional<QDateTime> &moment)
{
    return moment ? moment->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}
