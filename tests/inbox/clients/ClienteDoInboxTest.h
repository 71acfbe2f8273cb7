#pragma once

#include <QFuture>
#include <QTest>

#include "fakes/FakeServicoHttp.h"
#include "inbox/clients/InboxAPI.h"
#include "inbox/clients/Transporte.h"
#include "inbox/settings/AppSettings.h"
#include "support/TestHome.h"

// A scratch home with the inbox settings pointed at a fake item service on the loopback, the
// token "tk" and a fixed clock.
class ClienteDoInboxTest : public HomeTest
{
protected:
    ClienteDoInboxTest()
    {
        AppSettings::redefinirParaTeste();
        AppSettings::shared().setApiUrl(servico.endereco());
        AppSettings::shared().setToken(QStringLiteral("tk"));
        TransporteDoInbox::definirRelogioParaTeste(
            [] { return QDateTime(QDate(2024, 5, 1), QTime(12, 34, 56), Qt::UTC); });
    }
    ~ClienteDoInboxTest() override
    {
        TransporteDoInbox::definirRelogioParaTeste({});
        AppSettings::redefinirParaTeste();
    }

    // Runs this thread's events (the fake serves on them) until the future is ready.
    template <typename T>
    static T aguardar(QFuture<T> futuro)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return futuro.isFinished(); }, 60000));
        return futuro.result();
    }

    FakeServicoHttp servico;
};

// An item as a load would list it, without text, name or meta.
inline InboxWebItem itemDoInbox(qint64 id, const QString &kind, bool hasFile = false)
{
    InboxWebItem item;
    item.id = id;
    item.kind = kind;
    item.hasFile = hasFile;
    return item;
}
