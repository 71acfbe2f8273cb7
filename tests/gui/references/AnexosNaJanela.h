#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTest>
#include <QThreadPool>

#include "base/core/Bipe.h"
#include "base/mainwindow/AbridorDeTeste.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/references/AnexosDaThread.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/references/ListaDosAnexos.h"
#include "gui/references/TelaDeAnexos.h"
#include "platform/UserDefaults.h"
#include "support/CasaComReferencias.h"
#include "support/PortasDeTeste.h"

// A scratch home with the project "Obra" and its reference folder, and main windows over
// threads the test gives; the shared reference model is closed and emptied after each case.
class AnexosNaJanela : public CasaComReferencias
{
protected:
    void SetUp() override
    {
        CasaComReferencias::SetUp();
        ambiente.lerThreads = [this] { return threads; };
        ambiente.assinatura = [] { return QStringLiteral("a"); };
        ambiente.aoFundo
            = [](QObject *,
                 std::function<DemandsModel::Leitura()> trabalho,
                 std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
    }
    void TearDown() override
    {
        AnexosDaThread &m = AnexosDaThread::shared();
        m.setCadastrando(false);
        m.fechar();
        janelas.clear();
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        CasaComReferencias::TearDown();
    }

    DemandsWindowController &novaJanela()
    {
        auto c = std::make_unique<DemandsWindowController>(
            DemandsWindowController::Modo::completa(), portas, ambiente);
        c->show();
        c->window()->resize(1180, 820);
        janelas.push_back(std::move(c));
        return *janelas.back();
    }

    // Opens the screen from the window, as its key would, and waits for the scan.
    void abrirEm(DemandsWindowController &janela,
                 const std::optional<QString> &projeto = QStringLiteral("Obra"))
    {
        QApplication::setActiveWindow(janela.window());
        janela.acoes().abrirMaterial(projeto);
        ASSERT_TRUE(ate([] { return !AnexosDaThread::shared().varrendo(); }));
        QCoreApplication::processEvents();
    }

    static TelaDeAnexos *telaEm(DemandsWindowController &janela)
    {
        return janela.window()->findChild<TelaDeAnexos *>(QStringLiteral("telaDeAnexos"));
    }

    void arquivo(const QString &nome, const QByteArray &conteudo = "x", qint64 segundos = 1000)
    {
        datado(nome, conteudo, segundos);
    }

    // Sends the key to whatever holds the window's keyboard, as a user's press reaches it.
    static void teclar(QWidget *janela,
                       Qt::Key k,
                       Qt::KeyboardModifiers mods = Qt::NoModifier,
                       const QString &texto = {})
    {
        // Through the window, as the platform delivers it: to whatever has the focus then.
        QTest::sendKeyEvent(QTest::Press, janela->windowHandle(), k, texto, mods);
        QTest::sendKeyEvent(QTest::Release, janela->windowHandle(), k, texto, mods);
        QCoreApplication::processEvents();
    }

    // Focuses the shown item with that display name.
    static void focar(const QString &nome)
    {
        AnexosDaThread &m = AnexosDaThread::shared();
        for (qsizetype i = 0; i < m.filtrados().size(); ++i) {
            if (m.filtrados().at(i).nome() == nome) {
                m.mover(int(i) - m.emFoco());
                return;
            }
        }
        ADD_FAILURE() << "nothing named " << nome.toStdString();
    }

    AbridorDeTeste abridor;
    DemandsModel::Ambiente ambiente;
    QList<ThreadDeDemandas> threads;
    PortasDeTeste portas;
    std::vector<std::unique_ptr<DemandsWindowController>> janelas;
};
