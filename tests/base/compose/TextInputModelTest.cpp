#include "base/compose/TextInputModel.h"

#include <gtest/gtest.h>

#include "base/config/Log.h"
#include "base/history/RegistroManual.h"
#include "base/intake/Attachments.h"
#include "support/TestHome.h"

namespace {

using Pick = Destinations::Pick;

Pick pick(const QString &name, const QString &dir, bool semIA = false)
{
    Pick p;
    p.name = name;
    p.directory = dir;
    p.semIA = semIA;
    return p;
}

class TextInputModelTest : public HomeTest
{
protected:
    TextInputModelTest()
    {
        QObject::connect(
            &model, &TextInputModel::alturaMudou, [this](qreal h) { alturas.append(h); });
        QObject::connect(&model,
                         &TextInputModel::enviado,
                         [this](const QString &t, const std::optional<Pick> &p) {
                             enviados.append({t, p});
                         });
        QObject::connect(&model, &TextInputModel::cancelado, [this] { ++cancelados; });
        QObject::connect(&model, &TextInputModel::novoProjetoPedido, [this] { ++novos; });
        model.prepare(picks);
    }

    // Types the text one character at a time, as the field reports it.
    void digitar(const QString &texto)
    {
        for (const QChar c : texto)
            model.textChanged(model.text() + c);
    }

    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }

    const QList<Pick> picks{pick(QStringLiteral("web"), QStringLiteral("/p/web")),
                            pick(QStringLiteral("api"), QStringLiteral("/p/api")),
                            pick(QStringLiteral("webapp"), QStringLiteral("/p/webapp")),
                            pick(QStringLiteral("Diário"), QString(), true)};
    TextInputModel model;
    QList<qreal> alturas;
    QList<QPair<QString, std::optional<Pick>>> enviados;
    int cancelados = 0;
    int novos = 0;
};

} // namespace

TEST_F(TextInputModelTest, HeightAddsTheStripAndUpToSixPickerRows)
{
    model.setAlturaDoCampo(80);
    model.attach({QUrl::fromLocalFile(QStringLiteral("/tmp/a")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/b"))});
    ASSERT_FALSE(alturas.isEmpty());
    EXPECT_EQ(alturas.last(), 130);

    QList<Pick> nove;
    for (int i = 0; i < 8; ++i)
        nove.append(pick(QStringLiteral("p%1").arg(i), QStringLiteral("/p/%1").arg(i)));
    model.prepare(nove);
    model.textChanged(QStringLiteral(":"));
    ASSERT_EQ(model.linhas().size(), 9);
    EXPECT_EQ(alturas.last(), 320);

    // A taller field counts as measured; the picker adds a row per result.
    model.setAlturaDoCampo(140);
    model.textChanged(QStringLiteral(":p1"));
    EXPECT_EQ(alturas.last(), 140 + 34 + 2 * 30 + 10);
}

TEST_F(TextInputModelTest, ColonOpensFiltersAndABlankClosesThePicker)
{
    digitar(QStringLiteral("foo :"));
    EXPECT_TRUE(model.pickerOpen());
    EXPECT_EQ(model.query(), QString());
    EXPECT_EQ(model.results(), picks);

    digitar(QStringLiteral("web"));
    EXPECT_TRUE(model.pickerOpen());
    EXPECT_EQ(model.query(), QStringLiteral("web"));
    EXPECT_EQ(model.results(), (QList<Pick>{picks[0], picks[2]}));

    digitar(QStringLiteral(" "));
    EXPECT_FALSE(model.pickerOpen());
    EXPECT_EQ(model.query(), QString());
    EXPECT_EQ(model.text(), QStringLiteral("foo :web "));

    model.textChanged(QStringLiteral(":"));
    EXPECT_TRUE(model.pickerOpen());
    model.textChanged(QString());
    EXPECT_FALSE(model.pickerOpen());
}

TEST_F(TextInputModelTest, AWordAfterAFreeColonReopensThePicker)
{
    const struct
    {
        const char *texto;
        bool abre;
        const char *query;
    } cases[] = {
        {":web", true, "web"},
        {"foo :ap1", true, "ap1"},
        {"foo\n:api", true, "api"},
        {"foo:web", false, ""},
        {"foo :we-b", false, ""},
        {"foo :", true, ""},
        {"sem dois pontos", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        model.clearDraft();
        ASSERT_FALSE(model.pickerOpen());
        model.textChanged(QString::fromUtf8(c.texto));
        EXPECT_EQ(model.pickerOpen(), c.abre);
        EXPECT_EQ(model.query(), QString::fromUtf8(c.query));
    }
}

TEST_F(TextInputModelTest, RowsAreKeyedAndTheNewProjectRowMovesFirstForItsWord)
{
    model.textChanged(QStringLiteral(":"));
    QList<TextInputModel::Linha> rows = model.linhas();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].id(), QStringLiteral("/p/web"));
    EXPECT_EQ(rows[3].id(), QStringLiteral("coringa:Diário"));
    EXPECT_EQ(rows[4], TextInputModel::Linha::novoProjeto());
    EXPECT_EQ(rows[4].id(), QStringLiteral("·novo·"));
    EXPECT_EQ(rows[0], TextInputModel::Linha::projeto(picks[0]));
    EXPECT_FALSE(rows[0] == TextInputModel::Linha::projeto(picks[1]));

    const struct
    {
        const char *query;
        bool primeiro;
    } cases[] = {{"", false}, {"nov", false}, {"novo", true}, {"NOVO", true}, {"news", true}};
    model.prepare({pick(QStringLiteral("novo-site"), QStringLiteral("/p/n")),
                   pick(QStringLiteral("newsletter"), QStringLiteral("/p/l"))});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        model.textChanged(QStringLiteral(":") + QString::fromUtf8(c.query));
        rows = model.linhas();
        ASSERT_GT(rows.size(), 1);
        EXPECT_EQ(rows.first() == TextInputModel::Linha::novoProjeto(), c.primeiro);
        EXPECT_EQ(rows.last() == TextInputModel::Linha::novoProjeto(), !c.primeiro);
    }
}

TEST_F(TextInputModelTest, HighlightStopsAtBothEndsAndReturnChoosesWithoutSending)
{
    digitar(QStringLiteral("foo :w"));
    ASSERT_EQ(model.linhas().size(), 3); // web, webapp, new project
    model.moveHighlight(-1);
    EXPECT_EQ(model.highlighted(), 0);
    for (int i = 0; i < 5; ++i)
        model.moveHighlight(+1);
    EXPECT_EQ(model.highlighted(), 2);
    model.moveHighlight(-1);

    model.submit();
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_EQ(model.pick(), picks[2]);
    EXPECT_EQ(model.text(), QStringLiteral("foo "));
    EXPECT_FALSE(model.pickerOpen());
    EXPECT_FALSE(model.travado());
}

TEST_F(TextInputModelTest, NewProjectRowCutsTheQueryAndAsks)
{
    digitar(QStringLiteral("faz :novo"));
    ASSERT_EQ(model.linhas().first(), TextInputModel::Linha::novoProjeto());
    model.chooseHighlighted();
    EXPECT_EQ(novos, 1);
    EXPECT_EQ(model.text(), QStringLiteral("faz "));
    EXPECT_FALSE(model.pickerOpen());
    EXPECT_FALSE(model.pick());
}

TEST_F(TextInputModelTest, AChoiceCutsOnlyWhereTheColonStillStands)
{
    digitar(QStringLiteral("foo :"));
    // Typing in front of the picker's colon moves it away from the stored position.
    model.textChanged(QStringLiteral("Xfoo :"));
    ASSERT_TRUE(model.pickerOpen());
    model.choose(picks[1]);
    EXPECT_EQ(model.text(), QStringLiteral("Xfoo :"));
    EXPECT_EQ(model.pick(), picks[1]);
    EXPECT_FALSE(model.pickerOpen());
}

TEST_F(TextInputModelTest, APinnedDestinationKeepsColonsAsText)
{
    model.fixar(picks[0]);
    digitar(QStringLiteral("foo :"));
    EXPECT_FALSE(model.pickerOpen());
    model.abrirSeletorDeProjeto();
    EXPECT_EQ(model.text(), QStringLiteral("foo : :"));
    EXPECT_FALSE(model.pickerOpen());
    EXPECT_EQ(model.pick(), picks[0]);

    // Removing it releases the pin; a plain reopening drops a pinned one.
    model.soltarFixado();
    EXPECT_FALSE(model.pick());
    model.choose(picks[1]);
    model.soltarFixado();
    EXPECT_EQ(model.pick(), picks[1]);
    model.fixar(picks[0]);
    model.limparDestino();
    EXPECT_FALSE(model.pick());
    EXPECT_FALSE(model.travado());
}

TEST_F(TextInputModelTest, DestinationButtonOpensAndClosesThePicker)
{
    model.textChanged(QStringLiteral("foo"));
    model.choose(picks[1]);
    model.setFocused(false);
    model.abrirSeletorDeProjeto();
    EXPECT_EQ(model.text(), QStringLiteral("foo :"));
    EXPECT_TRUE(model.pickerOpen());
    EXPECT_FALSE(model.pick());
    EXPECT_TRUE(model.focused());
    model.abrirSeletorDeProjeto();
    EXPECT_FALSE(model.pickerOpen());
    EXPECT_EQ(model.text(), QStringLiteral("foo :"));
}

TEST_F(TextInputModelTest, ManualSwitchMarksTheRequest)
{
    const struct
    {
        const char *texto;
        const char *enviado;
    } cases[] = {
        {"x", "/x"},
        {"/nota sobre isso", "/nota sobre isso"},
        {"/home/eu/log.txt quebrou", "/ /home/eu/log.txt quebrou"},
        {"", "/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        enviados.clear();
        model.textChanged(QString::fromUtf8(c.texto));
        model.setManual(true);
        model.submit();
        ASSERT_EQ(enviados.size(), 1);
        EXPECT_EQ(enviados[0].first, QString::fromUtf8(c.enviado));
        EXPECT_TRUE(RegistroManual::comecaComMarca(enviados[0].first));
    }
    EXPECT_EQ(RegistroManual::detectar(QStringLiteral("/ /home/eu/log.txt quebrou")).texto,
              QStringLiteral("/home/eu/log.txt quebrou"));
    // The blank one kept its switch: nothing was sent worth clearing the draft for.
    EXPECT_TRUE(model.manual());
}

TEST_F(TextInputModelTest, SubmitAppendsTheBlockAndEmptiesTheDraft)
{
    model.fixar(picks[0]);
    model.textChanged(QStringLiteral("olha"));
    const QList<QUrl> files{QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")),
                            QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf"))};
    model.attach(files);
    model.setManual(false);
    int mudou = 0;
    QObject::connect(&model, &TextInputModel::mudou, &model, [&mudou] { ++mudou; });
    model.submit();
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0].first, QStringLiteral("olha") + Attachments::promptBlock(files));
    EXPECT_EQ(enviados[0].second, picks[0]);
    EXPECT_EQ(model.text(), QString());
    EXPECT_FALSE(model.pick());
    EXPECT_TRUE(model.attachments().isEmpty());
    EXPECT_TRUE(model.travado());
    EXPECT_EQ(mudou, 1);

    // Blanks alone are sent (the panel only closes) and stay in the field.
    model.textChanged(QStringLiteral("   "));
    model.submit();
    EXPECT_EQ(enviados.last().first, QStringLiteral("   "));
    EXPECT_EQ(model.text(), QStringLiteral("   "));
    EXPECT_FALSE(model.hasDraft());
    model.setManual(true);
    EXPECT_FALSE(model.hasDraft());
}

TEST_F(TextInputModelTest, AttachKeepsOneOfEachAndLogsTheCount)
{
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b"));
    model.attach({a, a});
    model.attach({b, a});
    EXPECT_EQ(model.attachments(), (QList<QUrl>{a, b}));
    EXPECT_TRUE(model.hasDraft());
    const QByteArray lines = log();
    EXPECT_TRUE(lines.contains("anexos: 1 no comando"));
    EXPECT_TRUE(lines.contains("anexos: 2 no comando"));
    model.detach(a);
    EXPECT_EQ(model.attachments(), QList<QUrl>{b});
}

class TextInputAgentsTest : public TextInputModelTest
{
protected:
    TextInputAgentsTest()
    {
        home.write(QStringLiteral(".claude/agents/revisor.md"),
                   "---\nname: Revisor de Código\ndescription: revisa\n---\n");
        home.write(QStringLiteral(".claude/agents/redator.md"),
                   "---\nname: redator\ndescription: escreve\n---\n");
        home.write(QStringLiteral("p/api/.claude/agents/local.md"),
                   "---\nname: rapido\ndescription: so do projeto\n---\n");
    }

    QStringList nomes() const
    {
        QStringList out;
        for (const AgenteComFuncao &a : model.agentesSugeridos())
            out.append(TextInputModel::nomeDeMencao(a));
        return out;
    }
};

TEST_F(TextInputAgentsTest, MentionOffersAgentsAndCompletesTheName)
{
    digitar(QStringLiteral("pede ao @r"));
    EXPECT_EQ(nomes(),
              (QStringList{QStringLiteral("redator"), QStringLiteral("revisor-de-codigo")}));
    EXPECT_TRUE(model.temLista());
    model.moveHighlight(+1);
    model.moveHighlight(+1);
    EXPECT_EQ(model.agenteDestacado(), 1);
    // The same suggestions keep the highlight; others start again at the top.
    digitar(QStringLiteral("e"));
    EXPECT_EQ(model.agenteDestacado(), 1);
    digitar(QStringLiteral("d"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("redator")});
    EXPECT_EQ(model.agenteDestacado(), 0);

    model.textChanged(QStringLiteral("pede ao @rev"));
    model.submit(); // Return completes the mention first
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_EQ(model.text(), QStringLiteral("pede ao @revisor-de-codigo "));
    EXPECT_TRUE(model.agentesSugeridos().isEmpty());
}

TEST_F(TextInputAgentsTest, EscapeUndoesOneLevelAtATime)
{
    digitar(QStringLiteral("@"));
    ASSERT_FALSE(model.agentesSugeridos().isEmpty());
    model.cancel();
    EXPECT_TRUE(model.agentesSugeridos().isEmpty());
    EXPECT_EQ(cancelados, 0);
    digitar(QStringLiteral(" :a"));
    ASSERT_TRUE(model.pickerOpen());
    model.cancel();
    EXPECT_FALSE(model.pickerOpen());
    EXPECT_EQ(model.text(), QStringLiteral("@ :a"));
    EXPECT_EQ(cancelados, 0);
    model.cancel();
    EXPECT_EQ(cancelados, 1);
}

TEST_F(TextInputAgentsTest, AgentsAreReadOnceAndNotForRecordsOrTheProjectPicker)
{
    digitar(QStringLiteral("@"));
    EXPECT_EQ(nomes().size(), 2);
    // Choosing a project later keeps the agents read at the first mention.
    model.choose(pick(QStringLiteral("api"), home.file(QStringLiteral("p/api"))));
    model.textChanged(QStringLiteral("x @"));
    EXPECT_EQ(nomes().size(), 2);

    model.setManual(true);
    model.textChanged(QStringLiteral("x @r"));
    EXPECT_TRUE(model.agentesSugeridos().isEmpty());
    model.setManual(false);
    model.choose(picks[3]); // the journal takes no AI work
    model.textChanged(QStringLiteral("x @r"));
    EXPECT_TRUE(model.agentesSugeridos().isEmpty());
}

TEST_F(TextInputAgentsTest, AFirstMentionWithADestinationReadsItsProjectsAgents)
{
    model.choose(pick(QStringLiteral("api"), home.file(QStringLiteral("p/api"))));
    digitar(QStringLiteral("@ra"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("rapido")});
}
