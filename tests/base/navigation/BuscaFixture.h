#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include "base/mainwindow/ModelFixture.h"
#include "base/navigation/ModeloDaBuscaGeral.h"
#include "base/sync/ReferenciasLocais.h"
#include "base/tasks/CaixaDeTarefas.h"

// A scratch home with a project registry, metadata files, a task file and a published
// reference scan, for the global search and the projects overview.
class NavegacaoTest : public ModelTest
{
protected:
    struct Projeto
    {
        QString nome;
        QJsonObject marca = {};
        QJsonObject extra = {};
        // Another entry's folder, when two entries share one.
        QString pasta = {};
    };

    void SetUp() override
    {
        ModelTest::SetUp();
        publicarReferencias({}, std::nullopt);
    }
    void TearDown() override
    {
        publicarReferencias({}, std::nullopt);
        ModelTest::TearDown();
    }

    void registrar(const QList<Projeto> &projetos)
    {
        QJsonArray lista;
        for (const Projeto &p : projetos) {
            const QString pasta
                = home.file(QStringLiteral("p/") + (p.pasta.isEmpty() ? p.nome : p.pasta));
            QDir().mkpath(pasta);
            if (!p.marca.isEmpty())
                home.write(QStringLiteral("p/") + (p.pasta.isEmpty() ? p.nome : p.pasta)
                               + QStringLiteral("/.quenvar.json"),
                           QJsonDocument(p.marca).toJson());
            QJsonObject entrada = p.extra;
            entrada.insert(QStringLiteral("name"), p.nome);
            entrada.insert(QStringLiteral("directory"), pasta);
            lista.append(entrada);
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(lista).toJson());
    }

    static Tarefa
    tarefa(const QString &id, const QString &titulo, const QDateTime &criada = Threads::quando(0))
    {
        Tarefa t;
        t.id = id;
        t.titulo = titulo;
        t.criadaEm = criada;
        return t;
    }

    static void publicarReferencias(const QList<ReferenciasLocais::Entrada> &entradas,
                                    const std::optional<QDateTime> &mudouEm)
    {
        const QMutexLocker travado(&ReferenciasLocais::trava);
        ReferenciasLocais::entradas = entradas;
        if (mudouEm)
            ReferenciasLocais::leitura = ReferenciasLocais::Leitura{{}, *mudouEm, {}};
        else
            ReferenciasLocais::leitura.reset();
    }

    static ReferenciasLocais::Entrada entrada(const QString &id,
                                              const QString &nome,
                                              const QString &tipo,
                                              const QString &arquivo,
                                              const QString &projeto = QStringLiteral("Site"))
    {
        return {id, projeto, nome, tipo, QUrl::fromLocalFile(arquivo), std::nullopt};
    }

    // Opens the search and lets the turn after the opening build the index.
    static void abrirEMontar(DemandsModel &m)
    {
        m.daBusca().abrirBuscaGeral();
        QCoreApplication::processEvents();
    }

    static QStringList ids(const QList<AchadoDaBusca> &achados)
    {
        QStringList out;
        for (const AchadoDaBusca &a : achados)
            out.append(a.id);
        return out;
    }
};
