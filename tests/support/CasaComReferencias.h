#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>

#include "base/core/Bipe.h"
#include "base/projects/ListaDeProjetos.h"
#include "platform/UserDefaults.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

// A scratch home with the registered projects "Obra" and "Casa", each with its reference
// folder, the system's contacts left out and beeps counted.
class CasaComReferencias : public HomeTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ListaDeProjetos::gravar(
            {QJsonObject{{"name", "Obra"}, {"directory", home.file("obra")}},
             QJsonObject{{"name", "Casa"}, {"directory", home.file("casa")}}}));
        QDir().mkpath(home.file("obra/reference"));
        QDir().mkpath(home.file("casa/reference"));
        QDir().mkpath(home.dataFolder());
        UserDefaults::setString(QStringLiteral("contatos.noSistema"), QStringLiteral("desligado"));
        Bipe::definir([this] { ++bipes; });
    }
    void TearDown() override { Bipe::definir({}); }

    // Turns the event loop until the condition holds: the scan runs on the pool of a machine
    // that may be busy.
    static bool ate(const std::function<bool()> &condicao) { return ateQue(condicao); }

    // Writes a file under obra/reference dated `segundos` after the epoch.
    void datado(const QString &nome, const QByteArray &conteudo, qint64 segundos)
    {
        const QString relativo = QStringLiteral("obra/reference/") + nome;
        home.write(relativo, conteudo);
        QFile f(home.file(relativo));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::fromSecsSinceEpoch(segundos), QFile::FileModificationTime));
    }

    int bipes = 0;
};
