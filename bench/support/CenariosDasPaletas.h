#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include "base/history/ThreadDeDemandas.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/ItensDoLancador.h"

// The thread palette's and the projects overview's benchmarks, on the model alone and with
// their real widgets: the generated threads and projects and the keys typed.

inline constexpr int kThreadsDaPaleta = 5000;
inline constexpr int kProjetosDaVisao = 5000;

// A scratch home with empty registries and task lists.
struct CasaDasPaletas
{
    QTemporaryDir casa;

    CasaDasPaletas()
    {
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/.local/share")).toUtf8());
        QDir().mkpath(casa.path() + QStringLiteral("/.quenvar"));
        QDir().mkpath(casa.path() + QStringLiteral("/.config/quenvar"));
        ListaDeProjetos::redefinirParaTeste();
        CaixaDeTarefas::redefinirParaTeste();
    }

    // 5,000 registered projects, each folder marked with a goal of 100 to 2,000 characters.
    void registrarProjetos() const
    {
        QJsonArray registro;
        for (int i = 0; i < kProjetosDaVisao; ++i) {
            const QString pasta = casa.path() + QStringLiteral("/p/%1").arg(i);
            QDir().mkpath(pasta);
            QFile marca(pasta + QStringLiteral("/.quenvar.json"));
            marca.open(QIODevice::WriteOnly);
            marca.write(
                QJsonDocument(QJsonObject{{"tipo", "projeto"}, {"objetivo", descricaoGerada(i)}})
                    .toJson());
            registro.append(
                QJsonObject{{"name", nomeGerado(i, 1 + i % 3) + QStringLiteral(" %1").arg(i)},
                            {"directory", pasta}});
        }
        QFile arquivo(casa.path() + QStringLiteral("/.config/quenvar/projects.json"));
        arquivo.open(QIODevice::WriteOnly);
        arquivo.write(QJsonDocument(registro).toJson());
        arquivo.close();
        ListaDeProjetos::redefinirParaTeste();
    }
};

// 5,000 open threads of 2 to 6 requests each, their texts 100 to 2,000 characters, over 40
// projects.
inline QList<ThreadDeDemandas> threadsDaPaleta()
{
    QList<ThreadDeDemandas> threads;
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < kThreadsDaPaleta; ++i) {
        ThreadDeDemandas t;
        t.chave = QStringLiteral("p%1-%2").arg(i % 40).arg(i);
        t.titulo = nomeGerado(i, 2 + i % 3);
        t.projeto = QStringLiteral("Projeto %1").arg(i % 40);
        t.origem = QStringLiteral("voz");
        for (int k = 0; k < 2 + i % 5; ++k) {
            Demanda d;
            d.chave = QStringLiteral("d%1-%2").arg(i).arg(k);
            d.referencia = t.chave + QStringLiteral(".%1").arg(k + 1);
            d.texto = descricaoGerada(i + k * 101);
            d.em = agora.addSecs(-i * 60 - k);
            t.demandas.append(d);
        }
        t.abertaEm = t.demandas.last().em;
        t.ultimaEm = t.demandas.first().em;
        threads.append(t);
    }
    return threads;
}

// What a person types in a search: each text letter by letter, some letters taken back one at
// a time, then the field emptied. The first texts match many items at first and few at the
// end; the last matches few from its first word on.
struct TextoDigitado
{
    QString texto;
    // How many letters backspace takes off the whole text before the field is emptied.
    int apagadas = 0;
};

inline QStringList teclasDigitadas(const QList<TextoDigitado> &textos)
{
    QStringList teclas;
    for (const TextoDigitado &t : textos) {
        for (qsizetype n = 1; n <= t.texto.size(); ++n)
            teclas.append(t.texto.left(n));
        for (int k = 1; k <= t.apagadas && k < t.texto.size(); ++k)
            teclas.append(t.texto.left(t.texto.size() - k));
        teclas.append(QString());
    }
    return teclas;
}

inline QStringList teclasDaPaleta()
{
    return teclasDigitadas({{QStringLiteral("reforma cozinha"), 8},
                            {QStringLiteral("orcamento obra"), 5},
                            {QStringLiteral("ação 12"), 2}});
}

inline QStringList teclasDaVisao()
{
    return teclasDigitadas({{QStringLiteral("reforma"), 3}, {QStringLiteral("obra 12"), 3}});
}
