#include "base/sync/ReferenciasLocais.h"

#include <thread>

#include <QFile>
#include <QTimeZone>

#include "CasaDaSincronia.h"
#include "platform/UserDefaults.h"

namespace {

class ReferenciasLocaisTest : public CasaDaSincronia
{
protected:
    void SetUp() override
    {
        CasaDaSincronia::SetUp();
        ReferenciasLocais::redefinirParaTeste();
        ReferenciasLocais::aoMudar = [this] { ++mudancas; };
    }
    void TearDown() override
    {
        ReferenciasLocais::aoMudar = {};
        ReferenciasLocais::redefinirParaTeste();
        CasaDaSincronia::TearDown();
    }

    // Two registered projects, "Alfa" (prj-a) and "Beta" (prj-b), in proj/alfa and proj/beta.
    void doisProjetos() const
    {
        registrar(
            {projeto(QStringLiteral("prj-a"), QStringLiteral("Alfa"), QStringLiteral("proj/alfa")),
             projeto(
                 QStringLiteral("prj-b"), QStringLiteral("Beta"), QStringLiteral("proj/beta"))});
    }
    void
    referencia(const QString &projeto, const QString &caminho, const QByteArray &texto = "x") const
    {
        home.write(QStringLiteral("proj/") + projeto + QStringLiteral("/reference/") + caminho,
                   texto);
    }
    // The scan's entities by "nome".
    static QMap<QString, QJsonObject> porNome(const ReferenciasLocais::Varredura &v)
    {
        QMap<QString, QJsonObject> nomes;
        for (const QJsonObject &e : v.entidades)
            nomes.insert(e.value(u"nome").toString(), e);
        return nomes;
    }

    int mudancas = 0;
};

TEST_F(ReferenciasLocaisTest, FilesAndItemLinesBecomeEntitiesAndEntries)
{
    doisProjetos();
    referencia(
        QStringLiteral("alfa"),
        QStringLiteral("links.md"),
        "# Links\n- https://exemplo.com/pagina\nlinha comum\n  * \t \n* [Doc](https://d.org)  \n");
    referencia(QStringLiteral("alfa"), QStringLiteral("contatos.md"), "- Ana 11 9999\n");
    referencia(QStringLiteral("alfa"), QStringLiteral("docs/Plano.MD"));
    referencia(QStringLiteral("alfa"), QStringLiteral("planta.pdf"));
    referencia(QStringLiteral("beta"), QStringLiteral("planta.pdf"));

    const ReferenciasLocais::Varredura v = ReferenciasLocais::ler();
    const QMap<QString, QJsonObject> nomes = porNome(v);
    EXPECT_EQ(nomes.keys(),
              (QStringList{QStringLiteral("Ana 11 9999"),
                           QStringLiteral("Plano.MD"),
                           QStringLiteral("[Doc](https://d.org)"),
                           QStringLiteral("https://exemplo.com/pagina"),
                           QStringLiteral("planta.pdf")}));
    const QJsonObject link = nomes.value(QStringLiteral("https://exemplo.com/pagina"));
    EXPECT_EQ(link.value(u"tipo").toString(), QStringLiteral("link"));
    EXPECT_EQ(link.value(u"caminho").toString(), QStringLiteral("reference/links.md"));
    EXPECT_EQ(link.value(u"projeto").toString(), QStringLiteral("prj-a"));
    EXPECT_EQ(nomes.value(QStringLiteral("Ana 11 9999")).value(u"tipo").toString(),
              QStringLiteral("contato"));
    EXPECT_EQ(nomes.value(QStringLiteral("Plano.MD")).value(u"tipo").toString(),
              QStringLiteral("nota"));
    EXPECT_EQ(nomes.value(QStringLiteral("Plano.MD")).value(u"caminho").toString(),
              QStringLiteral("reference/docs/Plano.MD"));

    // The key text of a line, and one entity per project for the same file name.
    EXPECT_TRUE(v.entidades.contains(ReferenciasLocais::id(
        QStringLiteral("prj-a|reference/links.md#https://exemplo.com/pagina"))));
    EXPECT_TRUE(
        v.entidades.contains(ReferenciasLocais::id(QStringLiteral("prj-a|reference/planta.pdf"))));
    EXPECT_TRUE(
        v.entidades.contains(ReferenciasLocais::id(QStringLiteral("prj-b|reference/planta.pdf"))));
    EXPECT_EQ(v.entidades.size(), 6);

    const QString modificado = link.value(u"modificadoEm").toString();
    EXPECT_TRUE(QDateTime::fromString(modificado, Qt::ISODate).isValid())
        << modificado.toStdString();
    EXPECT_TRUE(modificado.endsWith(u'Z'));
    EXPECT_FALSE(modificado.contains(u'.'));

    ASSERT_EQ(v.entradas.size(), 6);
    for (const ReferenciasLocais::Entrada &e : v.entradas) {
        if (e.nome != u"https://exemplo.com/pagina")
            continue;
        EXPECT_EQ(e.projeto, QStringLiteral("Alfa"));
        EXPECT_EQ(e.tipo, QStringLiteral("link"));
        EXPECT_EQ(e.url,
                  QUrl::fromLocalFile(home.file(QStringLiteral("proj/alfa/reference/links.md"))));
        EXPECT_FALSE(e.texto);
    }
}

TEST_F(ReferenciasLocaisTest, PasswordsStayOutUntilEncryptedSyncIsOn)
{
    doisProjetos();
    referencia(QStringLiteral("alfa"), QStringLiteral("senhas.md"));
    referencia(QStringLiteral("alfa"), QStringLiteral("Cofre/SÉNHA do banco.txt"));
    referencia(QStringLiteral("alfa"),
               QStringLiteral("links.md"),
               "- wifi password 1234\n- https://a.b\n");

    EXPECT_EQ(porNome(ReferenciasLocais::ler()).keys(), QStringList{QStringLiteral("https://a.b")});

    UserDefaults::setValue(QStringLiteral("sincronizarCifrado"), true);
    EXPECT_EQ(porNome(ReferenciasLocais::ler()).keys(),
              (QStringList{QStringLiteral("SÉNHA do banco.txt"),
                           QStringLiteral("https://a.b"),
                           QStringLiteral("senhas.md"),
                           QStringLiteral("wifi password 1234")}));
}

TEST_F(ReferenciasLocaisTest, ALongLineIsCutTo300CharactersInItsNameAndItsId)
{
    doisProjetos();
    const QString longa = QString(400, u'a');
    referencia(QStringLiteral("alfa"), QStringLiteral("links.md"), "- " + longa.toUtf8() + "\n");
    const ReferenciasLocais::Varredura v = ReferenciasLocais::ler();
    const QString cortada = QString(300, u'a');
    ASSERT_EQ(v.entidades.size(), 1);
    EXPECT_EQ(v.entidades.first().value(u"nome").toString(), cortada);
    EXPECT_EQ(v.entidades.firstKey(),
              ReferenciasLocais::id(QStringLiteral("prj-a|reference/links.md#") + cortada));
}

TEST_F(ReferenciasLocaisTest, GeneratedHiddenAndLinkedFoldersAreNotEntered)
{
    doisProjetos();
    referencia(QStringLiteral("alfa"), QStringLiteral("build/saida.o"));
    referencia(QStringLiteral("alfa"), QStringLiteral("node_modules/x.js"));
    referencia(QStringLiteral("alfa"), QStringLiteral(".git/HEAD"));
    referencia(QStringLiteral("alfa"), QStringLiteral(".oculto.md"));
    referencia(QStringLiteral("alfa"), QStringLiteral("docs/build.txt"));
    home.write(QStringLiteral("fora/segredo.txt"), "x");
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("fora")),
                            home.file(QStringLiteral("proj/alfa/reference/atalho"))));
    // A project entry without an id contributes nothing.
    registrar(
        {projeto(QStringLiteral("prj-a"), QStringLiteral("Alfa"), QStringLiteral("proj/alfa")),
         projeto(QString(), QStringLiteral("Sem id"), QStringLiteral("proj/semid"))});
    home.write(QStringLiteral("proj/semid/reference/nota.md"), "x");

    EXPECT_EQ(porNome(ReferenciasLocais::ler()).keys(), QStringList{QStringLiteral("build.txt")});
}

TEST_F(ReferenciasLocaisTest, OnlyAChangedScanPublishesLogsAndCallsTheHookOnTheMainThread)
{
    doisProjetos();
    // The first scan with nothing in it publishes silently.
    ReferenciasLocais::varrer();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ReferenciasLocais::leituraAtual());
    EXPECT_TRUE(ReferenciasLocais::leituraAtual()->entidades.isEmpty());
    EXPECT_EQ(mudancas, 0);
    EXPECT_FALSE(log().contains(QStringLiteral("referências:")));

    referencia(QStringLiteral("alfa"), QStringLiteral("nota.md"));
    std::thread([] { ReferenciasLocais::varrer(); }).join();
    EXPECT_EQ(mudancas, 0) << "the hook runs on the main thread, not the scan's";
    ASSERT_TRUE(esperar([this] { return mudancas == 1; }));
    EXPECT_EQ(vezesNoLog(QStringLiteral("referências: 1 no índice")), 1);
    const QDateTime publicadaEm = ReferenciasLocais::leituraAtual()->mudouEm;
    ASSERT_EQ(ReferenciasLocais::entradasAtuais().size(), 1);

    // Nothing changed: nothing is published, logged or called.
    ReferenciasLocais::varrer();
    QCoreApplication::processEvents();
    EXPECT_EQ(mudancas, 1);
    EXPECT_EQ(vezesNoLog(QStringLiteral("referências:")), 1);
    EXPECT_EQ(ReferenciasLocais::leituraAtual()->mudouEm, publicadaEm);

    // A new modification time is a change.
    QFile nota(home.file(QStringLiteral("proj/alfa/reference/nota.md")));
    ASSERT_TRUE(nota.open(QIODevice::ReadWrite));
    ASSERT_TRUE(nota.setFileTime(QDateTime(QDate(2020, 5, 1), QTime(8, 0), QTimeZone::utc()),
                                 QFileDevice::FileModificationTime));
    nota.close();
    ReferenciasLocais::varrer();
    ASSERT_TRUE(esperar([this] { return mudancas == 2; }));
    EXPECT_EQ(
        ReferenciasLocais::leituraAtual()->entidades.first().value(u"modificadoEm").toString(),
        QStringLiteral("2020-05-01T08:00:00Z"));
    EXPECT_EQ(vezesNoLog(QStringLiteral("referências: 1 no índice")), 2);
}

} // namespace

TEST_F(ReferenciasLocaisTest, AnItemFileThatDoesNotReadKeepsItsItemsForTheSyncAndIsLoggedOnce)
{
    doisProjetos();
    referencia(
        QStringLiteral("alfa"), QStringLiteral("links.md"), "- https://a.org\n- https://b.org\n");
    referencia(QStringLiteral("alfa"), QStringLiteral("contatos.md"), "- Ana\n- Bia\n");
    ReferenciasLocais::varrer();
    ASSERT_TRUE(ReferenciasLocais::leituraAtual());
    const QMap<QString, QJsonObject> base = ReferenciasLocais::leituraAtual()->entidades;
    ASSERT_EQ(base.size(), 4);
    const auto idDe
        = [](const char *chave) { return ReferenciasLocais::id(QString::fromUtf8(chave)); };

    // links.md stops decoding; a line goes from the readable contacts file.
    referencia(QStringLiteral("alfa"), QStringLiteral("links.md"), "- https://a.org\n- \xff\xfe\n");
    referencia(QStringLiteral("alfa"), QStringLiteral("contatos.md"), "- Ana\n");
    ReferenciasLocais::varrer();
    const std::optional<ReferenciasLocais::Leitura> leitura = ReferenciasLocais::leituraAtual();
    ASSERT_TRUE(leitura);
    EXPECT_EQ(leitura->ilegiveis, QSet<QString>{QStringLiteral("prj-a|reference/links.md")});
    EXPECT_FALSE(leitura->entidades.contains(idDe("prj-a|reference/links.md#https://a.org")));

    const QMap<QString, QJsonObject> local = ReferenciasLocais::comOsIlegiveis(base, *leitura);
    EXPECT_TRUE(local.contains(idDe("prj-a|reference/links.md#https://a.org")));
    EXPECT_TRUE(local.contains(idDe("prj-a|reference/links.md#https://b.org")));
    EXPECT_TRUE(local.contains(idDe("prj-a|reference/contatos.md#Ana")));
    EXPECT_FALSE(local.contains(idDe("prj-a|reference/contatos.md#Bia")));
    EXPECT_EQ(local.size(), 3);
    EXPECT_EQ(vezesNoLog(QStringLiteral("referências: não consegui ler ")), 1);

    // Scanned again while it still does not read: said once; mended: its items are its own again.
    ReferenciasLocais::varrer();
    EXPECT_EQ(vezesNoLog(QStringLiteral("referências: não consegui ler ")), 1);
    referencia(QStringLiteral("alfa"), QStringLiteral("links.md"), "- https://a.org\n");
    ReferenciasLocais::varrer();
    const std::optional<ReferenciasLocais::Leitura> mendada = ReferenciasLocais::leituraAtual();
    ASSERT_TRUE(mendada);
    EXPECT_TRUE(mendada->ilegiveis.isEmpty());
    EXPECT_FALSE(ReferenciasLocais::comOsIlegiveis(base, *mendada)
                     .contains(idDe("prj-a|reference/links.md#https://b.org")));
}
