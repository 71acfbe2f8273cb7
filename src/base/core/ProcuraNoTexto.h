#pragma once

#include <QByteArray>
#include <QByteArrayView>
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
    // Whether UTF-8 text, its ASCII capitals read as small letters, holds the needle: for a
    // lower-case needle, the answer of searching the lower-cased text wherever lowering it
    // changes only ASCII letters, without making the lower-cased copy. A needle with an ASCII
    // capital is found nowhere.
    bool emUtf8SemCaixaAscii(QByteArrayView utf8) const;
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
    // The needle in UTF-8, with the bits each byte of the text may differ in: the case bit
    // under a letter, none elsewhere; and its rarest two bytes' places.
    QByteArray m_utf8;
    QByteArray m_caixa;
    bool m_temMaiusculaAscii = false;
    qsizetype m_posicaoUtf8 = 0;
    qsizetype m_segundaUtf8 = 0;
};
