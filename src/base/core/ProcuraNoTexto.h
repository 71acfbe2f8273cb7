#pragma once

#include <QByteArray>
#include <QString>

// A plain substring search, the same answer as `QString::contains` with case kept. It looks for
// the needle's two rarest characters at once, several places a step, and compares the whole
// needle only where both lie: in running text a common letter of the needle is met every few
// characters, and stopping at each cost more than reading the text.
class ProcuraNoTexto
{
public:
    explicit ProcuraNoTexto(QString agulha = {});

    bool em(QStringView palheiro) const;
    // The same answer in a text of Latin-1 characters, read a byte each: half the memory of
    // its UTF-16 copy to go through.
    bool em(QLatin1StringView palheiro) const;
    // Whether the text starts with the needle, as `QString::startsWith` with case kept.
    bool noInicio(QStringView palheiro) const;
    bool noInicio(QLatin1StringView palheiro) const;
    const QString &agulha() const { return m_agulha; }

private:
    QString m_agulha;
    // The needle in Latin-1, when all its characters are; a needle that is not cannot lie in
    // a Latin-1 text.
    QByteArray m_latin1;
    bool m_cabeEmLatin1 = true;
    // The rarest character's place in the needle, and the next rarest's (the same for a
    // needle of one character).
    qsizetype m_posicao = 0;
    qsizetype m_segunda = 0;
};
