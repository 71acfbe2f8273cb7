#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariant>

#include "base/navigation/LinksDoLancador.h"
#include "base/navigation/UsoDoLancador.h"
#include "base/projects/ListaDeProjetos.h"
#include "support/MedidasDoBench.h"

// The launcher's benchmarks: generated items, the keys typed and the figures' helpers.

inline constexpr int kProjetosDoLancador = 4000;
inline constexpr int kLinksDoLancador = 1000;
inline constexpr int kUsados = 300;

inline const QStringList kPalavras{
    QStringLiteral("Reforma"),     QStringLiteral("cozinha"),  QStringLiteral("Relatório"),
    QStringLiteral("vendas"),      QStringLiteral("Ação"),     QStringLiteral("clínica"),
    QStringLiteral("site"),        QStringLiteral("loja"),     QStringLiteral("Orçamento"),
    QStringLiteral("escola"),      QStringLiteral("Análise"),  QStringLiteral("dados"),
    QStringLiteral("aplicativo"),  QStringLiteral("mudança"),  QStringLiteral("Festa"),
    QStringLiteral("casamento"),   QStringLiteral("Viagem"),   QStringLiteral("Japão"),
    QStringLiteral("contabilidade"), QStringLiteral("servidor"), QStringLiteral("migração"),
    QStringLiteral("Pesquisa"),    QStringLiteral("tese"),     QStringLiteral("Condomínio"),
};

inline QString nomeGerado(int i, int palavras)
{
    QStringList partes;
    for (int k = 0; k < palavras; ++k)
        partes.append(kPalavras.at((i * 7 + k * 13 + k * i / 5) % kPalavras.size()));
    partes.append(QString::number(i));
    return partes.join(QLatin1Char(' '));
}

// 100 to 2,000 characters, as a person describes a project.
inline QString descricaoGerada(int i)
{
    QString texto;
    const int alvo = 100 + (i * 37) % 1900;
    while (texto.size() < alvo)
        texto += QStringLiteral("Acompanhar o orçamento da obra, falar com o fornecedor de "
                                "%1 e revisar a planilha de custos da fase %2. ")
                     .arg(kPalavras.at(i % kPalavras.size()))
                     .arg(texto.size());
    return texto.left(alvo);
}

// A scratch home whose registry, links file and launch memory give the launcher 5,000 items
// (4,000 projects, four in ten described in 100 to 2,000 characters, and 1,000 links), 300 of
// them launched before.
struct CasaDoLancador
{
    QTemporaryDir casa;
    QHash<QString, QVariant> preferencias;

    QStringList pastas;

    CasaDoLancador()
    {
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/.local/share")).toUtf8());
        QDir().mkpath(casa.path() + QStringLiteral("/.quenvar"));
        QDir().mkpath(casa.path() + QStringLiteral("/.config/quenvar"));
        ListaDeProjetos::redefinirParaTeste();
        LinksDoLancador::definirCasa(casa.path());
        UsoDoLancador::padrao().ler = [this](const QString &k) { return preferencias.value(k); };
        UsoDoLancador::padrao().gravar
            = [this](const QString &k, const QVariant &v) { preferencias.insert(k, v); };

        QJsonArray registro;
        for (int i = 0; i < kProjetosDoLancador; ++i) {
            pastas.append(casa.path() + QStringLiteral("/projetos/") + nomeGerado(i, 2).toLower());
            QJsonObject p{{"name", nomeGerado(i, 1 + i % 3)}, {"directory", pastas.last()}};
            // Four in ten describe themselves; the rest show their folder.
            if (i % 5 < 2)
                p.insert("description", descricaoGerada(i));
            registro.append(p);
        }
        QFile arquivo(casa.path() + QStringLiteral("/.config/quenvar/projects.json"));
        arquivo.open(QIODevice::WriteOnly);
        arquivo.write(QJsonDocument(registro).toJson());
        arquivo.close();

        QList<LinkDoLancador> links;
        for (int i = 0; i < kLinksDoLancador; ++i)
            links.append({QStringLiteral("L%1").arg(i),
                          nomeGerado(i + 17, 2),
                          QStringLiteral("https://exemplo%1.com.br/painel/%2").arg(i % 50).arg(i),
                          QStringLiteral("%1 %2").arg(kPalavras.at(i % kPalavras.size()),
                                                      kPalavras.at((i / 3) % kPalavras.size()))});
        LinksDoLancador::gravar(links);

        const QDateTime agora = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < kUsados; ++i)
            UsoDoLancador::lancou(i % 2 ? QStringLiteral("l:L%1").arg(i)
                                        : QStringLiteral("p:") + casa.path()
                                              + QStringLiteral("/projetos/")
                                              + nomeGerado(i * 11, 2).toLower(),
                                  agora.addSecs(-i * 3600));
    }

    // Each project folder made, with the settings file a project keeps there (one in twenty
    // archived).
    void gravarMarcas()
    {
        for (qsizetype i = 0; i < pastas.size(); ++i) {
            QDir().mkpath(pastas.at(i));
            QFile marca(pastas.at(i) + QStringLiteral("/.quenvar.json"));
            marca.open(QIODevice::WriteOnly);
            marca.write(QJsonDocument(QJsonObject{{"objetivo", descricaoGerada(int(i)).left(80)},
                                                  {"arquivado", i % 20 == 7},
                                                  {"criadoEm", "2025-01-01T12:00:00Z"},
                                                  {"etiquetas", QJsonArray{"obra", "casa"}}})
                            .toJson());
        }
    }
};

// What a person types: each text letter by letter, then the field emptied.
inline QStringList roteiroDeTeclas()
{
    QStringList teclas;
    for (const QString &texto : {QStringLiteral("reforma cozinha"),
                                 QStringLiteral("orcamento"),
                                 QStringLiteral("rcz"),
                                 QStringLiteral("ação 12"),
                                 QStringLiteral("exemplo3.com.br")}) {
        for (qsizetype n = 1; n <= texto.size(); ++n)
            teclas.append(texto.left(n));
        teclas.append(QString());
    }
    return teclas;
}
