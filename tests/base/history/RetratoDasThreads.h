#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/config/Config.h"
#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/history/ThreadDeDemandas.h"
#include "support/TestHome.h"

// A file's bytes, or nothing when it cannot be read.
inline std::optional<QByteArray> conteudo(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// This home's history and review files, to be written into another scratch home.
struct ArquivosDoHistorico
{
    std::optional<QByteArray> historico = conteudo(History::caminho());
    std::optional<QByteArray> reviews = conteudo(DemandsStore::caminhoDasReviews());

    void escreverEm(const TestHome &outra) const
    {
        Config::ensureDirectory();
        if (historico)
            outra.write(QStringLiteral(".quenvar/history.jsonl"), *historico);
        if (reviews)
            outra.write(QStringLiteral(".quenvar/reviews.json"), *reviews);
    }
};

// Every field of every thread as text, so a difference shows where it is.
inline QString retrato(const QList<ThreadDeDemandas> &threads)
{
    auto opcional = [](const auto &v) {
        if (!v)
            return QStringLiteral("-");
        if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, QDateTime>)
            return v->toString(Qt::ISODate);
        else
            return QString(*v);
    };
    std::function<void(QString &, const Demanda &, int)> demanda
        = [&](QString &out, const Demanda &d, int nivel) {
              QStringList refs;
              for (const ReferenciaDoRelato &r : d.referencias)
                  refs.append(r.endereco);
              out += QString(nivel * 2, QLatin1Char(' '))
                     + QStringList{d.chave,
                                   d.referencia,
                                   opcional(d.pai),
                                   d.em.toString(Qt::ISODate),
                                   Tipos::rawValue(d.tipo),
                                   d.texto,
                                   QString::number(d.entregue),
                                   opcional(d.relato),
                                   refs.join(u','),
                                   opcional(d.recebidaEm),
                                   opcional(d.demorou),
                                   QString::number(d.ressalva),
                                   QString::number(int(d.estado)),
                                   QString::number(d.vista),
                                   QString::number(d.arquivada)}
                           .join(u'|')
                     + QLatin1Char('\n');
              for (const Demanda &f : d.filhos)
                  demanda(out, f, nivel + 1);
          };
    QString out;
    for (const ThreadDeDemandas &t : threads) {
        out += QStringList{t.chave,
                           t.titulo,
                           t.projeto,
                           t.sessao,
                           t.origem,
                           t.abertaEm.toString(Qt::ISODate),
                           t.ultimaEm.toString(Qt::ISODate),
                           QString::number(int(t.estado)),
                           QString::number(t.foraDoGeral),
                           QString::number(t.ordemManual),
                           QString::number(t.ordemDecrescente)}
                   .join(u'|')
               + QLatin1Char('\n');
        for (const Demanda &d : t.demandas)
            demanda(out, d, 1);
    }
    return out;
}
