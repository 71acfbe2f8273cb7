#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

// A text kept as the UTF-8 it was read in and decoded each time it is asked for: most history
// texts are never shown, so reading them costs a copy of their bytes, not a decode. A text
// given as a QString (one the JSON fallback decoded, or one set in code) is kept as it is, so
// lone surrogates survive. Copies share their bytes; nothing is cached, so a value read from
// several threads at once needs no lock.
class TextoUtf8
{
public:
    TextoUtf8() = default;
    TextoUtf8(const QString &texto);
    TextoUtf8(const char *utf8);
    // Bytes already known to be valid UTF-8 (the JSON parser checks them).
    static TextoUtf8 deUtf8Valido(QByteArrayView bytes);

    QString toString() const;
    operator QString() const { return toString(); }
    // The bytes when kept as UTF-8; empty for a text kept as a QString.
    QByteArrayView utf8() const { return m_emTexto ? QByteArrayView() : QByteArrayView(m_utf8); }
    bool emUtf8() const { return !m_emTexto; }

    bool isEmpty() const { return m_emTexto ? m_texto.isEmpty() : m_utf8.isEmpty(); }
    bool startsWith(QLatin1StringView prefixo) const;
    bool startsWith(const QString &prefixo) const;
    QString trimmed() const { return toString().trimmed(); }

    friend bool operator==(const TextoUtf8 &a, const TextoUtf8 &b);
    friend bool operator==(const TextoUtf8 &a, const QString &b);

private:
    QByteArray m_utf8;
    QString m_texto;
    bool m_emTexto = false;
};
