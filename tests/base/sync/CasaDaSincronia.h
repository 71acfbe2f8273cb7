#pragma once

#include <optional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "base/config/Log.h"
#include "base/sync/ChaveDaSincronia.h"
#include "base/sync/Instalacao.h"
#include "base/sync/Sincronia.h"
#include "fakes/FakeSincronia.h"
#include "platform/Keychain.h"
#include "support/AteQue.h"
#include "support/ContaDeTeste.h"
#include "support/TestHome.h"

// A scratch home whose inbox.json points at a fake sync service, a file-only keychain, and
// an account the test signs in or out (`sessao`) whose token renewal it decides
// (`tokenDaConta`; none fails).
class CasaDaSincronia : public HomeTest
{
protected:
    void SetUp() override
    {
        Keychain::definirSomenteArquivoParaTeste(true);
        Sincronia::definirFonteDaConta(std::make_shared<ContaDeTeste>(ContaDeTeste::Ganchos{
            [this] { return sessao; },
            [this](bool forcar, ContaDoVexhall::AoObterToken pronto) {
                if (forcar)
                    ++renovacoesForcadas;
                const std::optional<QString> token = tokenDaConta;
                QTimer::singleShot(0, [pronto, token] {
                    if (token)
                        pronto(*token);
                    else
                        pronto(ContaDoVexhall::falha(ContaDoVexhall::Falha::semSessao));
                });
            }}));
        escreverInbox(servidor.base(), QStringLiteral("tok-1"));
    }
    void TearDown() override
    {
        Sincronia::definirFonteDaConta(nullptr);
        ChaveDaSincronia::definirChaveiro(nullptr);
        Keychain::definirSomenteArquivoParaTeste(false);
        Instalacao::redefinirParaTeste();
    }

    void escreverInbox(const QString &base, const QString &token) const
    {
        QJsonObject inbox;
        if (!base.isEmpty())
            inbox.insert(QStringLiteral("baseURL"), base);
        if (!token.isEmpty())
            inbox.insert(QStringLiteral("syncToken"), token);
        home.write(QStringLiteral(".quenvar/inbox.json"), QJsonDocument(inbox).toJson());
    }

    static ContaDoVexhall::Sessao sessaoDe(const QString &sub)
    {
        ContaDoVexhall::Sessao s;
        s.accessToken = QStringLiteral("at-") + sub;
        s.sub = sub;
        s.nome = QStringLiteral("Ana");
        return s;
    }

    // Runs the event loop until the condition holds: a round may seal a thousand entities on
    // the pool of a busy machine.
    template <typename Condicao>
    static bool esperar(Condicao condicao)
    {
        return ateQue(condicao);
    }

    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }
    int vezesNoLog(const QString &texto) const { return int(log().count(texto)); }

    // A registered project with its folder and metadata file.
    void registrar(const QList<QJsonObject> &entradas) const
    {
        QJsonArray lista;
        for (const QJsonObject &e : entradas)
            lista.append(e);
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(lista).toJson());
    }
    QJsonObject projeto(const QString &id,
                        const QString &nome,
                        const QString &pasta,
                        const QJsonObject &marca = {}) const
    {
        home.write(pasta + QStringLiteral("/.quenvar.json"), QJsonDocument(marca).toJson());
        QJsonObject e{{QStringLiteral("name"), nome},
                      {QStringLiteral("directory"), home.file(pasta)}};
        if (!id.isEmpty())
            e.insert(QStringLiteral("id"), id);
        return e;
    }
    void tarefas(const QByteArray &json) const
    {
        home.write(QStringLiteral(".quenvar/tarefas.json"), json);
    }
    QJsonObject tarefasLidas() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/tarefas.json"))).object();
    }

    FakeSincronia servidor;
    std::optional<ContaDoVexhall::Sessao> sessao;
    std::optional<QString> tokenDaConta = QStringLiteral("at-1");
    int renovacoesForcadas = 0;
};
