#include "gui/widgets/CampoVim.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "base/report/MedidaDaEdicao.h"
#include "gui/widgets/CaixaNaLinha.h"
#include "support/TestHome.h"

namespace {

// A window that records the keys its children leave to it.
class Anfitriao : public QWidget
{
public:
    QList<QPair<int, Qt::KeyboardModifiers>> teclas;

protected:
    void keyPressEvent(QKeyEvent *e) override { teclas.append({e->key(), e->modifiers()}); }
};

class CampoVimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&janela);
        campo = new CampoVim(&janela);
        layout->addWidget(campo);
        Bipe::definir([this] { ++bipes; });
        QObject::connect(campo, &CampoVim::buscaMudou, [this](const std::optional<QString> &s) {
            selos.append(s);
        });
        janela.resize(400, 300);
        janela.show();
        campo->setFocus();
    }
    void TearDown() override { Bipe::definir({}); }

    void vim(const QString &texto, int caret, ModoVim modo = ModoVim::navegar)
    {
        campo->setPlainText(texto);
        campo->setVimLigado(true);
        campo->setModo(modo);
        campo->colocarCaret(caret);
    }

    void teclas(const QString &s)
    {
        for (const QChar c : s) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(campo, Qt::Key_Return);
            else
                QTest::keyClick(campo, c.toLatin1());
        }
    }

    int caret() const { return campo->textCursor().position(); }

    Anfitriao janela;
    CampoVim *campo = nullptr;
    int bipes = 0;
    QList<std::optional<QString>> selos;
};

} // namespace

TEST_F(CampoVimTest, CaixaNaLinha)
{
    struct Caso
    {
        const char *texto;
        int caret;
        const char *esperado;
        int caretDepois;
    };
    const Caso casos[] = {
        {"- [ ] comprar pão", 3, "- [x] comprar pão", 3},
        {"- [x] comprar pão", 3, "- [ ] comprar pão", 3},
        {"* [X] feito", 0, "* [ ] feito", 0},
        {"[] nada", 0, "[x] nada", 1},
        {"texto", 0, "- [ ] texto", 6},
        {"  - item", 0, "  - [ ] - item", 6},
        {"a\n", 2, "a\n- [ ] ", 8},
        {"um\n\tdois\ntres", 5, "um\n\t- [ ] dois\ntres", 11},
    };
    for (const bool ligado : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.texto) + (ligado ? " vim" : ""));
            vim(QString::fromUtf8(c.texto), c.caret, ModoVim::navegar);
            campo->setVimLigado(ligado);
            QTest::keyClick(campo, Qt::Key_T, Qt::AltModifier);
            EXPECT_EQ(campo->toPlainText(), QString::fromUtf8(c.esperado));
            EXPECT_EQ(caret(), c.caretDepois);
        }
    }

    // Only the line where the selection starts changes, and the selection collapses.
    vim("a\nb", 0);
    QTextCursor tudo = campo->textCursor();
    tudo.select(QTextCursor::Document);
    campo->setTextCursor(tudo);
    alternarCaixaNaLinha(campo);
    EXPECT_EQ(campo->toPlainText(), "- [ ] a\nb");
    EXPECT_FALSE(campo->textCursor().hasSelection());
    campo->undo();
    EXPECT_EQ(campo->toPlainText(), "a\nb");

    campo->setReadOnly(true);
    alternarCaixaNaLinha(campo);
    EXPECT_EQ(campo->toPlainText(), "a\nb");
}

TEST_F(CampoVimTest, OperadorPendenteSoAceitaSuaTecla)
{
    vim("ab\ncd", 0);
    teclas("dj");
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(caret(), 0);
    teclas("j");
    EXPECT_EQ(caret(), 3);
    teclas("gg");
    EXPECT_EQ(caret(), 0);
    teclas("q");
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(campo->toPlainText(), "ab\ncd");
}

TEST_F(CampoVimTest, ApagarECopiarLinhas)
{
    vim("a\nb", 2);
    teclas("dd");
    EXPECT_EQ(campo->toPlainText(), "a");
    campo->undo();
    EXPECT_EQ(campo->toPlainText(), "a\nb");

    vim("a\nb", 0);
    teclas("dd");
    EXPECT_EQ(campo->toPlainText(), "b");

    vim("", 0);
    teclas("dd");
    EXPECT_EQ(bipes, 1);

    // D on the line feed has nothing to delete.
    vim("ab\ncd", 2);
    teclas("D");
    EXPECT_EQ(bipes, 2);
    vim("abc\nd", 1);
    teclas("D");
    EXPECT_EQ(campo->toPlainText(), "a\nd");
    EXPECT_EQ(caret(), 0);

    vim("um\ndois", 4);
    teclas("yy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "dois\n");

    vim("troca isto", 7);
    teclas("ciw");
    EXPECT_EQ(campo->toPlainText(), "troca ");
    EXPECT_EQ(campo->modo(), ModoVim::inserir);
}

TEST_F(CampoVimTest, InsercaoPelasTeclasDeNavegacao)
{
    vim("  ab", 3);
    teclas(" ");
    EXPECT_EQ(campo->toPlainText(), "  a b");
    EXPECT_EQ(campo->modo(), ModoVim::inserir);

    vim("  ab\ncd", 3);
    teclas("I");
    EXPECT_EQ(caret(), 2);
    vim("ab\ncd", 3);
    teclas("O");
    EXPECT_EQ(campo->toPlainText(), "ab\n\ncd");
    EXPECT_EQ(caret(), 3);
    vim("ab\ncd", 0);
    teclas("o");
    EXPECT_EQ(campo->toPlainText(), "ab\n\ncd");
    EXPECT_EQ(caret(), 3);
    vim("ab", 0);
    QTest::keyClick(campo, Qt::Key_Tab);
    EXPECT_EQ(campo->toPlainText(), "    ab");
    EXPECT_EQ(campo->modo(), ModoVim::inserir);
}

TEST_F(CampoVimTest, Busca)
{
    vim("Ação x acao y ACAO", 0);
    teclas("/ac\n");
    EXPECT_EQ(caret(), 7);
    EXPECT_EQ(campo->busca(), std::nullopt);
    teclas("n");
    EXPECT_EQ(caret(), 14);
    teclas("n");
    EXPECT_EQ(caret(), 0);
    teclas("N");
    EXPECT_EQ(caret(), 14);
    teclas("N");
    EXPECT_EQ(caret(), 7);
    EXPECT_EQ(bipes, 0);
    teclas("/zz\n");
    EXPECT_EQ(bipes, 1);

    vim("abc", 0);
    CampoVim outro;
    outro.setVimLigado(true);
    outro.setModo(ModoVim::navegar);
    outro.setPlainText("abc");
    bipes = 0;
    QTest::keyClick(&outro, '/');
    QTest::keyClick(&outro, Qt::Key_Return);
    EXPECT_EQ(outro.busca(), std::nullopt);
    EXPECT_EQ(bipes, 0);
    QTest::keyClick(&outro, 'n');
    EXPECT_EQ(bipes, 1);

    // Delete on an empty line closes it.
    QTest::keyClick(&outro, '/');
    QTest::keyClick(&outro, 'a');
    QTest::keyClick(&outro, Qt::Key_Backspace);
    EXPECT_EQ(outro.busca(), QString());
    QTest::keyClick(&outro, Qt::Key_Backspace);
    EXPECT_EQ(outro.busca(), std::nullopt);
}

TEST_F(CampoVimTest, ComandosPostamTeclasParaAJanela)
{
    vim("texto", 0);
    teclas(":w");
    EXPECT_EQ(campo->comando(), QString("w"));
    ASSERT_FALSE(selos.isEmpty());
    EXPECT_EQ(selos.last(), QString(":w"));
    teclas("\n");
    EXPECT_EQ(selos.last(), std::nullopt);
    EXPECT_TRUE(janela.teclas.isEmpty()); // not before the current key is done
    QCoreApplication::processEvents();
    ASSERT_EQ(janela.teclas.size(), 1);
    EXPECT_EQ(janela.teclas[0].first, Qt::Key_Return);
    EXPECT_EQ(janela.teclas[0].second, Qt::ControlModifier);

    teclas(":q!\n");
    QCoreApplication::processEvents();
    ASSERT_EQ(janela.teclas.size(), 2);
    EXPECT_EQ(janela.teclas[1].first, Qt::Key_Escape);
    EXPECT_EQ(janela.teclas[1].second, Qt::NoModifier);

    teclas(":z\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(janela.teclas.size(), 2);
    EXPECT_EQ(campo->toPlainText(), "texto");

    // A window shortcut gets the key as it would a typed one.
    QShortcut salvar(QKeySequence(Qt::CTRL | Qt::Key_Return), &janela);
    QSignalSpy ativado(&salvar, &QShortcut::activated);
    QApplication::setActiveWindow(&janela);
    campo->setFocus();
    teclas(":x\n");
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &janela);
    EXPECT_EQ(ativado.count(), 1);
    EXPECT_EQ(janela.teclas.size(), 2);
}

TEST_F(CampoVimTest, Visual)
{
    vim("abcdef", 1);
    teclas("vl");
    EXPECT_EQ(campo->faixaVisual(), qMakePair(1, 3));
    teclas("d");
    EXPECT_EQ(campo->toPlainText(), "abcdef");
    EXPECT_EQ(campo->modo(), ModoVim::visual);
    teclas("d");
    EXPECT_EQ(campo->toPlainText(), "adef");
    EXPECT_EQ(campo->modo(), ModoVim::navegar);
    EXPECT_EQ(selos.last(), std::nullopt);

    vim("um\ndois\ntres\n", 4);
    teclas("V");
    EXPECT_EQ(campo->modo(), ModoVim::visual);
    teclas("j");
    EXPECT_EQ(campo->cursorVisual(), 10);
    teclas("y");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "dois\ntres\n");
    EXPECT_EQ(campo->modo(), ModoVim::navegar);
    EXPECT_EQ(caret(), 3);

    // Deleting the last lines by line also takes the line feed before them.
    vim("um\ndois", 4);
    teclas("Vdd");
    EXPECT_EQ(campo->toPlainText(), "um");

    vim("abc", 0);
    teclas("V");
    EXPECT_EQ(selos.last(), QString("V-LINHA"));
    teclas("v");
    EXPECT_EQ(selos.last(), QString("VISUAL"));
    EXPECT_EQ(campo->modo(), ModoVim::visual);
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_EQ(campo->modo(), ModoVim::navegar);
}

TEST_F(CampoVimTest, NegritoComCtrlB)
{
    campo->setPlainText("um dois tres");
    QTextCursor c = campo->textCursor();
    c.setPosition(3);
    c.setPosition(7, QTextCursor::KeepAnchor);
    campo->setTextCursor(c);
    QTest::keyClick(campo, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(campo->toPlainText(), "um **dois** tres");
    EXPECT_EQ(campo->textCursor().selectedText(), "dois");
    QTest::keyClick(campo, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(campo->toPlainText(), "um dois tres");
    EXPECT_EQ(campo->textCursor().selectedText(), "dois");

    campo->setPlainText("um **dois** tres");
    c = campo->textCursor();
    c.setPosition(3);
    c.setPosition(11, QTextCursor::KeepAnchor);
    campo->setTextCursor(c);
    campo->alternarNegrito();
    EXPECT_EQ(campo->toPlainText(), "um dois tres");
    EXPECT_EQ(campo->textCursor().selectedText(), "dois");

    campo->colocarCaret(0);
    campo->alternarNegrito();
    EXPECT_EQ(campo->toPlainText(), "****um dois tres");
    EXPECT_EQ(caret(), 2);
}

TEST_F(CampoVimTest, ModificadoresDaoAsTeclasAoEditor)
{
    vim("ab", 0);
    QTest::keyClick(campo, Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(caret(), 1);
    QTest::keyClick(campo, 'x', Qt::ControlModifier);
    EXPECT_EQ(campo->toPlainText(), "ab");
    EXPECT_EQ(bipes, 0);

    // Leaving navigation closes an open line.
    teclas("/a");
    campo->setModo(ModoVim::inserir);
    EXPECT_EQ(campo->busca(), std::nullopt);
    EXPECT_EQ(selos.last(), std::nullopt);
}

// Under X11 Shift arrives as a key press of its own, before the capital letter it makes.
TEST_F(CampoVimTest, ShiftSozinhoNaoEhTecla)
{
    const auto comShift = [this](Qt::Key tecla, const QString &texto) {
        QTest::keyPress(campo, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Click, campo, tecla, texto, Qt::ShiftModifier);
        QTest::keyRelease(campo, Qt::Key_Shift, Qt::NoModifier);
    };

    vim("um\ndois\n  tres", 0);
    comShift(Qt::Key_G, QStringLiteral("G"));
    EXPECT_EQ(caret(), 10);
    EXPECT_EQ(bipes, 0);

    // A pending operator waits through the Shift press.
    vim("um\ndois", 0);
    teclas("d");
    QTest::keyPress(campo, Qt::Key_Shift, Qt::ShiftModifier);
    teclas("d");
    EXPECT_EQ(campo->toPlainText(), "dois");
    EXPECT_EQ(bipes, 0);

    vim("abc Foo", 0);
    teclas("/");
    comShift(Qt::Key_F, QStringLiteral("F"));
    teclas("oo");
    EXPECT_EQ(campo->busca(), QString("Foo"));
    EXPECT_EQ(selos.last(), std::optional<QString>("/Foo"));
    teclas("\n");
    EXPECT_EQ(caret(), 4);
    EXPECT_EQ(bipes, 0);
}

TEST(CampoVimMedidaTest, WhileTheEditingProbeIsOpenEveryKeyOfAVimViewIsCounted)
{
    TestHome home;
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *semVim = new CampoVim(&janela);
    auto *comVim = new CampoVim(&janela);
    comVim->setVimLigado(true);
    comVim->setModo(ModoVim::navegar);
    auto *outro = new QLineEdit(&janela);
    layout->addWidget(semVim);
    layout->addWidget(comVim);
    layout->addWidget(outro);
    janela.show();

    QTest::keyClicks(semVim, QStringLiteral("antes"));
    MedidaDaEdicao::comecar(QStringLiteral("K"), 5, 1);
    QTest::keyClicks(semVim, QStringLiteral("ab"));
    QTest::keyClicks(comVim, QStringLiteral("jj"));
    QTest::keyClicks(outro, QStringLiteral("nada"));
    MedidaDaEdicao::fechar();
    QTest::keyClicks(semVim, QStringLiteral("depois"));

    EXPECT_EQ(semVim->texto(), QStringLiteral("antesabdepois"));
    Log::flush();
    const QString log = QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("nó: fim da edição de K: 4 teclas em ")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("sem medida")));
}

// The last line is the last one drawn: a paragraph wrapped by the width ends on its own line.
TEST_F(CampoVimTest, GGoesToTheLastLineOnScreenAlsoInAWrappedParagraph)
{
    janela.resize(160, 300);
    QApplication::processEvents();
    const QString longo = QStringLiteral("palavra ").repeated(12) + QStringLiteral("fim");
    for (const QString &texto : {longo, QStringLiteral("curta\n") + longo}) {
        SCOPED_TRACE(texto.toStdString());
        vim(texto, 0);
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_G, QStringLiteral("G"), Qt::ShiftModifier);
        const int ultima = caret();
        const QTextBlock bloco = campo->document()->lastBlock();
        ASSERT_GT(bloco.layout()->lineCount(), 1) << "the paragraph wraps";
        const QTextLine linha = bloco.layout()->lineAt(bloco.layout()->lineCount() - 1);
        EXPECT_EQ(ultima, bloco.position() + linha.textStart());
        EXPECT_GT(campo->cursorRect().top(), campo->cursorRect(QTextCursor(bloco)).top());

        // In visual mode the moving end goes there too.
        vim(texto, 0);
        teclas("v");
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_G, QStringLiteral("G"), Qt::ShiftModifier);
        EXPECT_EQ(campo->textCursor().selectionEnd(), ultima + 1);
        campo->setModo(ModoVim::navegar);
    }
}
