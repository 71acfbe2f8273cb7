#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QThreadPool>
#include <QWidget>

#include "base/missions/PendenciasDoTobrin.h"
#include "fakes/FakeOrvessa.h"
#include "platform/DesktopOpener.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

// A missions model over a fake messaging service, a window to put the views in, a test clock
// and a desktop that only records what it was asked to open.
class CenaDoTobrin : public HomeTest, public DesktopOpener::Backend
{
protected:
    CenaDoTobrin()
    {
        DesktopOpener::setBackendForTesting(this);
        PendenciasDoTobrin::Defaults d;
        d.ler = [](const QString &) -> std::optional<QByteArray> { return std::nullopt; };
        d.gravar = [](const QString &, const QByteArray &) { return true; };
        // The fake answers on this thread: on a busy machine an answer may come later than the
        // service's own limits, which only a fault should run out.
        modelo = std::make_unique<PendenciasDoTobrin>(
            orvessa.base(),
            [this] { return agora; },
            d,
            ClienteDoOrvessa::Prazos{kPrazoDeTesteMs, kPrazoDeTesteMs, kPrazoDeTesteMs});
        janela.resize(560, 700);
    }
    ~CenaDoTobrin() override
    {
        janela.hide();
        assentar();
        DesktopOpener::setBackendForTesting(nullptr);
    }

    bool openUrl(const QUrl &url) override
    {
        abertos << url;
        return true;
    }
    bool showInFileManager(const QString &) override { return true; }
    bool hasSchemeHandler(const QString &) override { return true; }

    // Waits until the service has answered `n` requests and every answer reached the model.
    void servidos(size_t n)
    {
        ASSERT_TRUE(ateQue([&] { return orvessa.pedidos().size() >= n; }));
        assentar();
    }
    // Requests still out are answered by the fake on this thread, so the loop keeps turning.
    static void assentar()
    {
        while (!QThreadPool::globalInstance()->waitForDone(10))
            QCoreApplication::processEvents();
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    template <typename T = QWidget>
    static T *filho(const QWidget *em, const QString &nome)
    {
        return em->findChild<T *>(nome);
    }
    // The visible children of that name.
    template <typename T = QWidget>
    static QList<T *> visiveis(const QWidget *em, const QString &nome)
    {
        QList<T *> saida;
        for (T *w : em->findChildren<T *>(nome)) {
            if (w->isVisibleTo(const_cast<QWidget *>(em)))
                saida << w;
        }
        return saida;
    }

    FakeOrvessa orvessa;
    QDateTime agora = QDateTime::currentDateTime();
    std::unique_ptr<PendenciasDoTobrin> modelo;
    QWidget janela;
    QList<QUrl> abertos;
};
