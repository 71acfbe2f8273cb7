#include "gui/contacts/TelaDeContatos.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include "base/config/Log.h"
#include "base/contacts/CaixaDeContatos.h"
#include "base/core/AreaDeTransferencia.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/widgets/DicaDeTecla.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "platform/DesktopOpener.h"
#include "platform/UserDefaults.h"
#include "support/AteQue.h"
#include "support/EscutaDoLeitor.h"
#include "support/PortasDeTeste.h"
#include "support/TestHome.h"

namespace {

using Campo = TelaDeContatos::Campo;

// The desktop, with handlers for the schemes a test names.
class Desktop final : public DesktopOpener::Backend
{
public:
    Desktop() { DesktopOpener::setBackendForTesting(this); }
    ~Desktop() override { DesktopOpener::setBackendForTesting(nullptr); }
    bool openUrl(const QUrl &url) override
    {
        abertos.append(url.toString());
        return true;
    }
    bool showInFileManager(const QString &) override { return true; }
    bool hasSchemeHandler(const QString &s) override { return esquemas.contains(s); }
    QStringList abertos;
    QStringList esquemas;
};

class TelaDeContatosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir([this] { ++bipes; });
        QDir().mkpath(home.dataFolder());
        UserDefaults::setString(QStringLiteral("contatos.noSistema"), QStringLiteral("desligado"));
        AreaDeTransferencia::definir([this](const QString &t) { copiados.append(t); });
        DemandsModel::Ambiente ambiente;
        ambiente.lerThreads = [] { return QList<ThreadDeDemandas>(); };
        ambiente.assinatura = [] { return QStringLiteral("1"); };
        ambiente.aoFundo
            = [](QObject *,
                 std::function<DemandsModel::Leitura()> trabalho,
                 std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
        janela = std::make_unique<DemandsWindowController>(
            DemandsWindowController::Modo::completa(), portas, ambiente);
        portas.plataforma.ganchos.aoAbrirContato = [](const Contato &c) { return c.abrir(); };
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela->window(), kPrazoDeTesteMs));
    }
    void TearDown() override
    {
        janela.reset();
        AreaDeTransferencia::definir({});
        Bipe::definir({});
        PoliticaDeAtivacao::reiniciar();
    }

    DemandsModel &m() { return janela->modelo(); }
    // Keys go where a person's would: to the widget with the keyboard.
    void tecla(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *alvo
            = QApplication::focusWidget() ? QApplication::focusWidget() : janela->window();
        QTest::keyClick(alvo, k, mods);
        QApplication::processEvents();
    }
    void digitar(const QString &texto)
    {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QApplication::processEvents();
    }
    TelaDeContatos *tela() const
    {
        auto *t = janela->window()->findChild<TelaDeContatos *>(QStringLiteral("telaDeContatos"));
        return t && t->isVisible() ? t : nullptr;
    }
    static Contato contato(const QString &id,
                           const QString &nome,
                           const QString &canal,
                           std::optional<QString> telefone,
                           std::optional<QString> endereco = std::nullopt)
    {
        Contato c = Contato::novo();
        c.id = id;
        c.nome = nome;
        c.canal = canal;
        c.telefone = std::move(telefone);
        c.endereco = std::move(endereco);
        return c;
    }
    void salvarImagem(const QString &nome) const
    {
        const QImage imagem = janela->window()->grab().toImage();
        EXPECT_FALSE(imagem.isNull());
        if (const QString pasta = qEnvironmentVariable("QUENVAR_CAPTURAS"); !pasta.isEmpty()) {
            EXPECT_TRUE(imagem.save(pasta + QLatin1Char('/') + nome));
        }
    }
    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    TestHome home;
    Desktop desktop;
    int bipes = 0;
    QStringList copiados;
    PortasDeTeste portas;
    std::unique_ptr<DemandsWindowController> janela;
};

} // namespace

TEST_F(TelaDeContatosTest, CtrlJShowsTheListThatKeysSearchMoveCopyAndOpen)
{
    Contato ana = contato(QStringLiteral("ctt-ana"),
                          QStringLiteral("Ana Souza"),
                          QStringLiteral("whatsapp"),
                          QStringLiteral("+5511987654321"));
    ana.projetos = {QStringLiteral("Padaria")};
    ana.notas = QStringLiteral("fornecedora do pão");
    ana.email = QStringLiteral("ana@padaria.com.br");
    ana.apelidos = QStringList{QStringLiteral("Aninha")};
    const Contato bruno = contato(QStringLiteral("ctt-bruno"),
                                  QStringLiteral("Bruno Lima"),
                                  QStringLiteral("phone"),
                                  QStringLiteral("+552134567890"));
    const Contato carla = contato(QStringLiteral("ctt-carla"),
                                  QStringLiteral("Carla Dias"),
                                  QStringLiteral("gchat"),
                                  std::nullopt,
                                  QStringLiteral("https://chat.google.com/dm/carla"));
    ASSERT_TRUE(CaixaDeContatos::gravar({carla, bruno, ana}));

    m().daLista().setPaletaAberta(true);
    tecla(Qt::Key_J, Qt::ControlModifier);
    // The thread palette has no view in this build: it closed at once, with its own beep.
    bipes = 0;
    ASSERT_TRUE(tela());
    EXPECT_FALSE(m().daLista().paletaAberta());
    EXPECT_TRUE(log().contains(QStringLiteral("contatos: 3 na tela")));
    EXPECT_TRUE(tela()->campo(Campo::busca)->hasFocus());
    EXPECT_EQ(tela()->linhas().size(), 3);
    EXPECT_EQ(tela()->contagem()->text(), QStringLiteral("3"));
    EXPECT_TRUE(tela()->linhas().first()->property("destacada").toBool());
    // The highlighted row shows its notes; the others do not.
    EXPECT_TRUE(tela()->linhas().first()->findChild<QLabel *>(QStringLiteral("notas")));
    salvarImagem(QStringLiteral("contatos-lista.png"));

    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(m().dosContatos().contatoDestacado(), 2);
    tecla(Qt::Key_Down);
    EXPECT_EQ(m().dosContatos().contatoDestacado(), 0);
    tecla(Qt::Key_Up);
    EXPECT_EQ(m().dosContatos().contatoDestacado(), 2);

    // Digits find the number; the same digits with a hyphen look in the texts only.
    digitar(QStringLiteral("98765"));
    EXPECT_EQ(m().dosContatos().contatoDestacado(), 0);
    EXPECT_EQ(tela()->linhas().size(), 1);
    EXPECT_EQ(tela()->contagem()->text(), QStringLiteral("1"));
    tela()->campo(Campo::busca)->clear();
    digitar(QStringLiteral("98765-4321"));
    EXPECT_TRUE(tela()->linhas().isEmpty());
    EXPECT_EQ(tela()->textoSemLinhas(),
              QStringLiteral("Ninguém com “98765-4321”. Ctrl+N cadastra."));
    tela()->campo(Campo::busca)->clear();
    digitar(QStringLiteral("padaria"));
    ASSERT_EQ(tela()->linhas().size(), 1);

    // Ctrl+C copies the number as stored and closes.
    tecla(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copiados, QStringList{QStringLiteral("+5511987654321")});
    EXPECT_EQ(m().aviso(), QStringLiteral("Copiado: Ana Souza · +55 11 98765-4321"));
    EXPECT_FALSE(m().dosContatos().contatosAbertos());
    EXPECT_FALSE(tela());

    // No handler for whatsapp: the open fails, beeps and the screen stays for Ctrl+E.
    tecla(Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(tela());
    EXPECT_EQ(m().dosContatos().buscaDeContato(), QString());
    tecla(Qt::Key_Return);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(
        m().aviso(),
        QStringLiteral("Não consegui abrir no WhatsApp — confira o número de Ana Souza (⌘E)."));
    EXPECT_TRUE(tela());
    EXPECT_TRUE(desktop.abertos.isEmpty());

    desktop.esquemas = {QStringLiteral("tel")};
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_EQ(desktop.abertos, QStringList{QStringLiteral("tel:+552134567890")});
    EXPECT_EQ(m().aviso(), QStringLiteral("Telefone: Bruno Lima."));
    EXPECT_TRUE(log().contains(QStringLiteral("contatos: phone → ctt-bruno")));
    EXPECT_FALSE(tela());

    // Esc closes.
    tecla(Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(tela());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(m().dosContatos().contatosAbertos());
}

// Every key hint of the footer is shown whole inside the card, in the list and in the form.
TEST_F(TelaDeContatosTest, RowsAreReadAsTheyLookAndAMoveOfTheHighlightIsTold)
{
    Contato ana = contato(QStringLiteral("ctt-ana"),
                          QStringLiteral("Ana Souza"),
                          QStringLiteral("whatsapp"),
                          QStringLiteral("+5511987654321"));
    ana.projetos = {QStringLiteral("Padaria")};
    ana.email = QStringLiteral("ana@padaria.com.br");
    const Contato bruno = contato(QStringLiteral("ctt-bruno"),
                                  QStringLiteral("Bruno Lima"),
                                  QStringLiteral("phone"),
                                  QStringLiteral("+552134567890"));
    ASSERT_TRUE(CaixaDeContatos::gravar({bruno, ana}));
    tecla(Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(tela());
    ASSERT_EQ(tela()->linhas().size(), 2);
    QWidget *primeira = tela()->linhas().at(0);
    QAccessibleInterface *i = interfaceDe(primeira);
    EXPECT_EQ(i->role(), QAccessible::ListItem);
    // Name, number, e-mail, projects and kind, as the row shows them.
    const QString nome = i->text(QAccessible::Name);
    for (const QString &parte : {QStringLiteral("Ana Souza"),
                                 ana.telefoneLegivel().value_or(QString()),
                                 QStringLiteral("ana@padaria.com.br"),
                                 QStringLiteral("Padaria"),
                                 Contato::rotulo(ana.tipo())})
        EXPECT_TRUE(nome.contains(parte)) << nome.toStdString() << " lacks " << parte.toStdString();
    EXPECT_TRUE(i->state().selected);

    EscutaDoLeitor escuta;
    tecla(Qt::Key_Down);
    EXPECT_EQ(m().dosContatos().contatoDestacado(), 1);
    QWidget *segunda = tela()->linhas().at(1);
    ASSERT_EQ(escuta.focos().size(), 1u);
    EXPECT_EQ(escuta.focos().back(), segunda);
    EXPECT_TRUE(
        interfaceDe(segunda)->text(QAccessible::Name).startsWith(QStringLiteral("Bruno Lima")));
    // The search keeps Qt's focus; a search that keeps the highlight on the same contact
    // tells nothing new.
    EXPECT_TRUE(tela()->campo(Campo::busca)->hasFocus());
    escuta.esquecer();
    digitar(QStringLiteral("Lima"));
    ASSERT_EQ(tela()->linhas().size(), 1);
    EXPECT_TRUE(escuta.focos().empty());
}

TEST_F(TelaDeContatosTest, TheFooterShowsEveryKeyHintWhole)
{
    ASSERT_TRUE(CaixaDeContatos::gravar({contato(QStringLiteral("ctt-ana"),
                                                 QStringLiteral("Ana Souza"),
                                                 QStringLiteral("whatsapp"),
                                                 QStringLiteral("+5511987654321"))}));
    tecla(Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(tela());
    const auto conferir = [this](int quantas) {
        auto *rodape = tela()->findChild<QWidget *>(QStringLiteral("rodape"));
        ASSERT_TRUE(rodape && rodape->isVisible());
        QList<DicaDeTecla *> dicas;
        for (DicaDeTecla *d : rodape->findChildren<DicaDeTecla *>())
            if (d->isVisible())
                dicas << d;
        EXPECT_EQ(dicas.size(), quantas);
        const QRect dentro = rodape->rect().adjusted(8, 0, -8, 0);
        for (const DicaDeTecla *d : std::as_const(dicas)) {
            const QRect r(d->mapTo(rodape, QPoint(0, 0)), d->size());
            EXPECT_TRUE(dentro.contains(r)) << r.x() << "+" << r.width();
            EXPECT_GE(d->width(), d->sizeHint().width());
            for (const QLabel *l : d->findChildren<QLabel *>())
                EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        }
        // The card is tall enough for the footer.
        const QWidget *cartao = rodape->parentWidget();
        EXPECT_LE(rodape->geometry().bottom(), cartao->rect().bottom());
    };
    conferir(6);
    salvarImagem(QStringLiteral("contatos-rodape-lista.png"));
    tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(m().dosContatos().editandoContato());
    conferir(3);
}

TEST_F(TelaDeContatosTest, TheFormMakesAndEditsAContactFromTheKeyboard)
{
    tecla(Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(tela());
    EXPECT_EQ(tela()->textoSemLinhas(),
              QStringLiteral("Nenhum contato ainda. Ctrl+N cria o primeiro."));
    EXPECT_EQ(tela()->contagem()->text(), QStringLiteral("0"));
    // Keys that find nothing to act on beep and change nothing.
    tecla(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(bipes, 1);
    EXPECT_FALSE(m().dosContatos().editandoContato());

    digitar(QStringLiteral(" Ze Lima "));
    tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(m().dosContatos().editandoContato());
    EXPECT_EQ(tela()->titulo(), QStringLiteral("CONTATO NOVO"));
    EXPECT_EQ(tela()->campo(Campo::nome)->text(), QStringLiteral(" Ze Lima "));
    EXPECT_TRUE(tela()->campo(Campo::nome)->hasFocus());

    // Tab goes round the four text fields, never stopping on the kind picker.
    for (const Campo c : {Campo::numero, Campo::email, Campo::notas, Campo::nome}) {
        tecla(Qt::Key_Tab);
        EXPECT_EQ(tela()->focado(), c);
    }
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(tela()->focado(), Campo::notas);

    // The kind switched to the chat changes the number field's hint, not its text.
    tela()->tipos().at(1)->click();
    EXPECT_EQ(m().dosContatos().editandoContato()->canal, QStringLiteral("gchat"));
    EXPECT_TRUE(
        tela()->campo(Campo::numero)->placeholderText().startsWith(QStringLiteral("Link do chat")));
    tela()->tipos().at(0)->click();

    tela()->focar(Campo::numero);
    QApplication::processEvents();
    digitar(QStringLiteral("(11) 98765-4321"));
    EXPECT_EQ(m().dosContatos().numeroEmEdicao(), QStringLiteral("(11) 98765-4321"));
    salvarImagem(QStringLiteral("contatos-formulario.png"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(m().dosContatos().editandoContato());
    EXPECT_FALSE(QFile::exists(CaixaDeContatos::url()));

    tecla(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(m().dosContatos().editandoContato());
    EXPECT_EQ(m().aviso(), QStringLiteral("Contato Ze Lima guardado."));
    EXPECT_EQ(m().dosContatos().buscaDeContato(), QStringLiteral("Ze Lima"));
    ASSERT_EQ(CaixaDeContatos::todos().size(), 1);
    EXPECT_EQ(CaixaDeContatos::todos().first().telefone, QStringLiteral("+5511987654321"));
    EXPECT_TRUE(tela()->campo(Campo::busca)->hasFocus());
    ASSERT_EQ(tela()->linhas().size(), 1);

    tecla(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(tela()->titulo(), QStringLiteral("EDITAR CONTATO"));
    EXPECT_EQ(tela()->campo(Campo::numero)->text(), QStringLiteral("+5511987654321"));
    digitar(QStringLiteral("x"));
    EXPECT_EQ(tela()->titulo(), QStringLiteral("EDITAR CONTATO"));
    // A refusal beeps and keeps what was typed.
    tela()->campo(Campo::numero)->clear();
    m().dosContatos().setNumeroEmEdicao(QStringLiteral("https://chat.google.com/dm/ze"));
    const int antes = bipes;
    tecla(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(bipes, antes + 1);
    EXPECT_EQ(m().aviso(), QStringLiteral("WhatsApp precisa de número, não de link."));
    EXPECT_TRUE(m().dosContatos().editandoContato());

    tecla(Qt::Key_Escape);
    EXPECT_FALSE(m().dosContatos().editandoContato());
    EXPECT_TRUE(m().dosContatos().contatosAbertos());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(m().dosContatos().contatosAbertos());
    EXPECT_EQ(CaixaDeContatos::todos().first().nome, QStringLiteral("Ze Lima"));
}

TEST_F(TelaDeContatosTest, ASaveThatWroteNothingSaysSoAndKeepsTheForm)
{
    const QByteArray semNotas = R"({"versao":1,"contatos":[{"id":"ctt-1","nome":"Ana",
        "canal":"whatsapp","projetos":[],"origem":["quenvar"],"criadoEm":"2025-01-01T00:00:00Z"}]})";
    home.write(QStringLiteral(".quenvar/contatos.json"), semNotas);
    tecla(Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(tela());
    EXPECT_TRUE(tela()->linhas().isEmpty());
    tecla(Qt::Key_N, Qt::ControlModifier);
    digitar(QStringLiteral("Bia"));
    m().dosContatos().setNumeroEmEdicao(QStringLiteral("11 98765 4321"));
    tecla(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(m().aviso().value_or(QString()).startsWith(
        home.file(QStringLiteral(".quenvar/contatos.json")) + QStringLiteral(" está ilegível (")));
    EXPECT_EQ(bipes, 1);
    ASSERT_TRUE(m().dosContatos().editandoContato());
    EXPECT_EQ(m().dosContatos().editandoContato()->nome, QStringLiteral("Bia"));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/contatos.json")), semNotas);
    EXPECT_TRUE(log().contains(QStringLiteral("contatos: arquivo ilegível — não gravei por cima")));

    // A click on the dimmed backdrop drops the form and closes.
    QTest::mouseClick(tela(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_FALSE(m().dosContatos().contatosAbertos());
    EXPECT_FALSE(m().dosContatos().editandoContato());
}

TEST_F(TelaDeContatosTest, ALongListBuildsTheRowsInViewAndFollowsTheHighlight)
{
    QList<Contato> muitos;
    for (int i = 0; i < 300; ++i) {
        Contato c = contato(QStringLiteral("ctt-%1").arg(i, 3, 10, QLatin1Char('0')),
                            QStringLiteral("Pessoa %1").arg(i, 3, 10, QLatin1Char('0')),
                            QStringLiteral("whatsapp"),
                            QStringLiteral("+55119876%1").arg(10000 + i));
        if (i % 7 == 0)
            c.apelidos = QStringList{QStringLiteral("Apelido %1").arg(i)};
        muitos.append(c);
    }
    ASSERT_TRUE(CaixaDeContatos::gravar(muitos));
    tecla(Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(tela());
    EXPECT_EQ(tela()->contagem()->text(), QStringLiteral("300"));
    QScrollArea *rolagem = tela()->rolagem();
    const auto emVista = [&] {
        QStringList nomes;
        const QRect vista(QPoint(), rolagem->viewport()->size());
        for (QWidget *w : tela()->linhas())
            if (w->isVisible()
                && vista.intersects(QRect(w->mapTo(rolagem->viewport(), QPoint()), w->size())))
                nomes.append(w->findChild<QLabel *>(QStringLiteral("nome"))->text());
        return nomes;
    };
    // The list takes its most height, and only what shows was built: the first rows.
    EXPECT_EQ(rolagem->height(), 520);
    const QStringList primeiras = emVista();
    ASSERT_FALSE(primeiras.isEmpty());
    EXPECT_EQ(primeiras.first(), QStringLiteral("Pessoa 000"));
    EXPECT_LT(tela()->linhas().size(), 40);
    const QImage antes = rolagem->viewport()->grab().toImage();

    // Down the list, the highlighted row comes into view with its notes' room, drawn.
    for (int i = 0; i < 40; ++i)
        tecla(Qt::Key_Down);
    ASSERT_EQ(m().dosContatos().contatoDestacado(), 40);
    ateQue([&] { return emVista().contains(QStringLiteral("Pessoa 040")); });
    EXPECT_TRUE(emVista().contains(QStringLiteral("Pessoa 040")));
    EXPECT_FALSE(emVista().contains(QStringLiteral("Pessoa 000")));
    EXPECT_NE(rolagem->viewport()->grab().toImage(), antes);

    // Back to the top, the first rows show as they did.
    for (int i = 0; i < 40; ++i)
        tecla(Qt::Key_Up);
    ASSERT_EQ(m().dosContatos().contatoDestacado(), 0);
    ateQue([&] { return emVista().contains(QStringLiteral("Pessoa 000")); });
    EXPECT_EQ(emVista(), primeiras);
}

TEST_F(TelaDeContatosTest, AShortListIsAsTallAsItsRows)
{
    const Contato ana = contato(QStringLiteral("ctt-ana"),
                                QStringLiteral("Ana"),
                                QStringLiteral("whatsapp"),
                                QStringLiteral("+5511987654321"));
    Contato bia = contato(QStringLiteral("ctt-bia"),
                          QStringLiteral("Bia"),
                          QStringLiteral("phone"),
                          QStringLiteral("+552134567890"));
    bia.apelidos = QStringList{QStringLiteral("Bea")};
    ASSERT_TRUE(CaixaDeContatos::gravar({ana, bia}));
    tecla(Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(tela());
    ASSERT_EQ(tela()->linhas().size(), 2);
    // The rows fill the list to its margins, with no room left under them.
    int alturas = 8;
    for (QWidget *w : tela()->linhas())
        alturas += w->height();
    EXPECT_EQ(tela()->rolagem()->height(), alturas);
    EXPECT_GT(tela()->linhas().at(1)->height(), tela()->linhas().at(0)->height());
}
