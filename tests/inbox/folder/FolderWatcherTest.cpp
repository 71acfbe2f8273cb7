#include "inbox/folder/FolderWatcher.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QPromise>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include "inbox/settings/AppSettings.h"
#include "support/EsperasDoTeste.h"
#include "support/TestHome.h"

class FolderWatcherTest : public HomeTest
{
protected:
    FolderWatcherTest()
    {
        pasta = home.file(QStringLiteral("Inbox"));
        QDir().mkpath(pasta);
        watcher.definirEsperasParaTeste(0, 3600 * 1000);
        // Files written by the test are old enough however long the test takes, unless a test
        // stops the clock.
        watcher.definirRelogioParaTeste([this] {
            return relogioParado ? *relogioParado : QDateTime::currentDateTimeUtc().addSecs(10);
        });
        watcher.definirEnvioParaTeste([this](const QString &arquivo) {
            enviados << QFileInfo(arquivo).fileName();
            if (segurar) {
                promessas.emplace_back(std::make_unique<QPromise<bool>>());
                promessas.back()->start();
                return promessas.back()->future();
            }
            return QtFuture::makeReadyFuture(aceitar);
        });
    }

    void arquivo(const QString &nome) { home.write(QStringLiteral("Inbox/") + nome, "x"); }

    // Lets the queued start-up scan (and whatever it sends) run to its end.
    void varrer()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !watcher.scanning() && ++voltas > 3; },
                                    kPrazoDeTesteMs));
        voltas = 0;
    }

    // Waits until the watcher has seen the folder change and run the scan it asked for: a
    // timer of the same length started after the watcher's own fires after it.
    void esperarAVarreduraDaMudanca()
    {
        auto *fonte = watcher.findChild<QFileSystemWatcher *>();
        ASSERT_TRUE(fonte);
        QTimer depois;
        depois.setSingleShot(true);
        depois.setInterval(0);
        bool varreu = false;
        QObject::connect(&depois, &QTimer::timeout, [&varreu] { varreu = true; });
        QObject::connect(
            fonte, &QFileSystemWatcher::directoryChanged, &depois, [&depois] { depois.start(); });
        ASSERT_TRUE(QTest::qWaitFor([&varreu] { return varreu; }, kPrazoDeTesteMs));
    }

    QString pasta;
    FolderWatcher watcher;
    QStringList enviados;
    bool aceitar = true;
    bool segurar = false;
    std::optional<QDateTime> relogioParado;
    std::vector<std::unique_ptr<QPromise<bool>>> promessas;
    int voltas = 0;
};

TEST_F(FolderWatcherTest, OnlySettledRegularVisibleFilesAreCandidatesInCodePointOrder)
{
    for (const char *nome : {"a.pdf",
                             "B.pdf",
                             "~a",
                             "x.tmp",
                             "x.tmpx",
                             ".oculto",
                             "x.TMP",
                             "e\xcc\x81.txt",
                             "\xc3\xa9.pdf",
                             "f.txt"})
        arquivo(QString::fromUtf8(nome));
    QDir().mkpath(pasta + QStringLiteral("/sub"));
    QFile::link(pasta + QStringLiteral("/a.pdf"), pasta + QStringLiteral("/ligacao.pdf"));
    QStringList nomes;
    for (const QString &caminho : FolderWatcher::collectFiles(pasta))
        nomes << QFileInfo(caminho).fileName();
    // "é" composed and decomposed are one name for the order, after "f".
    EXPECT_EQ(nomes.mid(0, 4), (QStringList{"B.pdf", "a.pdf", "f.txt", "x.TMP"}));
    ASSERT_EQ(nomes.size(), 6);
    EXPECT_TRUE(nomes.mid(4).contains(QString::fromUtf8("e\xcc\x81.txt")));
}

TEST_F(FolderWatcherTest, FilesAreSentOneByOneAndMovedToTheTrash)
{
    arquivo(QStringLiteral("a.pdf"));
    arquivo(QStringLiteral("B.pdf"));
    arquivo(QStringLiteral("~a"));
    watcher.restart(pasta);
    varrer();
    EXPECT_EQ(enviados, (QStringList{"B.pdf", "a.pdf"}));
    EXPECT_EQ(watcher.lastResult(), QStringLiteral("Enviado: a.pdf"));
    EXPECT_EQ(watcher.pendingCount(), 0);
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/a.pdf")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/~a")));

    // A new file in the folder is taken after the change event.
    enviados.clear();
    arquivo(QStringLiteral("c.pdf"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return enviados.size() == 1; }, kPrazoDeTesteMs));
    varrer();
    EXPECT_EQ(enviados, QStringList{"c.pdf"});
}

TEST_F(FolderWatcherTest, AFreshFileWaitsAndAFailedOneStays)
{
    arquivo(QStringLiteral("a.pdf"));
    // The clock stopped when the file was written.
    relogioParado = QFileInfo(pasta + QStringLiteral("/a.pdf")).lastModified().toUTC();
    watcher.restart(pasta);
    varrer();
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_EQ(watcher.pendingCount(), 1);
    EXPECT_FALSE(watcher.lastResult());

    relogioParado.reset();
    aceitar = false;
    arquivo(QStringLiteral("b.pdf"));
    watcher.restart(pasta);
    varrer();
    EXPECT_EQ(enviados, (QStringList{"a.pdf", "b.pdf"}));
    EXPECT_EQ(watcher.lastResult(), QStringLiteral("Falha: b.pdf"));
    EXPECT_EQ(watcher.pendingCount(), 2);
}

TEST_F(FolderWatcherTest, AFailureUnderARefusedAddressNamesItAndWhatIsAccepted)
{
    const QString antes = AppSettings::shared().apiUrl();
    const auto voltar = qScopeGuard([antes] { AppSettings::shared().setApiUrl(antes); });
    AppSettings::shared().setApiUrl(QStringLiteral("http://inbox.example"));
    aceitar = false;
    arquivo(QStringLiteral("c.pdf"));
    watcher.restart(pasta);
    varrer();
    EXPECT_EQ(watcher.lastResult(),
              QStringLiteral("Falha: c.pdf — Recusado: http://inbox.example — só endereços "
                             "https:// (ou desta própria máquina, como localhost) são aceitos."));
    EXPECT_EQ(watcher.pendingCount(), 1);
}

TEST_F(FolderWatcherTest, AFileTheTrashRefusesIsSentOnceWhileUnchanged)
{
    home.write(QStringLiteral(".local/share/Trash"), "not a folder");
    arquivo(QStringLiteral("a.pdf"));
    watcher.restart(pasta);
    varrer();
    watcher.restart(pasta);
    varrer();
    EXPECT_EQ(enviados, QStringList{"a.pdf"});
    EXPECT_EQ(watcher.pendingCount(), 1);
    EXPECT_EQ(watcher.lastResult(), QStringLiteral("Enviado: a.pdf"));

    // Changed, it is new again.
    home.write(QStringLiteral("Inbox/a.pdf"), "outro conteúdo");
    watcher.restart(pasta);
    varrer();
    EXPECT_EQ(enviados, (QStringList{"a.pdf", "a.pdf"}));
}

TEST_F(FolderWatcherTest, AChangeDuringAnUploadStartsNoSecondOne)
{
    segurar = true;
    arquivo(QStringLiteral("a.pdf"));
    watcher.restart(pasta);
    ASSERT_TRUE(QTest::qWaitFor([this] { return enviados.size() == 1; }, kPrazoDeTesteMs));
    arquivo(QStringLiteral("b.pdf"));
    esperarAVarreduraDaMudanca(); // dropped
    EXPECT_EQ(enviados, QStringList{"a.pdf"});
    segurar = false;
    promessas[0]->addResult(true);
    promessas[0]->finish();
    varrer();
    // The next change catches up with what the dropped scan missed, and a.pdf went once.
    arquivo(QStringLiteral("c.pdf"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return enviados.contains(QStringLiteral("c.pdf")); },
                                kPrazoDeTesteMs));
    varrer();
    EXPECT_EQ(enviados.count(QStringLiteral("a.pdf")), 1);
    EXPECT_EQ(enviados.count(QStringLiteral("b.pdf")), 1);
    EXPECT_EQ(watcher.pendingCount(), 0);
}

TEST_F(FolderWatcherTest, AMissingFolderIsReported)
{
    for (const QString &caminho :
         {QString(), home.file(QStringLiteral("nada")), home.file(QStringLiteral("Inbox/a"))}) {
        if (caminho.endsWith(u'a'))
            arquivo(QStringLiteral("a"));
        watcher.restart(caminho);
        EXPECT_EQ(watcher.lastResult(), QStringLiteral("Pasta não encontrada"))
            << caminho.toStdString();
        EXPECT_EQ(watcher.watchedPath(), caminho);
    }
    if (geteuid() != 0) {
        QFile::setPermissions(pasta, QFileDevice::Permissions());
        watcher.restart(pasta);
        EXPECT_EQ(watcher.lastResult(), QStringLiteral("Sem acesso à pasta"));
        QFile::setPermissions(
            pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}
