#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// A text kept as the UTF-8 it was read in and decoded each time it is asked for: most history
// texts are never shown, so reading them costs a copy of their bytes, not a decode. A text
// given as a QString (one the JSON fallback decoded, or one set in code) keeps its units as they
// are, so lone surrogates survive. Copies share their bytes; nothing is cached, so a value read
// from several threads at once needs no lock.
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
    QByteArrayView utf8() const { return m_emTexto ? QByteArrayView() : QByteArrayView(m_dados); }
    bool emUtf8() const { return !m_emTexto; }

    bool isEmpty() const { return m_dados.isEmpty(); }
    // The length in UTF-16 units, counted on the bytes without decoding them.
    qsizetype size() const;
    bool startsWith(QLatin1StringView prefixo) const;
    bool startsWith(const QString &prefixo) const;
    QString trimmed() const { return toString().trimmed(); }
    // The first `n` UTF-16 units, decoding only the bytes they can come from.
    QString left(qsizetype n) const;

    friend bool operator==(const TextoUtf8 &a, const TextoUtf8 &b);
    friend bool operator==(const TextoUtf8 &a, const QString &b);

private:
    // The units of a text given as a QString.
    QStringView unidades() const
    {
        return QStringView(reinterpret_cast<const char16_t *>(m_dados.constData()),
                           m_dados.size() / 2);
    }

    // The UTF-8, or the UTF-16 units of a text given as a QString: one member keeps the
    // records that copy it small.
    QByteArray m_dados;
    bool m_emTexto = false;
};
