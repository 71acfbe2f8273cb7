#include "gui/tasks/EdicaoDeTarefaView.h"

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDragEnterEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/taskeditor/EstadoDoModalDaTarefa.h"
#include "base/taskeditor/TeclasDoSeletor.h"
#include "gui/tasks/SeletoresDoLink.h"
#include "platform/DesktopOpener.h"
#include "support/EscutaDoLeitor.h"
#include "support/TestHome.h"

namespace {

using CampoDoFormulario = FormularioDaTarefa::Campo;
using TeclaDoModal = EstadoDoModalDaTarefa::Tecla;

class OpenerGravado final : public DesktopOpener::Backend
{
public:
    QList<QUrl> abertos;
    bool openUrl(const QUrl &url) override
    {
        abertos.append(url);
        return true;
    }
    bool showInFileManager(const QString &) override { return true; }
    bool hasSchemeHandler(const QString &) override { return true; }
};

class EdicaoDeTarefaViewTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
        DesktopOpener::setBackendForTesting(&opener);
    }
    void TearDown() override
    {
        vista.reset();
        DesktopOpener::setBackendForTesting(nullptr);
        Bipe::definir({});
    }

    static Tarefa tarefa(const QString &titulo = QStringLiteral("regar as plantas"))
    {
        Tarefa t;
        t.id = QStringLiteral("t1");
        t.titulo = titulo;
        t.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        return t;
    }
    EdicaoDeTarefaView &abrir(const Tarefa &t)
    {
        vista = std::make_unique<EdicaoDeTarefaView>(
            t, estado, QStringList{QStringLiteral("casa")}, QStringLiteral("Site"));
        QObject::connect(vista.get(), &EdicaoDeTarefaView::guardada, [this](const Tarefa &g) {
            guardadas.append(g);
        });
        QObject::connect(
            vista.get(), &EdicaoDeTarefaView::fechamentoPedido, [this] { ++fechadas; });
        vista->setAgendar([this](int ms, std::function<void()> f) {
            agendados.append({ms, std::move(f)});
        });
        vista->show();
        QApplication::processEvents();
        return *vista;
    }
    void frase(const QString &texto) { vista->frase()->campoVim()->setPlainText(texto); }
    void tecla(int codigo, bool shift = false)
    {
        TeclaDoModal t;
        t.codigo = codigo;
        t.shift = shift;
        estado.tratarTecla(t, false, TeclasDoSeletor::shared());
        QApplication::processEvents();
    }
    void tab(bool shift = false) { tecla(48, shift); }
    QString ficha(CampoDoFormulario campo) const
    {
        return vista->fichas().at(int(campo))->findChild<QLabel *>()->text();
    }
    QString editorAberto() const
    {
        return vista->editor() ? vista->editor()->objectName() : QString();
    }

    EstadoDoModalDaTarefa estado;
    std::unique_ptr<EdicaoDeTarefaView> vista;
    OpenerGravado opener;
    QList<Tarefa> guardadas;
    QList<QPair<int, std::function<void()>>> agendados;
    int fechadas = 0;
    int bipes = 0;
};

} // namespace

TEST_F(EdicaoDeTarefaViewTest, ThePhraseIsReadBackOnTheCards)
{
    auto &v = abrir(tarefa());
    EXPECT_EQ(ficha(CampoDoFormulario::data), QStringLiteral("sem data"));
    EXPECT_FALSE(v.aviso()->isVisibleTo(&v));

    frase(QStringLiteral("regar amanhã #horta https://exemplo.org/a //regar bem"));
    EXPECT_EQ(ficha(CampoDoFormulario::tags), QStringLiteral("#horta"));
    EXPECT_EQ(ficha(CampoDoFormulario::link), QStringLiteral("exemplo.org"));
    EXPECT_EQ(ficha(CampoDoFormulario::notas), QStringLiteral("nota"));
    EXPECT_TRUE(v.fichas().at(int(CampoDoFormulario::tags))->property("preenchida").toBool());
    EXPECT_FALSE(v.fichas().at(int(CampoDoFormulario::anexos))->property("preenchida").toBool());
    EXPECT_EQ(v.findChild<QLabel *>(QStringLiteral("notasLidas"))->text(),
              QStringLiteral("regar bem"));

    frase(QStringLiteral("#a !amanhã"));
    EXPECT_TRUE(v.aviso()->isVisibleTo(&v));
    EXPECT_EQ(v.aviso()->text(),
              QStringLiteral("A frase ficou só com marcadores — falta dizer o que é a tarefa."));
    EXPECT_EQ(ficha(CampoDoFormulario::tags), QStringLiteral("#a"));
    EXPECT_NE(ficha(CampoDoFormulario::data), QStringLiteral("sem data"));
    // Saving it is refused with the beep, and the form stays as typed.
    v.botaoGuardar()->click();
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(guardadas.isEmpty());
    EXPECT_EQ(v.frase()->texto(), QStringLiteral("#a !amanhã"));
}

TEST_F(EdicaoDeTarefaViewTest,
       TheCardsAreToggleButtonsNamedByFieldAndValueCheckedWhileTheirEditorIsOpen)
{
    auto &v = abrir(tarefa());
    frase(QStringLiteral("regar #horta https://exemplo.org/a"));
    const struct
    {
        CampoDoFormulario campo;
        QString nome;
    } casos[] = {
        {CampoDoFormulario::data, traduzido(QStringLiteral("Data"))},
        {CampoDoFormulario::repeticao, traduzido(QStringLiteral("Repetição"))},
        {CampoDoFormulario::tags, traduzido(QStringLiteral("Tags"))},
        {CampoDoFormulario::link, traduzido(QStringLiteral("Link"))},
        {CampoDoFormulario::notas, traduzido(QStringLiteral("Notas"))},
        {CampoDoFormulario::anexos, traduzido(QStringLiteral("Anexos"))},
    };
    ASSERT_EQ(v.fichas().size(), int(std::size(casos)));
    for (const auto &caso : casos) {
        QAccessibleInterface *i = interfaceDe(v.fichas().at(int(caso.campo)));
        EXPECT_EQ(i->role(), QAccessible::Button);
        EXPECT_EQ(i->text(QAccessible::Name), caso.nome + QStringLiteral(": ") + ficha(caso.campo));
        EXPECT_TRUE(i->state().checkable);
        EXPECT_FALSE(i->state().checked);
    }
    EXPECT_EQ(interfaceDe(v.fichas().at(int(CampoDoFormulario::tags)))->text(QAccessible::Name),
              traduzido(QStringLiteral("Tags")) + QStringLiteral(": #horta"));

    // A screen reader's press opens the card's editor as a click does; the card is checked then.
    EscutaDoLeitor escuta;
    QWidget *tags = v.fichas().at(int(CampoDoFormulario::tags));
    interfaceDe(tags)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(editorAberto(), QStringLiteral("editor.tags"));
    EXPECT_TRUE(interfaceDe(tags)->state().checked);
    EXPECT_TRUE(std::any_of(escuta.contados.begin(), escuta.contados.end(), [&](const auto &c) {
        return c.objeto == tags && c.tipo == QAccessible::StateChanged && c.mudou.checked;
    }));
    tab();
    EXPECT_EQ(editorAberto(), QStringLiteral("editor.link"));
    EXPECT_FALSE(interfaceDe(tags)->state().checked);
    EXPECT_TRUE(interfaceDe(v.fichas().at(int(CampoDoFormulario::link)))->state().checked);
}

TEST_F(EdicaoDeTarefaViewTest, SuggestionsFollowTheWindowsRequests)
{
    auto &v = abrir(tarefa());
    EscutaDoLeitor escuta;
    QTest::keyClicks(v.frase()->campoVim(), QStringLiteral(" #ca"));
    ASSERT_EQ(v.frase()->texto(), QStringLiteral("regar as plantas #ca"));
    ASSERT_TRUE(v.listaDeSugestoes()->isVisibleTo(&v));
    EXPECT_TRUE(estado.escolhaAberta());
    // The rows are list items, the highlighted one told as it moves, not at every keystroke.
    const QList<QWidget *> linhas = v.listaDeSugestoes()->findChildren<QWidget *>();
    QWidget *destacada = nullptr;
    for (QWidget *w : linhas)
        if (w->property("destacada").toBool())
            destacada = w;
    ASSERT_TRUE(destacada);
    EXPECT_EQ(interfaceDe(destacada)->role(), QAccessible::ListItem);
    EXPECT_TRUE(interfaceDe(destacada)->text(QAccessible::Name).startsWith(QStringLiteral("#casa")));
    EXPECT_TRUE(interfaceDe(destacada)->state().selected);
    EXPECT_EQ(escuta.focos().size(), 1u) << "told once, as it showed";
    // Tab with the list showing applies the highlighted suggestion.
    tab();
    EXPECT_EQ(estado.pedidoNaEscolha(), 0);
    EXPECT_EQ(v.frase()->texto(), QStringLiteral("regar as plantas #casa "));
    EXPECT_FALSE(estado.escolhaAberta());
    EXPECT_FALSE(v.listaDeSugestoes()->isVisibleTo(&v));
    EXPECT_EQ(editorAberto(), QString()) << "the Tab went to the list, not to the cards";

    // Escape closes only the list.
    QTest::keyClicks(v.frase()->campoVim(), QStringLiteral("!am"));
    ASSERT_TRUE(estado.escolhaAberta());
    tecla(53);
    EXPECT_FALSE(v.listaDeSugestoes()->isVisibleTo(&v));
    EXPECT_EQ(fechadas, 0);
}

TEST_F(EdicaoDeTarefaViewTest, TabWalksTheCardsAndBackToThePhrase)
{
    auto &v = abrir(tarefa());
    QStringList vistos;
    for (int i = 0; i < 7; ++i) {
        tab();
        vistos.append(editorAberto());
    }
    EXPECT_EQ(vistos,
              (QStringList{QStringLiteral("editor.data"),
                           QStringLiteral("editor.repeticao"),
                           QStringLiteral("editor.tags"),
                           QStringLiteral("editor.link"),
                           QStringLiteral("editor.notas"),
                           QStringLiteral("editor.anexos"),
                           QString()}));
    EXPECT_EQ(estado.pedirFicha(), 0);
    EXPECT_EQ(QApplication::focusWidget(), v.frase()->campoVim());
    tab(true);
    EXPECT_EQ(editorAberto(), QStringLiteral("editor.anexos"));
    tab();
    tab();
    EXPECT_EQ(editorAberto(), QStringLiteral("editor.data"));
    EXPECT_EQ(QApplication::focusWidget(), v.campoDaData());

    // A click on the open card closes it; on another, switches to it.
    QTest::mouseClick(v.fichas().at(int(CampoDoFormulario::tags)), Qt::LeftButton);
    EXPECT_EQ(editorAberto(), QStringLiteral("editor.tags"));
    QTest::mouseClick(v.fichas().at(int(CampoDoFormulario::tags)), Qt::LeftButton);
    EXPECT_EQ(editorAberto(), QString());

    // A section has no cards: Tab only beeps.
    Tarefa s = tarefa(QStringLiteral("Compras"));
    s.tipo = Tarefa::Tipo::cabecalho;
    auto &secao = abrir(s);
    tab();
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(secao.fichas().isEmpty());
    EXPECT_FALSE(secao.acceptDrops());
}

TEST_F(EdicaoDeTarefaViewTest, TheFieldEditorsWriteTheFormsOwnCopy)
{
    Tarefa t = tarefa();
    t.notas = QStringLiteral("do cartão");
    auto &v = abrir(t);
    frase(QStringLiteral("regar amanhã 9h #b //da frase"));

    v.formulario().abrirFicha(CampoDoFormulario::data);
    EXPECT_TRUE(v.chaveDaHora()->isChecked());
    v.findChild<QPushButton *>(QStringLiteral("tirarData"))->click();
    EXPECT_EQ(ficha(CampoDoFormulario::data), QStringLiteral("sem data"));

    v.formulario().abrirFicha(CampoDoFormulario::repeticao);
    v.menuDaRepeticao()->setCurrentIndex(3);
    emit v.menuDaRepeticao()->activated(3);
    EXPECT_EQ(ficha(CampoDoFormulario::repeticao), QStringLiteral("toda semana"));
    EXPECT_EQ(
        v.explicacao()->text(),
        QStringLiteral("Sem data marcada, conta a partir do dia em que você marcar como feita."));
    EXPECT_FALSE(v.campoDoACada()->isVisibleTo(&v));

    v.formulario().abrirFicha(CampoDoFormulario::tags);
    EXPECT_EQ(v.campoDasTags()->text(), QStringLiteral("b"));
    v.campoDasTags()->selectAll();
    QTest::keyClicks(v.campoDasTags(), QStringLiteral(", a,, b ,  ,"));
    EXPECT_EQ(v.formulario().estado().tags,
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(v.campoDasTags()->text(), QStringLiteral(", a,, b ,  ,")) << "typing is kept";

    // The notes field holds the card's notes alone; the phrase's join at save.
    v.formulario().abrirFicha(CampoDoFormulario::notas);
    EXPECT_EQ(v.campoDasNotas()->texto(), QStringLiteral("do cartão"));
    v.campoDasNotas()->campoVim()->moveCursor(QTextCursor::End);
    QTest::keyClicks(v.campoDasNotas()->campoVim(), QStringLiteral("!"));
    EXPECT_EQ(v.formulario().estado().notas, QStringLiteral("do cartão!"));

    estado.setPedirGuardar(true);
    EXPECT_FALSE(estado.pedirGuardar());
    ASSERT_EQ(guardadas.size(), 1);
    const Tarefa &g = guardadas.first();
    EXPECT_EQ(g.titulo, QStringLiteral("regar"));
    EXPECT_EQ(g.vence, std::nullopt);
    EXPECT_EQ(g.comHora, std::nullopt);
    EXPECT_EQ(g.tags, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(g.notas, QStringLiteral("do cartão!\nda frase"));
    EXPECT_EQ(g.repeticaoTipo, QStringLiteral("relative"));
    EXPECT_EQ(g.repeticaoPadrao, QStringLiteral(R"({"type":"days","interval":7})"));
}

TEST_F(EdicaoDeTarefaViewTest, APhraseIntervalShowsInTheNumberField)
{
    auto &v = abrir(tarefa());
    frase(QStringLiteral("regar *3d"));
    v.formulario().abrirFicha(CampoDoFormulario::repeticao);
    ASSERT_TRUE(v.campoDoACada()->isVisibleTo(&v));
    EXPECT_EQ(v.campoDoACada()->value(), 3);
    EXPECT_EQ(v.menuDaRepeticao()->currentIndex(), 2);
    v.botaoGuardar()->click();
    ASSERT_EQ(guardadas.size(), 1);
    EXPECT_EQ(guardadas.first().repeticaoPadrao, QStringLiteral(R"({"type":"days","interval":3})"));
}

TEST_F(EdicaoDeTarefaViewTest, TheLinkFieldOpensThePickersAndTheOpener)
{
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               QJsonDocument(QJsonArray{QJsonObject{
                                 {QStringLiteral("name"), QStringLiteral("Loja Nova")},
                                 {QStringLiteral("directory"), home.file(QStringLiteral("loja"))}}})
                   .toJson());
    auto &v = abrir(tarefa());
    v.formulario().abrirFicha(CampoDoFormulario::link);
    QLineEdit *campo = v.campoDoLink();
    ASSERT_TRUE(campo);

    QTest::keyClicks(campo, QStringLiteral("/"));
    EXPECT_EQ(campo->text(), QString()) << "the slash is not kept";
    auto *seletor = qobject_cast<SeletorDoLinkView *>(v.seletorAberto());
    ASSERT_TRUE(seletor);
    EXPECT_TRUE(seletor->isVisible());
    EXPECT_TRUE(TeclasDoSeletor::shared().aberto());
    EXPECT_EQ(seletor->textosDasLinhas(),
              (QStringList{QStringLiteral("Diário · Hoje"),
                           QStringLiteral("Diário · Amanhã"),
                           QStringLiteral("Loja Nova")}));
    QTest::keyClick(seletor->campo(), Qt::Key_Down);
    QTest::keyClick(seletor->campo(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(v.formulario().estado().link, QStringLiteral("quenvar://dia/amanha"));
    EXPECT_FALSE(v.seletorAberto());
    EXPECT_FALSE(TeclasDoSeletor::shared().aberto());
    EXPECT_EQ(campo->text(), QStringLiteral("quenvar://dia/amanha"));
    EXPECT_EQ(ficha(CampoDoFormulario::link), QStringLiteral("Diário · Amanhã"));

    ASSERT_TRUE(v.botoesDoLink()->isVisibleTo(&v));
    v.findChild<QPushButton *>(QStringLiteral("abrirLink"))->click();
    EXPECT_EQ(opener.abertos, (QList<QUrl>{QUrl(QStringLiteral("quenvar://dia/amanha"))}));

    auto *copiar = v.findChild<QPushButton *>(QStringLiteral("copiarLink"));
    copiar->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("quenvar://dia/amanha"));
    EXPECT_EQ(copiar->text(), QStringLiteral("Copiado"));
    ASSERT_EQ(agendados.size(), 1);
    EXPECT_EQ(agendados.first().first, 2000);
    agendados.first().second();
    EXPECT_EQ(copiar->text(), QStringLiteral("Copiar"));

    // Typed text is kept as typed while it is what counts, blanks inside included.
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, QStringLiteral("uma palavra"));
    EXPECT_EQ(campo->text(), QStringLiteral("uma palavra"));
    EXPECT_EQ(v.formulario().estado().link, QStringLiteral("uma palavra"));
    EXPECT_TRUE(v.avisoDoLink()->isVisibleTo(&v));
    EXPECT_EQ(v.avisoDoLink()->text(),
              QStringLiteral("Isto não abre: falta o esquema (https://, obsidian://…)."));
    EXPECT_FALSE(v.botoesDoLink()->isVisibleTo(&v));

    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, QStringLiteral("@"));
    ASSERT_TRUE(qobject_cast<SeletorDeContatoView *>(v.seletorAberto()));
    // Escape in the picker's field closes it and the choice.
    QTest::keyClick(v.seletorAberto()->campo(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(v.seletorAberto());
    EXPECT_FALSE(v.formulario().estado().escolhendoContato);

    // With the phrase's link in view, "/" is plain text and the field keeps the phrase's.
    frase(QStringLiteral("ler https://a.example/x hoje"));
    EXPECT_EQ(campo->text(), QStringLiteral("https://a.example/x"));
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("/"));
    EXPECT_FALSE(v.seletorAberto());
    EXPECT_EQ(v.formulario().estado().link, QStringLiteral("/"));
    EXPECT_EQ(campo->text(), QStringLiteral("https://a.example/x"));
    v.findChild<QPushButton *>(QStringLiteral("tirarLink"))->click();
    EXPECT_EQ(v.frase()->texto(), QStringLiteral("ler hoje"));
    EXPECT_EQ(campo->text(), QString());
}

TEST_F(EdicaoDeTarefaViewTest, AttachmentsArePastedOnceAndShownAsTheyAre)
{
    home.write(QStringLiteral("docs/relatorio.txt"), QByteArray(2048, 'x'));
    const QString existe = home.file(QStringLiteral("docs/relatorio.txt"));
    const QString sumiu = home.file(QStringLiteral("docs/sumiu.pdf"));
    auto &v = abrir(tarefa());
    v.formulario().abrirFicha(CampoDoFormulario::anexos);
    EXPECT_FALSE(v.anexos()->isVisibleTo(&v));

    EdicaoDeTarefa::shared().postarColarAnexos(
        {QUrl::fromLocalFile(existe), QUrl::fromLocalFile(sumiu), QUrl::fromLocalFile(existe)});
    EXPECT_EQ(v.formulario().estado().anexos, (QStringList{existe, sumiu}));
    EXPECT_EQ(ficha(CampoDoFormulario::anexos), QStringLiteral("2 anexos"));
    QApplication::processEvents();
    const QList<QToolButton *> abrir
        = v.anexos()->findChildren<QToolButton *>(QStringLiteral("abrirAnexo"));
    ASSERT_EQ(abrir.size(), 2);
    EXPECT_EQ(abrir.at(0)->text(), QStringLiteral("relatorio.txt · 2 kB"));
    EXPECT_TRUE(abrir.at(0)->isEnabled());
    EXPECT_EQ(abrir.at(1)->text(), QStringLiteral("sumiu.pdf · não está neste computador"));
    EXPECT_FALSE(abrir.at(1)->isEnabled());

    abrir.at(0)->click();
    EXPECT_EQ(opener.abertos, (QList<QUrl>{QUrl::fromLocalFile(existe)}));
    v.anexos()->findChildren<QToolButton *>(QStringLiteral("tirarAnexo")).at(1)->click();
    EXPECT_EQ(v.formulario().estado().anexos, (QStringList{existe}));
    EXPECT_EQ(ficha(CampoDoFormulario::anexos), QStringLiteral("relatorio.txt"));

    // A drop attaches its files and leaves other addresses out.
    home.write(QStringLiteral("docs/foto.png"), QByteArray("x"));
    const QString foto = home.file(QStringLiteral("docs/foto.png"));
    QMimeData arrastados;
    arrastados.setUrls({QUrl(QStringLiteral("https://exemplo.org/x")),
                        QUrl::fromLocalFile(foto),
                        QUrl::fromLocalFile(existe)});
    QDragEnterEvent entrada(QPoint(10, 10), Qt::CopyAction, &arrastados, Qt::LeftButton, {});
    QApplication::sendEvent(&v, &entrada);
    EXPECT_TRUE(entrada.isAccepted());
    QDropEvent soltura(QPointF(10, 10), Qt::CopyAction, &arrastados, Qt::LeftButton, {});
    QApplication::sendEvent(&v, &soltura);
    EXPECT_EQ(v.formulario().estado().anexos, (QStringList{existe, foto}));

    // A form on its way out takes no more pastes.
    v.desligar();
    EdicaoDeTarefa::shared().postarColarAnexos({QUrl::fromLocalFile(sumiu)});
    EXPECT_EQ(v.formulario().estado().anexos, (QStringList{existe, foto}));
    estado.setPedirGuardar(true);
    EXPECT_TRUE(estado.pedirGuardar()) << "the request is left to the next form";
    EXPECT_TRUE(guardadas.isEmpty());
}
