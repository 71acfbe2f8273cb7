#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QThreadPool>

#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/AbridorDeTeste.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

// A scratch home with two registered projects, "Obra" and "Casa", each with its reference
// folder, a fresh model, a beep counter, a recording desktop and clipboard.
class ModeloDosAnexosTest : public HomeTest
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
        DemandsModel::copiarParaAreaDeTransferencia = [this](const QString &t) { copiado = t; };
        m = std::make_unique<AnexosDaThread>();
        m->aoAvisar = [this](const QString &t) { avisos.append(t); };
    }
    void TearDown() override
    {
        m.reset();
        // Nothing still running may outlive the scratch home.
        QThreadPool::globalInstance()->waitForDone();
        Bipe::definir({});
        DemandsModel::copiarParaAreaDeTransferencia = {};
    }

    // Turns the event loop until the condition holds (at most five seconds).
    static bool ate(const std::function<bool()> &condicao)
    {
        QDeadlineTimer prazo(5000);
        while (!condicao()) {
            if (prazo.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Opens the project and waits for its scan to land.
    void abrir(const std::optional<QString> &projeto = QStringLiteral("Obra"),
               const QList<AnexosDaThread::ThreadManual> &manuais = {},
               const QList<Contato> &contatos = {})
    {
        m->abrir(projeto, manuais, contatos);
        ASSERT_TRUE(ate([this] { return !m->varrendo(); }));
    }
    void recarregarEEsperar(const std::function<bool(const AnexosDaThread::Anexo &)> &foco = {})
    {
        m->recarregar(foco);
        ASSERT_TRUE(ate([this] { return !m->varrendo(); }));
    }
    QString ref(const QString &nome, const QString &pasta = QStringLiteral("obra")) const
    {
        return home.file(pasta + QStringLiteral("/reference/") + nome);
    }
    QUrl urlDe(const QString &nome) const { return QUrl::fromLocalFile(ref(nome)); }
    // Writes a file under obra/reference dated `segundos` after the epoch.
    void arquivo(const QString &nome, qint64 segundos = 1000, const QByteArray &conteudo = "x")
    {
        home.write(QStringLiteral("obra/reference/") + nome, conteudo);
        QFile f(ref(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::fromSecsSinceEpoch(segundos), QFile::FileModificationTime));
    }
    static QStringList nomes(const QList<AnexosDaThread::Anexo> &itens)
    {
        QStringList out;
        for (const AnexosDaThread::Anexo &a : itens)
            out.append(a.nome());
        return out;
    }
    // Focuses the shown item with that display name.
    void focar(const QString &nome)
    {
        const QStringList vistos = nomes(m->filtrados());
        ASSERT_TRUE(vistos.contains(nome)) << vistos.join(',').toStdString();
        m->mover(int(vistos.indexOf(nome)) - m->emFoco());
    }
    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(".quenvar/quenvar.log"));
    }
    static Contato contato(const QString &id,
                           const QString &nome,
                           const std::optional<QString> &telefone = std::nullopt)
    {
        Contato c = Contato::novo();
        c.id = id;
        c.nome = nome;
        c.telefone = telefone;
        return c;
    }

    std::unique_ptr<AnexosDaThread> m;
    AbridorDeTeste desktop;
    int bipes = 0;
    QString copiado;
    QStringList avisos;
};
