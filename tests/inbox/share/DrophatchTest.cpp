#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include "inbox/capture/CapturaDeTeste.h"

// The hand-over program run as other programs run it, with the desktop's opener faked.
class DrophatchTest : public CapturaTest
{
protected:
    QString container() const
    {
        return home.file(QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox"));
    }
    QString preparacao(const QString &nome = {}) const
    {
        return container() + QStringLiteral("/share-staging")
               + (nome.isEmpty() ? QString() : u'/' + nome);
    }

    // The language drophatch's own lines are in.
    QString idioma = QStringLiteral("en");

    // Runs drophatch in `pasta` (the home when empty); its exit status.
    int rodar(const QStringList &argumentos,
              const QByteArray &entrada = {},
              const QString &pasta = {},
              const QString &dados = {})
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("LANGUAGE"), idioma);
        ambiente.insert(QStringLiteral("PATH"),
                        QStringLiteral(QUENVAR_TEST_FAKES "/xdg:")
                            + ambiente.value(QStringLiteral("PATH")));
        if (!dados.isEmpty())
            ambiente.insert(QStringLiteral("XDG_DATA_HOME"), dados);
        p.setProcessEnvironment(ambiente);
        p.setWorkingDirectory(pasta.isEmpty() ? home.path() : pasta);
        p.start(QStringLiteral(QUENVAR_DROPHATCH), argumentos);
        EXPECT_TRUE(p.waitForStarted());
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        saida = QString::fromUtf8(p.readAllStandardOutput());
        erro = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    // What the last run printed.
    QString saida;
    QString erro;

    QJsonObject manifesto() const
    {
        return QJsonDocument::fromJson(
                   home.read(QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox/"
                                            "share-manifest.json")))
            .object();
    }

    QStringList arquivos() const
    {
        QStringList l;
        for (const QJsonValue &v : manifesto()["files"].toArray())
            l << v.toString();
        return l;
    }

    // The folder of its own the last share staged its files in.
    QString daVez() const
    {
        const QStringList l = arquivos();
        return l.isEmpty() ? QString() : QFileInfo(l.first()).path();
    }

    QStringList pastasNaPreparacao() const
    {
        return QDir(preparacao()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    QStringList aberturas() const
    {
        return QString::fromUtf8(home.read(QStringLiteral(".xdg-open-chamadas")))
            .split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(DrophatchTest, AFileIsStagedUnderItsNameAndTheApplicationIsOpened)
{
    home.write(QStringLiteral("notes.txt"), "nota");
    const double antes = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    EXPECT_EQ(rodar({QStringLiteral("notes.txt")}), 0);
    const QJsonObject m = manifesto();
    EXPECT_EQ(m.size(), 4);
    EXPECT_EQ(m["failed"], QJsonArray());
    // Staged in a folder of the share's own inside the staging folder.
    const QString primeira = daVez();
    EXPECT_EQ(QFileInfo(primeira).path(), preparacao());
    EXPECT_EQ(arquivos(), QStringList{primeira + QStringLiteral("/notes.txt")});
    EXPECT_EQ(m["text"], "");
    EXPECT_GE(m["at"].toDouble(), antes - 1);
    QFile copia(primeira + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), "nota");
    EXPECT_EQ(aberturas(), QStringList{QStringLiteral("tvxinboxmac://share")});

    // The next share leaves the earlier one's files where they lie; texts alone stage nothing.
    EXPECT_EQ(rodar({QStringLiteral("https://a.b/c"), QStringLiteral("--text"),
                     QStringLiteral("um texto")}),
              0);
    EXPECT_TRUE(QFile::exists(primeira + QStringLiteral("/notes.txt")));
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(pastasNaPreparacao(), QStringList{QFileInfo(primeira).fileName()});
    const QString texto = manifesto()["text"].toString();
    EXPECT_TRUE(texto == QStringLiteral("https://a.b/c\num texto")
                || texto == QStringLiteral("um texto\nhttps://a.b/c"))
        << texto.toStdString();
    home.write(QStringLiteral("notes.txt"), "outra nota");
    EXPECT_EQ(rodar({QStringLiteral("notes.txt")}), 0);
    EXPECT_NE(daVez(), primeira);
    EXPECT_EQ(pastasNaPreparacao().size(), 2);
    EXPECT_TRUE(QFile::exists(primeira + QStringLiteral("/notes.txt")));
}

TEST_F(DrophatchTest, ClashingNamesAndImagesEachGetTheirOwnFile)
{
    for (const char *nome : {"x/b.pdf",
                             "y/b.pdf",
                             "README",
                             "x/README",
                             "photos.tar.bz2",
                             "x/photos.tar.bz2",
                             "notes.txt",
                             "x/notes.txt"})
        home.write(QString::fromUtf8(nome), nome);
    EXPECT_EQ(rodar({QStringLiteral("x/b.pdf"),
                     QStringLiteral("y/b.pdf"),
                     QStringLiteral("README"),
                     QUrl::fromLocalFile(home.file(QStringLiteral("x/README"))).toString(),
                     QStringLiteral("photos.tar.bz2"),
                     QStringLiteral("x/photos.tar.bz2"),
                     QStringLiteral("notes.txt"),
                     QStringLiteral("x/notes.txt")}),
              0);
    QStringList nomes;
    for (const QString &f : arquivos())
        nomes << QFileInfo(f).fileName();
    nomes.sort();
    EXPECT_EQ(nomes,
              (QStringList{"README",
                           "README-2",
                           "b-2.pdf",
                           "b.pdf",
                           "notes-2.txt",
                           "notes.txt",
                           "photos.tar-2.bz2",
                           "photos.tar.bz2"}));
    QStringList conteudos;
    for (const QString &f : arquivos()) {
        QFile lido(f);
        EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
        conteudos << QString::fromUtf8(lido.readAll());
    }
    conteudos.sort();
    EXPECT_EQ(conteudos,
              (QStringList{"README",
                           "notes.txt",
                           "photos.tar.bz2",
                           "x/README",
                           "x/b.pdf",
                           "x/notes.txt",
                           "x/photos.tar.bz2",
                           "y/b.pdf"}));

    // An image from standard input keeps its bytes; a folder is copied whole.
    const QByteArray bytes("\x89PNG\r\n\x1a\nnão é bem uma imagem", 30);
    home.write(QStringLiteral("pasta/sub/c.txt"), "c");
    EXPECT_EQ(rodar({QStringLiteral("--image"), QStringLiteral("pasta")}, bytes), 0);
    QStringList nomesDasImagens;
    for (const QString &f : arquivos())
        nomesDasImagens << QFileInfo(f).fileName();
    nomesDasImagens.sort();
    ASSERT_EQ(nomesDasImagens.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^imagem-\\d{13}\\.png$"))
                    .match(nomesDasImagens[0])
                    .hasMatch())
        << nomesDasImagens[0].toStdString();
    EXPECT_EQ(nomesDasImagens[1], QStringLiteral("pasta"));
    QFile imagem(daVez() + u'/' + nomesDasImagens[0]);
    ASSERT_TRUE(imagem.open(QIODevice::ReadOnly));
    EXPECT_EQ(imagem.readAll(), bytes);
    QFile copiado(daVez() + QStringLiteral("/pasta/sub/c.txt"));
    ASSERT_TRUE(copiado.open(QIODevice::ReadOnly));
    EXPECT_EQ(copiado.readAll(), "c");
}

TEST_F(DrophatchTest, NothingUsableStillOpensTheApplicationAndNoContainerFails)
{
    EXPECT_EQ(rodar({}), 0);
    EXPECT_EQ(manifesto()["files"].toArray(), QJsonArray());
    EXPECT_EQ(manifesto()["text"], "");
    EXPECT_EQ(aberturas().size(), 1);

    home.write(QStringLiteral("num-arquivo"), "x");
    QFile::remove(container() + QStringLiteral("/share-manifest.json"));
    EXPECT_EQ(rodar({QStringLiteral("--text=texto")},
                    {},
                    {},
                    home.file(QStringLiteral("num-arquivo"))),
              1);
    EXPECT_EQ(aberturas().size(), 1);
    EXPECT_FALSE(QFile::exists(container() + QStringLiteral("/share-manifest.json")));
}

TEST_F(DrophatchTest, TwoFilesAndATextReachTheCaptureStateThroughTheManifest)
{
    home.write(QStringLiteral("a.pdf"), "a");
    home.write(QStringLiteral("b.png"), "b");
    EXPECT_EQ(rodar({QStringLiteral("a.pdf"),
                     QStringLiteral("b.png"),
                     QStringLiteral("--text"),
                     QStringLiteral("veja")}),
              0);
    InboxEmbutido::consumirCompartilhamento();
    CaptureState &e = estado();
    EXPECT_EQ(e.mode, CaptureMode::attachment);
    ASSERT_EQ(e.attachments.size(), 2);
    QStringList anexos{QFileInfo(e.attachments[0].url.toLocalFile()).fileName(),
                       QFileInfo(e.attachments[1].url.toLocalFile()).fileName()};
    anexos.sort();
    EXPECT_EQ(anexos, (QStringList{"a.pdf", "b.png"}));
    EXPECT_TRUE(e.attachments[0].url.toLocalFile().startsWith(preparacao() + u'/'));
    EXPECT_EQ(e.link, QStringLiteral("veja"));
    EXPECT_EQ(painel.mostrado, 1);
}

TEST_F(DrophatchTest, ASharedFolderReachesTheCaptureAsItsFilesAndWhatFailedIsNamed)
{
    home.write(QStringLiteral("pasta/um.txt"), "1");
    home.write(QStringLiteral("pasta/sub/dois.txt"), "2");
    // A pipe is no file to copy: it is named, and the rest of the folder still goes.
    const QString cano = home.file(QStringLiteral("pasta/cano"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(cano).constData(), 0600), 0);
    EXPECT_EQ(rodar({QStringLiteral("pasta")}), 0);
    const QString pasta = daVez() + QStringLiteral("/pasta");
    EXPECT_EQ(arquivos(), QStringList{pasta});
    EXPECT_EQ(manifesto()["failed"], QJsonArray{cano});
    EXPECT_EQ(manifesto()["motivos"], (QJsonObject{{cano, "naoRegular"}}));

    InboxEmbutido::consumirCompartilhamento();
    CaptureState &e = estado();
    EXPECT_EQ(e.mode, CaptureMode::attachment);
    ASSERT_EQ(e.attachments.size(), 2);
    EXPECT_EQ(e.attachments[0].url, QUrl::fromLocalFile(pasta + QStringLiteral("/sub/dois.txt")));
    EXPECT_EQ(e.attachments[1].url, QUrl::fromLocalFile(pasta + QStringLiteral("/um.txt")));
    EXPECT_EQ(e.status,
              QStringLiteral("Não anexado: ") + cano + QStringLiteral(" (não é um arquivo comum)"));
}

// A folder that cannot be opened loses no file without a word: inside a shared folder it is
// named with why while the rest goes; shared itself it is named, not taken for an empty one.
// (Root opens any folder, so this needs another user.)
TEST_F(DrophatchTest, AnUnreadableFolderIsNamedNotLeftOutOrTakenForEmpty)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    home.write(QStringLiteral("pasta/um.txt"), "1");
    home.write(QStringLiteral("pasta/fechada/dois.txt"), "2");
    home.write(QStringLiteral("so/tres.txt"), "3");
    const QString fechada = home.file(QStringLiteral("pasta/fechada"));
    const QString so = home.file(QStringLiteral("so"));
    ASSERT_TRUE(QFile::setPermissions(fechada, QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(so, QFileDevice::Permissions()));
    const auto reabrir = qScopeGuard([&] {
        QFile::setPermissions(fechada, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(so, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    EXPECT_EQ(rodar({QStringLiteral("pasta"), QStringLiteral("so")}), 0);
    EXPECT_EQ(arquivos(), QStringList{daVez() + QStringLiteral("/pasta")});
    QJsonArray falhas = manifesto()["failed"].toArray();
    EXPECT_EQ(falhas.size(), 2);
    EXPECT_TRUE(falhas.contains(fechada));
    EXPECT_TRUE(falhas.contains(so));
    EXPECT_EQ(manifesto()["motivos"],
              (QJsonObject{{fechada, "pastaIlegivel"}, {so, "pastaIlegivel"}}));

    InboxEmbutido::consumirCompartilhamento();
    CaptureState &e = estado();
    EXPECT_TRUE(e.status.value_or(QString()).contains(fechada + QStringLiteral(" (pasta ilegível)")))
        << e.status.value_or(QString()).toStdString();
    EXPECT_TRUE(e.status.value_or(QString()).contains(so + QStringLiteral(" (pasta ilegível)")));
    EXPECT_EQ(painel.mostrado, 1);
    EXPECT_FALSE(QFile::exists(container() + QStringLiteral("/share-manifest.json")));
}

TEST_F(DrophatchTest, AShareIsRemovedOnlyOnceTakenAndNoCaptureOrDraftPointsIntoIt)
{
    home.write(QStringLiteral("a.pdf"), "a");
    home.write(QStringLiteral("b.pdf"), "b");
    home.write(QStringLiteral("c.pdf"), "c");
    // Taken, then kept as the draft while the panel is hidden.
    EXPECT_EQ(rodar({QStringLiteral("a.pdf")}), 0);
    const QString primeira = daVez();
    InboxEmbutido::consumirCompartilhamento();
    painel.hide(false);
    // Staged and not yet taken (its hand-over is still on its way).
    EXPECT_EQ(rodar({QStringLiteral("b.pdf")}), 0);
    const QString aCaminho = daVez();
    QFile::rename(container() + QStringLiteral("/share-manifest.json"),
                  home.file(QStringLiteral("manifesto-b.json")));

    // A third share taken: the draft's share and the untaken one keep their files.
    EXPECT_EQ(rodar({QStringLiteral("c.pdf")}), 0);
    const QString terceira = daVez();
    InboxEmbutido::consumirCompartilhamento();
    ASSERT_EQ(estado().attachments.size(), 2);
    EXPECT_TRUE(QFile::exists(primeira + QStringLiteral("/a.pdf")));
    EXPECT_TRUE(QFile::exists(aCaminho + QStringLiteral("/b.pdf")));
    EXPECT_TRUE(QFile::exists(terceira + QStringLiteral("/c.pdf")));

    // Submitted or discarded, nothing points there any more: the taken shares' copies go at
    // once, never the untaken one's.
    estado().reset();
    EXPECT_FALSE(QFileInfo::exists(primeira));
    EXPECT_FALSE(QFileInfo::exists(terceira));
    EXPECT_TRUE(QFile::exists(aCaminho + QStringLiteral("/b.pdf")));
    // Marks planted for the staging folder itself and the container remove nothing.
    home.write(QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox/share-staging/"
                              "..tomado"),
               "");
    home.write(QStringLiteral(".local/share/Q4M9X2R7K1.br.com.halvorn.tvxinbox/share-staging/"
                              "...tomado"),
               "");
    QFile::rename(home.file(QStringLiteral("manifesto-b.json")),
                  container() + QStringLiteral("/share-manifest.json"));
    InboxEmbutido::consumirCompartilhamento();
    EXPECT_FALSE(QFileInfo::exists(primeira));
    EXPECT_FALSE(QFileInfo::exists(terceira));
    EXPECT_TRUE(QFile::exists(aCaminho + QStringLiteral("/b.pdf")));
    EXPECT_EQ(estado().attachments.size(), 1);
    EXPECT_EQ(QDir(preparacao()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("...tomado"),
                           QStringLiteral("..tomado"),
                           QFileInfo(aCaminho).fileName(),
                           QFileInfo(aCaminho).fileName() + QStringLiteral(".tomado")}));
}

TEST_F(DrophatchTest, HelpVersionAndFaultyLinesShareNothingAndTextOnlyWhenAsked)
{
    const auto nadaCompartilhado = [this] {
        EXPECT_FALSE(QFile::exists(container() + QStringLiteral("/share-manifest.json")));
        EXPECT_TRUE(aberturas().isEmpty());
    };
    struct Caso
    {
        QStringList argumentos;
        int status;
        const char *saida; // the start of standard output; "" for none
        const char *erro;  // the start of standard error; "" for none
    };
    const auto comeca = [](const QString &texto, const char *inicio) {
        return *inicio ? texto.startsWith(QString::fromUtf8(inicio)) : texto.isEmpty();
    };
    const QList<Caso> casos{
        {{QStringLiteral("--help")}, 0, "Usage: drophatch [OPTION]...", ""},
        {{QStringLiteral("a"), QStringLiteral("-h")}, 0, "Usage: drophatch", ""},
        {{QStringLiteral("--version")}, 0, "drophatch (Tarvix) ", ""},
        {{QStringLiteral("-v"), QStringLiteral("--help")}, 0, "Usage: drophatch", ""},
        {{QStringLiteral("-v"), QStringLiteral("--bogus")}, 2, "", "drophatch: unknown option"},
        {{QStringLiteral("--bogus=1"), QStringLiteral("--help")},
         2,
         "",
         "drophatch: unknown option: --bogus\nTo see the options: drophatch --help\n"},
        {{QStringLiteral("-x")}, 2, "", "drophatch: unknown option: -x\n"},
        {{QStringLiteral("--text")}, 2, "", "drophatch: --text needs a text\n"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        EXPECT_EQ(rodar(caso.argumentos), caso.status);
        EXPECT_TRUE(comeca(saida, caso.saida)) << saida.toStdString();
        EXPECT_TRUE(comeca(erro, caso.erro)) << erro.toStdString();
        nadaCompartilhado();
    }
    idioma = QStringLiteral("pt_BR");
    EXPECT_EQ(rodar({QStringLiteral("--ajuda")}), 2);
    EXPECT_EQ(erro,
              QStringLiteral("drophatch: opção desconhecida: --ajuda\n"
                             "Para ver as opções: drophatch --help\n"));
    EXPECT_EQ(rodar({QStringLiteral("--help")}), 0);
    EXPECT_TRUE(saida.startsWith(QStringLiteral("Uso: drophatch [OPÇÃO]..."))) << saida.toStdString();
    nadaCompartilhado();

    // A word is a file, there or not; after "--" even one that starts with a dash. Text goes
    // only through --text.
    home.write(QStringLiteral("-x.txt"), "x");
    EXPECT_EQ(rodar({QStringLiteral("palavra"),
                     QStringLiteral("--text=um texto"),
                     QStringLiteral("--"),
                     QStringLiteral("-x.txt"),
                     QStringLiteral("--text")}),
              0);
    EXPECT_EQ(manifesto()["text"], "um texto");
    QStringList nomes;
    for (const QString &f : arquivos())
        nomes << QFileInfo(f).fileName();
    EXPECT_EQ(nomes, QStringList{QStringLiteral("-x.txt")});
    QStringList falhas;
    for (const QJsonValue &v : manifesto()["failed"].toArray())
        falhas << v.toString();
    falhas.sort();
    EXPECT_EQ(falhas,
              (QStringList{home.file(QStringLiteral("--text")),
                           home.file(QStringLiteral("palavra"))}));
}
