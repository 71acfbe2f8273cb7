#pragma once

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include "base/core/Bipe.h"
#include "base/navigation/LinksDoLancador.h"
#include "base/navigation/UsoDoLancador.h"
#include "platform/DesktopOpener.h"
#include "support/TestHome.h"

// A scratch home for the launcher and its links editor, with a desktop that records what it
// is asked to open and reveal, and the beeps.
class LancadorFixture : public HomeTest, public DesktopOpener::Backend
{
protected:
    void SetUp() override
    {
        DesktopOpener::setBackendForTesting(this);
        Bipe::definir([this] { ++bipes; });
    }
    void TearDown() override
    {
        DesktopOpener::setBackendForTesting(nullptr);
        Bipe::definir({});
        UsoDoLancador::restaurarPadrao();
    }

    bool openUrl(const QUrl &url) override
    {
        abertos.append(url.toString());
        return true;
    }
    bool showInFileManager(const QString &path) override
    {
        mostrados.append(path);
        return true;
    }
    bool hasSchemeHandler(const QString &) override { return true; }

    // Registered projects, each with its folder made under p/.
    void registrarProjetos(const QStringList &nomes)
    {
        QJsonArray lista;
        for (const QString &nome : nomes) {
            const QString pasta = home.file(QStringLiteral("p/") + nome);
            QDir().mkpath(pasta);
            lista.append(
                QJsonObject{{QStringLiteral("name"), nome}, {QStringLiteral("directory"), pasta}});
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(lista).toJson());
    }

    QStringList abertos;
    QStringList mostrados;
    int bipes = 0;
};
