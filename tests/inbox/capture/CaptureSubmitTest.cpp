#include <sqlite3.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "inbox/capture/CapturaDeTeste.h"

namespace {

const QByteArray kRotaDosItensNaCaptura = "POST /api/items";
const QByteArray kRotaDasMudancasNaCaptura = "POST /api/v1/mudancas";

// The value of the form field `nome` in a multipart body, or nothing.
std::optional<QByteArray> campoDoFormulario(const QByteArray &corpo, const QByteArray &nome)
{
    const QByteArray marca = "name=\"" + nome + "\"\r\n\r\n";
    const qsizetype i = corpo.indexOf(marca);
    if (i < 0)
        return std::nullopt;
    const qsizetype inicio = i + marca.size();
    return corpo.mid(inicio, corpo.indexOf("\r\n--", inicio) - inicio);
}

} // namespace

class CaptureSubmitTest : public CapturaTest
{
protected:
    CaptureSubmitTest()
    {
        AppSettings::shared().setQuenvarUrl(servico.endereco());
        AppSettings::shared().setQuenvarToken(QStringLiteral("qt"));
        servico.responder(kRotaDasMudancasNaCaptura, {{200, {}}});
    }

    QUrl arquivo(const QString &nome)
    {
        home.write(nome, nome.toUtf8());
        return QUrl::fromLocalFile(home.file(nome));
    }

    void anexar(std::initializer_list<const char *> nomes)
    {
        for (const char *nome : nomes)
            estado().addAttachment(arquivo(QString::fromUtf8(nome)));
    }

    // The "campos" of the one change record sent last.
    QJsonObject camposDaMudanca() const
    {
        const QJsonObject corpo = QJsonDocument::fromJson(servico.pedidos().back().corpo).object();
        return corpo["mudancas"].toArray().at(0).toObject()["campos"].toObject();
    }

    std::vector<const FakeServicoHttp::Pedido *> pedidosPara(const QByteArray &alvo) const
    {
        std::vector<const FakeServicoHttp::Pedido *> achados;
        for (const FakeServicoHttp::Pedido &p : servico.pedidos())
            if (p.alvo == alvo)
                achados.push_back(&p);
        return achados;
    }
};

TEST_F(CaptureSubmitTest, InboxSendsTheTextThenEachFileAndCountsTheFailures)
{
    CaptureState &e = estado();
    e.choose(CaptureMode::inbox);
    e.title = QStringLiteral("   ");
    e.status = QStringLiteral("antes");
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status, QStringLiteral("antes"));
    EXPECT_TRUE(servico.pedidos().empty());

    e.title = QStringLiteral("  ideia \n");
    e.link = QStringLiteral(" https://a.b/c ");
    anexar({"a.pdf", "b.pdf"});
    e.saveDraft();
    servico.responder(kRotaDosItensNaCaptura, {{500, {}}, {201, {}}, {201, {}}});
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status, QStringLiteral("1 item não foi enviado ao inbox: o texto."));
    ASSERT_EQ(servico.pedidos().size(), 3u);
    EXPECT_EQ(QJsonDocument::fromJson(servico.pedidos()[0].corpo)["text"], "ideia\nhttps://a.b/c");
    EXPECT_EQ(campoDoFormulario(servico.pedidos()[1].corpo, "displayName"), "a.pdf");
    EXPECT_EQ(campoDoFormulario(servico.pedidos()[2].corpo, "displayName"), "b.pdf");
    // A failure keeps the stored draft.
    EXPECT_TRUE(PreferenciasDoInbox::padrao().contem(QStringLiteral("draft.active")));
    // Files that did not go are named, and the count takes its plural.
    servico.responder(kRotaDosItensNaCaptura, {{201, {}}, {500, {}}, {500, {}}});
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status, QStringLiteral("2 itens não foram enviados ao inbox: a.pdf, b.pdf."));
    ASSERT_EQ(servico.pedidos().size(), 6u);

    // An address no token may go to: nothing is sent, and the notice names it.
    const QString servidor = AppSettings::shared().apiUrl();
    AppSettings::shared().setApiUrl(QStringLiteral("http://inbox.exemplo.com"));
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status,
              QStringLiteral("Recusado: http://inbox.exemplo.com — só endereços https:// (ou desta "
                             "própria máquina, como localhost) são aceitos."));
    EXPECT_EQ(servico.pedidos().size(), 6u);
    AppSettings::shared().setApiUrl(servidor);

    // Submitting again sends everything again; a full success clears the message and the draft.
    servico.responder(kRotaDosItensNaCaptura, {{201, {}}});
    EXPECT_TRUE(aguardar(e.submit()));
    EXPECT_FALSE(e.status.has_value());
    EXPECT_EQ(servico.pedidos().size(), 9u);
    EXPECT_FALSE(PreferenciasDoInbox::padrao().contem(QStringLiteral("draft.active")));
    EXPECT_FALSE(e.submitting);
}

TEST_F(CaptureSubmitTest, ASecondSubmissionWhileOneRunsAnswersFalseAtOnce)
{
    CaptureState &e = estado();
    e.choose(CaptureMode::inbox);
    e.title = QStringLiteral("x");
    servico.responder(kRotaDosItensNaCaptura, {{201, {}}});
    QFuture<bool> primeira = e.submit();
    QFuture<bool> segunda = e.submit();
    ASSERT_TRUE(segunda.isFinished());
    EXPECT_FALSE(segunda.result());
    EXPECT_TRUE(e.submitting);
    EXPECT_TRUE(aguardar(primeira));
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

TEST_F(CaptureSubmitTest, ATaskWithoutProjectCopiesItsFilesAndLinksTheFirstCopy)
{
    CaptureState &e = estado();
    e.choose(CaptureMode::task);
    e.title = QStringLiteral(" Comprar tinta ");
    e.notes = QStringLiteral("\n  cor azul \n");
    e.dateText = QStringLiteral("talvez um dia");
    e.selectedFlagIds = {QStringLiteral("casa")};
    const QString referencia = home.file(QStringLiteral(".quenvar/sem-projeto/reference"));
    home.write(QStringLiteral(".quenvar/sem-projeto/reference/a.pdf"), "já estava");
    anexar({"a.pdf", "b.pdf"});
    ASSERT_TRUE(aguardar(e.submit()));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/sem-projeto/reference/a-2.pdf")), "a.pdf");
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/sem-projeto/reference/b.pdf")), "b.pdf");
    QJsonObject campos = camposDaMudanca();
    EXPECT_EQ(campos["titulo"], "Comprar tinta");
    EXPECT_EQ(campos["projeto"], "prj-semprojeto");
    EXPECT_EQ(campos["link"], referencia + QStringLiteral("/a-2.pdf"));
    EXPECT_EQ(campos["notas"], "cor azul");
    EXPECT_FALSE(campos.contains("vence"));
    EXPECT_EQ(campos["tags"], QJsonArray{"casa"});

    // A typed link goes instead of the copies' paths.
    e.link = QStringLiteral(" https://loja ");
    ASSERT_TRUE(aguardar(e.submit()));
    EXPECT_EQ(camposDaMudanca()["link"], "https://loja");

    // A file gone before the copy stops the task with its name; nothing is sent.
    const size_t enviados = servico.pedidos().size();
    QFile::remove(home.file(QStringLiteral("b.pdf")));
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status, QStringLiteral("Não consegui copiar b.pdf"));
    EXPECT_EQ(servico.pedidos().size(), enviados);

    // The bridge's own failures are shown as they are.
    e.attachments.clear();
    AppSettings::shared().setQuenvarToken(QString());
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status, QStringLiteral("Falta o token de tarefas e projetos em Ajustes › Inbox"));
}

TEST_F(CaptureSubmitTest, AJournalLineCarriesTheTimeOfSubmissionAndOneSubItemPerLine)
{
    const QString banco = home.file(QStringLiteral("trov.db"));
    qputenv("TROV_DB_PATH", QFile::encodeName(banco));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(banco).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE projects (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " title TEXT NOT NULL, project_type TEXT NOT NULL DEFAULT 'project',"
                           " archived INTEGER NOT NULL DEFAULT 0, start_date TEXT, end_date TEXT,"
                           " description TEXT, updated_at TEXT)",
                           nullptr,
                           nullptr,
                           nullptr),
              SQLITE_OK);

    CaptureState &e = estado();
    e.choose(CaptureMode::journal);
    e.title = QStringLiteral("  reunião  ");
    e.dateText = QStringLiteral("amanhã");
    e.notes = QStringLiteral("pauta\n\n   \n   ata  \n\t- x");
    ASSERT_TRUE(aguardar(e.submit()));

    sqlite3_stmt *s = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT start_date, description FROM projects", -1, &s, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), "2025-03-10");
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1))),
              QStringLiteral("- 14:30 reunião\n  - pauta\n  - ata\n  - - x"));
    sqlite3_finalize(s);
    sqlite3_close(db);
    qunsetenv("TROV_DB_PATH");
}

TEST_F(CaptureSubmitTest, NotesContactsAndProjectsNameWhatIsMissingOrTaken)
{
    CaptureState &e = estado();
    e.choose(CaptureMode::note);
    e.title = QStringLiteral("Ideia");
    e.notes = QStringLiteral("\n corpo \n");
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status, QStringLiteral("Projeto Material de Referência não está no Tarvix"));

    projetos({{QStringLiteral("material de referência"), QStringLiteral("mat")},
              {QStringLiteral("alpha"), QStringLiteral("alpha")}});
    ASSERT_TRUE(aguardar(e.submit()));
    EXPECT_EQ(home.read(QStringLiteral("mat/reference/Ideia.md")), "# Ideia\n\n\n corpo \n\n");

    e.choose(CaptureMode::contact);
    e.title = QStringLiteral("Ana");
    e.link = QStringLiteral("  ");
    EXPECT_FALSE(aguardar(e.submit()));
    e.link = QStringLiteral("555");
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status, QStringLiteral("Projeto Contatos não está no Tarvix"));

    e.choose(CaptureMode::project);
    e.title = QStringLiteral(" Alpha ");
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status, QStringLiteral("Já existe um projeto Alpha"));
    EXPECT_TRUE(pedidosPara("/api/v1/mudancas").empty());

    e.title = QStringLiteral("Beta");
    e.notes = QStringLiteral(" desc \n");
    ASSERT_TRUE(aguardar(e.submit()));
    EXPECT_EQ(camposDaMudanca()["nome"], "Beta");
    EXPECT_EQ(camposDaMudanca()["categoria"], "professional");
    EXPECT_EQ(camposDaMudanca()["descricao"], "desc");
}

TEST_F(CaptureSubmitTest, AttachmentsGoToTheReferenceFolderAndTheirPathsToTheClipboard)
{
    projetos({{QStringLiteral("Temp"), QStringLiteral("temp")}});
    CaptureState &e = estado();
    e.choose(CaptureMode::attachment);
    QGuiApplication::clipboard()->setText(QStringLiteral("intocado"));

    // A link alone: written under its own address, clipboard untouched.
    e.link = QStringLiteral(" https://x.y ");
    ASSERT_TRUE(aguardar(e.submit()));
    EXPECT_EQ(home.read(QStringLiteral("temp/reference/links.md")),
              "# Links\n\n- [https://x.y](https://x.y)\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("intocado"));

    e.link.clear();
    anexar({"a.pdf", "b.pdf"});
    ASSERT_TRUE(aguardar(e.submit()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              home.file(QStringLiteral("temp/reference/a.pdf")) + u'\n'
                  + home.file(QStringLiteral("temp/reference/b.pdf")));

    QFile::remove(home.file(QStringLiteral("a.pdf")));
    QGuiApplication::clipboard()->setText(QStringLiteral("intocado"));
    EXPECT_FALSE(aguardar(e.submit()));
    EXPECT_EQ(e.status, QStringLiteral("1 arquivo não foi copiado: a.pdf."));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("temp/reference/b-2.pdf"))));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("intocado"));
}
