#pragma once

#include <QString>

// A plain substring search, the same answer as `QString::contains` with case kept. It jumps
// with memchr between the places where the low byte of the needle's rarest character lies,
// which in running text is many times faster than comparing at every position.
class ProcuraNoTexto
{
public:
    explicit ProcuraNoTexto(QString agulha = {});

    bool em(QStringView palheiro) const;
    const QString &agulha() const { return m_agulha; }

private:
    QString m_agulha;
    qsizetype m_posicao = 0;
};
