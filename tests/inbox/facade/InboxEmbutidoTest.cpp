#include "inbox/facade/InboxEmbutido.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include "base/core/PonteDoInbox.h"
#include "inbox/capture/CapturaDeTeste.h"
#include "inbox/folder/FolderWatcher.h"
#include "support/EsperasDoTeste.h"
#include "support/TestHome.h"

class InboxEmbutidoTest : public HomeTest
{
};

TEST_F(InboxEmbutidoTest, HooksNeverAssignedKeepTheirDefaults)
{
    EXPECT_FALSE(InboxEmbutido::usaTranscricaoLocal());
    bool respondeu = false;
    std::optional<QString> texto = QStringLiteral("antes");
    InboxEmbutido::transcreverNoMac(QUrl::fromLocalFile(home.file(QStringLiteral("a.m4a"))),
                                    [&](std::optional<QString> t) {
                                        respondeu = true;
                                        texto = std::move(t);
                                    });
    EXPECT_TRUE(respondeu);
    EXPECT_FALSE(texto.has_value());
    EXPECT_FALSE(InboxEmbutido::registrar);
    EXPECT_FALSE(InboxEmbutido::aoAbrirAjustes);
    EXPECT_FALSE(InboxEmbutido::aoAnotarImagem);
    EXPECT_FALSE(InboxEmbutido::aoMudarAjustes);
    EXPECT_EQ(EnderecoLocal::porta, 8765);
    EXPECT_EQ(InboxEmbutido::esquemaDoCompartilhamento, QStringLiteral("tvxinboxmac"));
}

TEST_F(InboxEmbutidoTest, TheCaptureKeyTextIsTheOneTheApplicationSees)
{
    EXPECT_EQ(InboxEmbutido::atalhoDaCaptura(), QString());
    PonteDoInbox::setAtalhoDaCaptura(QStringLiteral("⌥Space"));
    EXPECT_EQ(InboxEmbutido::atalhoDaCaptura(), QStringLiteral("⌥Space"));
    InboxEmbutido::setAtalhoDaCaptura(QString());
    EXPECT_EQ(PonteDoInbox::atalhoDaCaptura(), QString());
}

namespace {

QString containerDoTeste(const TestHome &home)
{
    return home.file(QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox"));
}

} // namespace

class FachadaDoInboxTest : public CapturaTest
{
protected:
    FachadaDoInboxTest()
    {
        TecladoDoInbox::definirInstalacao([this] { ++teclados; });
        FolderWatcher::shared().stop();
        FolderWatcher::shared().definirEnvioParaTeste(
            [](const QString &) { return QtFuture::makeReadyFuture(false); });
        // Every file the test writes is settled.
        FolderWatcher::shared().definirRelogioParaTeste(
            [] { return QDateTime::currentDateTimeUtc().addSecs(60); });
    }
    ~FachadaDoInboxTest() override
    {
        FolderWatcher::shared().stop();
        FolderWatcher::shared().definirEnvioParaTeste({});
        FolderWatcher::shared().definirRelogioParaTeste({});
    }

    // Writes the manifest as the hand-over would and lets the facade take it.
    void compartilhar(const QByteArray &manifesto)
    {
        QDir().mkpath(containerDoTeste(home) + QStringLiteral("/share-staging"));
        home.write(QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox/"
                                  "share-manifest.json"),
                   manifesto);
        InboxEmbutido::consumirCompartilhamento();
    }

    QString preparado(const QString &nome)
    {
        const QString caminho = containerDoTeste(home) + QStringLiteral("/share-staging/") + nome;
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return caminho;
    }

    int teclados = 0;
};

TEST_F(FachadaDoInboxTest, StartingTwiceInstallsOneMonitorAndRestoresTheDraftOnce)
{
    PreferenciasDoInbox store = PreferenciasDoInbox::padrao();
    store.definir(QStringLiteral("draft.active"), true);
    store.definir(QStringLiteral("draft.title"), QStringLiteral("guardado"));
    AppSettings::shared().setToken(QString());
    InboxEmbutido::iniciar(9001);
    EXPECT_EQ(EnderecoLocal::porta, 9001);
    EXPECT_EQ(estado().title, QStringLiteral("guardado"));
    estado().title = QStringLiteral("mudado");
    InboxEmbutido::iniciar(9002);
    EXPECT_EQ(EnderecoLocal::porta, 9002);
    EXPECT_EQ(teclados, 1);
    EXPECT_EQ(estado().title, QStringLiteral("mudado"));

    // Without a token: not configured, no folder, no watching; the application's code sees it.
    EXPECT_FALSE(InboxEmbutido::configurado());
    EXPECT_FALSE(PonteDoInbox::configurado());
    EXPECT_EQ(InboxEmbutido::pastaMonitorada(), QString());
    EXPECT_FALSE(FolderWatcher::shared().watching());

    // A token set and applied starts the watcher on the folder; clearing it stops it.
    const QString pasta = home.file(QStringLiteral("Inbox"));
    QDir().mkpath(pasta);
    home.write(QStringLiteral("Inbox/a.pdf"), "x");
    AppSettings::shared().setFolderPath(pasta);
    AppSettings::shared().setToken(QStringLiteral("tk"));
    int mudancas = 0;
    InboxEmbutido::aoMudarAjustes = [&mudancas] { ++mudancas; };
    InboxEmbutido::reaplicarAjustes();
    EXPECT_TRUE(FolderWatcher::shared().watching());
    EXPECT_EQ(PonteDoInbox::pastaMonitorada(), pasta);
    EXPECT_EQ(mudancas, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return FolderWatcher::shared().lastResult() == QStringLiteral("Falha: a.pdf"); },
        kPrazoDeTesteMs));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return !FolderWatcher::shared().scanning(); }, kPrazoDeTesteMs));
    // The upload failed, so the file waits.
    EXPECT_EQ(InboxEmbutido::situacaoDaPasta(), QStringLiteral("1 na pasta aguardando envio"));
    EXPECT_EQ(PonteDoInbox::situacaoDaPasta(), QStringLiteral("1 na pasta aguardando envio"));

    AppSettings::shared().setToken(QString());
    InboxEmbutido::aoMudarAjustes = nullptr;
    InboxEmbutido::reaplicarAjustes();
    EXPECT_FALSE(FolderWatcher::shared().watching());

    // The settings window's "Aplicar" reaches the same through the bridge.
    AppSettings::shared().setToken(QStringLiteral("tk"));
    InboxEmbutido::aoMudarAjustes = [&mudancas] { ++mudancas; };
    EXPECT_TRUE(PonteDoInbox::reaplicarAjustes());
    EXPECT_TRUE(FolderWatcher::shared().watching());
    AppSettings::shared().setToken(QString());
    EXPECT_TRUE(PonteDoInbox::reaplicarAjustes());
    EXPECT_FALSE(FolderWatcher::shared().watching());
    EXPECT_EQ(mudancas, 3);
    InboxEmbutido::aoMudarAjustes = nullptr;
}

TEST_F(FachadaDoInboxTest, TheCaptureKeyTogglesThePanelAndQuitKeepsOnlyAForm)
{
    InboxEmbutido::alternarCaptura();
    EXPECT_EQ(painel.mostrado, 1);
    estado().choose(CaptureMode::task);
    estado().title = QStringLiteral("meio escrito");
    InboxEmbutido::alternarCaptura();
    EXPECT_EQ(painel.ocultacoes, QList<bool>{false});
    EXPECT_EQ(estado().title, QStringLiteral("meio escrito"));
    EXPECT_EQ(PreferenciasDoInbox::padrao().texto(QStringLiteral("draft.title")),
              QStringLiteral("meio escrito"));

    InboxEmbutido::abrirInbox();
    EXPECT_EQ(janela.mostrada, 1);

    estado().title = QStringLiteral("na saída");
    InboxEmbutido::aoEncerrar();
    EXPECT_EQ(PreferenciasDoInbox::padrao().texto(QStringLiteral("draft.title")),
              QStringLiteral("na saída"));
    estado().reset();
    estado().title = QStringLiteral("na lista");
    InboxEmbutido::aoEncerrar();
    EXPECT_FALSE(PreferenciasDoInbox::padrao().contem(QStringLiteral("draft.title")));
}

TEST_F(FachadaDoInboxTest, ASharedManifestOpensTheFormItNamesAndIsTakenOnce)
{
    QList<CaptureField> focos;
    QObject contexto;
    QObject::connect(&NotificacoesDaCaptura::shared(),
                     &NotificacoesDaCaptura::captureFocusSet,
                     &contexto,
                     [&focos](CaptureField f) { focos << f; });

    const QString a = preparado(QStringLiteral("a.pdf"));
    const QString b = preparado(QStringLiteral("sub/b.pdf"));
    // What lies outside the staging folder, also through a link inside it, is not attached.
    home.write(QStringLiteral("fora.pdf"), "x");
    const QString link = containerDoTeste(home) + QStringLiteral("/share-staging/link.pdf");
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("fora.pdf")), link));
    const QJsonObject dois{
        {"files",
         QJsonArray{a,
                    b,
                    a,
                    home.file(QStringLiteral("fora.pdf")),
                    link,
                    containerDoTeste(home) + QStringLiteral("/share-staging/../x")}},
        {"text", "t"},
        {"at", 1.5}};
    compartilhar(QJsonDocument(dois).toJson());
    EXPECT_EQ(estado().mode, CaptureMode::attachment);
    ASSERT_EQ(estado().attachments.size(), 2);
    EXPECT_EQ(estado().attachments[0].url, QUrl::fromLocalFile(a));
    EXPECT_EQ(estado().attachments[1].url, QUrl::fromLocalFile(b));
    EXPECT_EQ(estado().link, QStringLiteral("t"));
    // What is not taken is named.
    EXPECT_EQ(estado().status,
              QStringLiteral("Não anexado: ") + home.file(QStringLiteral("fora.pdf"))
                  + QStringLiteral(" (fora da pasta do compartilhamento); link.pdf (fora da pasta "
                                   "do compartilhamento); ")
                  + containerDoTeste(home)
                  + QStringLiteral("/share-staging/../x (sumiu antes de ser anexado)"));
    EXPECT_EQ(painel.mostrado, 1);
    EXPECT_TRUE(focos.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !focos.isEmpty(); }, kPrazoDeTesteMs));
    EXPECT_EQ(focos, QList<CaptureField>{CaptureField::attachName});
    EXPECT_FALSE(QFile::exists(containerDoTeste(home) + QStringLiteral("/share-manifest.json")));

    // The URL again without a new manifest does nothing.
    InboxEmbutido::consumirCompartilhamento();
    EXPECT_EQ(painel.mostrado, 1);

    // Only a text: the inbox form with it as title, the focus on the notes.
    struct Caso
    {
        const char *manifesto;
        QString titulo;
    };
    const Caso casos[] = {
        {R"({"text": "só texto"})", QStringLiteral("só texto")},
        {R"({"files": []})", QString()},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.manifesto);
        estado().reset();
        estado().title = QStringLiteral("antes");
        focos.clear();
        compartilhar(k.manifesto);
        EXPECT_EQ(estado().mode, CaptureMode::inbox);
        EXPECT_EQ(estado().phase, CapturePhase::form);
        EXPECT_EQ(estado().title, k.titulo);
        EXPECT_TRUE(estado().attachments.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !focos.isEmpty(); }, kPrazoDeTesteMs));
        EXPECT_EQ(focos, QList<CaptureField>{CaptureField::notes});
    }

    // A list with entries that are no text: the texts are taken and the others named.
    estado().reset();
    compartilhar(R"({"files": [true, "/x.pdf", {"a": 1}], "text": "t2"})");
    EXPECT_EQ(estado().mode, CaptureMode::attachment);
    EXPECT_TRUE(estado().attachments.isEmpty());
    EXPECT_EQ(estado().link, QStringLiteral("t2"));
    EXPECT_EQ(estado().status,
              QStringLiteral("Não anexado: true (não é um caminho); {\"a\":1} (não é um caminho); "
                             "/x.pdf (sumiu antes de ser anexado)"));

    // Not an object: the form opens with the file and why, the log says so, the file stays.
    std::vector<QString> registrado;
    InboxEmbutido::registrar = [&registrado](const QString &texto) { registrado.push_back(texto); };
    const auto semRegistro = qScopeGuard([] { InboxEmbutido::registrar = nullptr; });
    const QString manifesto = containerDoTeste(home) + QStringLiteral("/share-manifest.json");
    for (const QByteArray &ruim : {QByteArray("[1, 2]"), QByteArray("{não é json")}) {
        SCOPED_TRACE(ruim.constData());
        estado().reset();
        registrado.clear();
        const int mostrado = painel.mostrado;
        compartilhar(ruim);
        EXPECT_EQ(painel.mostrado, mostrado + 1);
        const QString aviso = estado().status.value_or(QString());
        EXPECT_TRUE(aviso.startsWith(manifesto + QStringLiteral(" está ilegível (")))
            << aviso.toStdString();
        ASSERT_EQ(registrado.size(), 1u);
        EXPECT_EQ(registrado[0], QStringLiteral("compartilhamento: ") + aviso);
        EXPECT_EQ(home.read(QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox/"
                                           "share-manifest.json")),
                  ruim);
    }
}

TEST_F(FachadaDoInboxTest, ASharedFolderArrivesAsItsFilesAndWhatCannotBeTakenIsNamed)
{
    const QString b = preparado(QStringLiteral("pasta/b.txt"));
    const QString a = preparado(QStringLiteral("pasta/sub/a.txt"));
    const QString cano = containerDoTeste(home) + QStringLiteral("/share-staging/pasta/cano");
    ASSERT_EQ(::mkfifo(QFile::encodeName(cano).constData(), 0600), 0);
    home.write(QStringLiteral("fora.txt"), "x");
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("fora.txt")),
                            containerDoTeste(home) + QStringLiteral("/share-staging/pasta/fora")));
    QDir().mkpath(containerDoTeste(home) + QStringLiteral("/share-staging/vazia"));
    const QString pasta = containerDoTeste(home) + QStringLiteral("/share-staging/pasta");
    const QString vazia = containerDoTeste(home) + QStringLiteral("/share-staging/vazia");
    compartilhar(QJsonDocument(QJsonObject{{"files", QJsonArray{pasta, vazia}},
                                           {"text", ""},
                                           {"failed", QJsonArray{"/de/la/perdido.txt"}}})
                     .toJson());
    EXPECT_EQ(estado().mode, CaptureMode::attachment);
    ASSERT_EQ(estado().attachments.size(), 2);
    EXPECT_EQ(estado().attachments[0].url, QUrl::fromLocalFile(b));
    EXPECT_EQ(estado().attachments[1].url, QUrl::fromLocalFile(a));
    EXPECT_EQ(estado().status,
              QStringLiteral("Não anexado: /de/la/perdido.txt (o compartilhamento não conseguiu "
                             "copiar); pasta/cano (não é um arquivo comum); pasta/fora (fora da "
                             "pasta do compartilhamento); vazia (pasta vazia)"));
    EXPECT_EQ(painel.mostrado, 1);
    EXPECT_FALSE(QFile::exists(containerDoTeste(home) + QStringLiteral("/share-manifest.json")));

    // A folder of many files gives the first ones and counts the rest.
    estado().reset();
    for (int i = 0; i < 203; ++i)
        preparado(QStringLiteral("muitos/%1.txt").arg(QString::number(1000 + i)));
    compartilhar(
        QJsonDocument(
            QJsonObject{{"files", QJsonArray{containerDoTeste(home) + "/share-staging/muitos"}}})
            .toJson());
    ASSERT_EQ(estado().attachments.size(), 200);
    EXPECT_TRUE(estado().attachments.last().url.toLocalFile().endsWith(u"/muitos/1199.txt"));
    EXPECT_EQ(estado().status,
              QStringLiteral("Não anexado: muitos: mais 3 arquivos além dos 200 primeiros"));

    // Nothing staged at all, only what failed: the text's form, with the notice.
    estado().reset();
    compartilhar(R"({"files": [], "text": "oi", "failed": ["/x/y.pdf"]})");
    EXPECT_EQ(estado().mode, CaptureMode::inbox);
    EXPECT_EQ(estado().title, QStringLiteral("oi"));
    EXPECT_EQ(estado().status,
              QStringLiteral("Não anexado: /x/y.pdf (o compartilhamento não conseguiu copiar)"));
}

// An attachment taken off the capture takes its staged copy with it; the share's folder goes
// with its last one, and a file attached from elsewhere stays where it is.
TEST_F(FachadaDoInboxTest, RemovingAnAttachmentDeletesItsStagedCopy)
{
    const QString a = preparado(QStringLiteral("s1/a.pdf"));
    const QString b = preparado(QStringLiteral("s1/sub/b.pdf"));
    const QString s1 = containerDoTeste(home) + QStringLiteral("/share-staging/s1");
    compartilhar(QJsonDocument(QJsonObject{{"files", QJsonArray{s1}}}).toJson());
    ASSERT_EQ(estado().attachments.size(), 2);
    home.write(QStringLiteral("meu.pdf"), "meu");
    estado().addAttachment(QUrl::fromLocalFile(home.file(QStringLiteral("meu.pdf"))));
    ASSERT_EQ(estado().attachments.size(), 3);

    const auto idDe = [](const QString &caminho) {
        for (const CaptureAttachment &x : std::as_const(estado().attachments))
            if (x.url.toLocalFile() == caminho)
                return x.id;
        return QUuid();
    };
    estado().removerAnexo(idDe(b));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_TRUE(QFile::exists(a));
    estado().removerAnexo(idDe(home.file(QStringLiteral("meu.pdf"))));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("meu.pdf"))));
    estado().removerAnexo(idDe(a));
    EXPECT_FALSE(QFileInfo::exists(s1));
    EXPECT_TRUE(estado().attachments.isEmpty());
}

TEST_F(FachadaDoInboxTest, TheDiagnosisNamesTheTokensTheFolderAndTheGroup)
{
    AppSettings::shared().setToken(QString());
    AppSettings::shared().setFolderPath(home.file(QStringLiteral("Inbox")));
    EXPECT_EQ(
        InboxEmbutido::diagnostico(),
        QStringLiteral("token: faltando · tarefas: faltando · pasta: não achada · grupo: ok"));
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(containerDoTeste(home)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    AppSettings::shared().setToken(QStringLiteral("tk"));
    AppSettings::shared().setQuenvarToken(QStringLiteral("qt"));
    QDir().mkpath(home.file(QStringLiteral("Inbox")));
    EXPECT_EQ(InboxEmbutido::diagnostico(),
              QStringLiteral("token: ok · tarefas: ok · pasta: achada · grupo: ok"));

    home.write(QStringLiteral("dados-num-arquivo"), "x");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.file(QStringLiteral("dados-num-arquivo"))));
    EXPECT_TRUE(InboxEmbutido::diagnostico().endsWith(QStringLiteral(" · grupo: sem acesso")));
}
