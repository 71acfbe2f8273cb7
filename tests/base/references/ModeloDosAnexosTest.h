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
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/AbridorDeTeste.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "platform/UserDefaults.h"
#include "support/CasaComReferencias.h"

// A scratch home with two registered projects, "Obra" and "Casa", each with its reference
// folder, a fresh model, a beep counter, a recording desktop and clipboard.
class ModeloDosAnexosTest : public CasaComReferencias
{
protected:
    void SetUp() override
    {
        CasaComReferencias::SetUp();
        AreaDeTransferencia::definir([this](const QString &t) { copiado = t; });
        m = std::make_unique<AnexosDaThread>();
        m->aoAvisar = [this](const QString &t) { avisos.append(t); };
    }
    void TearDown() override
    {
        m.reset();
        // Nothing still running may outlive the scratch home.
        QThreadPool::globalInstance()->waitForDone();
        CasaComReferencias::TearDown();
        AreaDeTransferencia::definir({});
    }

    // Opens the project and waits for its scan to land.
    void abrir(const std::optional<QString> &projeto = QStringLiteral("Obra"),
               const QList<ThreadManual> &manuais = {},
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
        datado(nome, conteudo, segundos);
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
    QString copiado;
    QStringList avisos;
};
