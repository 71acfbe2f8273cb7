#include "gui/widgets/CampoDeTexto.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "base/settings/Preferencias.h"
#include "support/TestHome.h"

namespace {

class CampoDeTextoTest : public HomeTest
{
protected:
    CampoDeTexto::Opcoes opcoes(std::optional<int> maximas = 5)
    {
        CampoDeTexto::Opcoes o;
        o.fonte = QFont(QStringLiteral("Sans"), 12);
        o.recuo = QSizeF(6, 4);
        o.margemDaLinha = 2;
        o.linhasMaximas = maximas;
        o.linhasMinimas = 1;
        return o;
    }

    void ligarVim(bool ligado)
    {
        home.write(".quenvar/config.json", ligado ? "{\"vimMode\": true}" : "{\"vimMode\": false}");
    }

    qreal linha(const CampoDeTexto::Opcoes &o) const
    {
        return std::ceil(QFontMetricsF(o.fonte).lineSpacing());
    }
};

} // namespace

TEST_F(CampoDeTextoTest, AlturaEntreMinimoEMaximo)
{
    const CampoDeTexto::Opcoes o = opcoes();
    CampoDeTexto campo(QString(), o);
    const qreal uma = linha(o) + 2 * o.recuo.height();
    EXPECT_DOUBLE_EQ(campo.tamanhoPara(300)->height(), uma);

    campo.setTexto("a\n");
    const qreal duas = campo.tamanhoPara(300)->height();
    campo.setTexto("a");
    EXPECT_DOUBLE_EQ(campo.tamanhoPara(300)->height(), uma);
    EXPECT_GT(duas, uma + linha(o) * 0.9);

    campo.setTexto("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    EXPECT_DOUBLE_EQ(campo.tamanhoPara(300)->height(), 5 * linha(o) + 2 * o.recuo.height());

    EXPECT_EQ(campo.tamanhoPara(0), std::nullopt);
    EXPECT_EQ(campo.tamanhoPara(qInf()), std::nullopt);
    CampoDeTexto livre(QString("x"), opcoes(std::nullopt));
    EXPECT_EQ(livre.tamanhoPara(300), std::nullopt);
    EXPECT_FALSE(livre.hasHeightForWidth());
}

TEST_F(CampoDeTextoTest, MedidaGuardadaAteVinteDeDiferenca)
{
    CampoDeTexto campo(QString("texto"), opcoes());
    ASSERT_TRUE(campo.tamanhoPara(300));
    ASSERT_TRUE(campo.tamanhoPara(285));
    EXPECT_EQ(campo.coordenador().ultimaMedida->largura, 300);
    ASSERT_TRUE(campo.tamanhoPara(280));
    EXPECT_EQ(campo.coordenador().ultimaMedida->largura, 280);

    // A new text is measured again at any width.
    campo.setTexto("outro");
    ASSERT_TRUE(campo.tamanhoPara(281));
    EXPECT_EQ(campo.coordenador().ultimaMedida->largura, 281);
    EXPECT_EQ(campo.coordenador().ultimaMedida->texto, "outro");
}

TEST_F(CampoDeTextoTest, TextoDoDonoEEdicoes)
{
    CampoDeTexto campo(QString("início"), opcoes());
    int alturas = 0;
    CampoDeTexto::Opcoes o = opcoes();
    o.aoMudarAltura = [&] { ++alturas; };
    campo.atualizar(o);
    EXPECT_EQ(campo.campoVim()->toPlainText(), "início");

    QStringList mudancas;
    QObject::connect(
        &campo, &CampoDeTexto::textoMudou, [&](const QString &t) { mudancas.append(t); });
    campo.setTexto("do dono");
    EXPECT_TRUE(mudancas.isEmpty());

    campo.campoVim()->colocarCaret(7);
    QTest::keyClicks(campo.campoVim(), "!");
    EXPECT_EQ(mudancas, QStringList{"do dono!"});
    EXPECT_EQ(campo.texto(), "do dono!");
    EXPECT_EQ(alturas, 1);
    QTest::keyClick(campo.campoVim(), Qt::Key_Return);
    EXPECT_EQ(alturas, 2);
    campo.campoVim()->undo();
    EXPECT_EQ(campo.texto(), "do dono!");
}

TEST_F(CampoDeTextoTest, TabSegueOModo)
{
    int tabs = 0;
    int voltas = 0;
    CampoDeTexto::Opcoes o = opcoes();
    o.aoTab = [&] { ++tabs; };
    o.aoShiftTab = [&] { ++voltas; };
    CampoDeTexto campo(QString("ab"), o);
    CampoVim *vista = campo.campoVim();
    QTest::keyClick(vista, Qt::Key_Tab);
    QTest::keyClick(vista, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(voltas, 1);
    EXPECT_EQ(campo.texto(), "ab");

    ligarVim(true);
    campo.atualizar();
    ASSERT_TRUE(vista->vimLigado());
    ASSERT_EQ(vista->modo(), ModoVim::inserir);
    QTextCursor c = vista->textCursor();
    c.setPosition(0);
    c.setPosition(1, QTextCursor::KeepAnchor);
    vista->setTextCursor(c);
    QTest::keyClick(vista, Qt::Key_Tab);
    EXPECT_EQ(campo.texto(), "    b");
    EXPECT_EQ(tabs, 1);

    int bipes = 0;
    Bipe::definir([&] { ++bipes; });
    struct Caso
    {
        const char *texto;
        int caret;
        const char *esperado;
        int caretDepois;
    };
    const Caso casos[] = {
        {"\tx", 2, "x", 1},
        {"      x", 7, "  x", 3},
        {" x", 0, "x", 0},
        {"  \tx", 4, "x", 1},
        {"   \t x", 6, " x", 2},
        {"um\n    dois", 5, "um\ndois", 3},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto);
        campo.setTexto(QString::fromUtf8(k.texto));
        vista->colocarCaret(k.caret);
        QTest::keyClick(vista, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(campo.texto(), QString::fromUtf8(k.esperado));
        EXPECT_EQ(vista->textCursor().position(), k.caretDepois);
    }
    EXPECT_EQ(bipes, 0);
    for (const char *semRecuo : {"x", "a\n"}) {
        campo.setTexto(semRecuo);
        vista->colocarCaret(vista->tamanhoDoTexto());
        QTest::keyClick(vista, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(voltas, 1);
    Bipe::definir({});
}

TEST_F(CampoDeTextoTest, SeloEBordaSeguemOAjuste)
{
    CampoDeTexto::Opcoes o = opcoes();
    o.nasceNavegando = true;
    CampoDeTexto campo(QString(), o);
    campo.show();
    EXPECT_FALSE(campo.selo()->isVisible());
    EXPECT_EQ(campo.larguraDaBorda(), 0);

    ligarVim(true);
    campo.atualizar();
    EXPECT_FALSE(campo.selo()->isVisible()) << "no badge on a field without the keyboard";
    campo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&campo));
    campo.campoVim()->setFocus();
    EXPECT_TRUE(campo.selo()->isVisible());
    EXPECT_EQ(campo.selo()->rotulo(), "NAV");
    EXPECT_EQ(campo.larguraDaBorda(), 2);
    EXPECT_EQ(campo.campoVim()->modo(), ModoVim::navegar);

    QTest::keyClick(campo.campoVim(), 'i');
    EXPECT_EQ(campo.selo()->rotulo(), "INSERT");
    EXPECT_EQ(campo.larguraDaBorda(), 1);

    campo.campoVim()->setModo(ModoVim::navegar);
    QTest::keyClick(campo.campoVim(), ':');
    QTest::keyClick(campo.campoVim(), 'w');
    EXPECT_EQ(campo.selo()->rotulo(), ":w");
    QTest::keyClick(campo.campoVim(), Qt::Key_Escape);
    EXPECT_EQ(campo.selo()->rotulo(), "NAV");

    ligarVim(false);
    campo.atualizar();
    EXPECT_FALSE(campo.selo()->isVisible());
    EXPECT_EQ(campo.larguraDaBorda(), 0);
    EXPECT_EQ(campo.campoVim()->modo(), ModoVim::inserir);

    // Created with the setting on, a field starts in insert mode unless asked otherwise.
    ligarVim(true);
    CampoDeTexto outro(QString(), opcoes());
    EXPECT_EQ(outro.campoVim()->modo(), ModoVim::inserir);
    EXPECT_EQ(outro.selo()->rotulo(), "INSERT");
}

// The vim setting is kept between updates, yet every way the file changes reaches the next
// one: the settings window's write, a hand edit in place, the file gone.
TEST_F(CampoDeTextoTest, AjusteDoVimSeguidoEntreAtualizacoes)
{
    CampoDeTexto campo(QString(), opcoes());
    campo.campoVim()->setFocus();
    ASSERT_FALSE(campo.campoVim()->vimLigado());
    Preferencias preferencias;
    struct Passo
    {
        const char *como;
        std::function<void()> mudar;
        bool vim;
    };
    const QString arquivo = Config::filePath();
    const QList<Passo> passos{
        {"janela de ajustes",
         [&] { ASSERT_FALSE(preferencias.gravar([](Config &c) { c.vimMode = true; })); },
         true},
        {"sem mudar nada", [] {}, true},
        {"editado à mão no lugar",
         [&] {
             QFile f(arquivo);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("{\"vimMode\": false}");
         },
         false},
        {"janela de ajustes de novo",
         [&] { ASSERT_FALSE(preferencias.gravar([](Config &c) { c.vimMode = true; })); },
         true},
        {"arquivo apagado", [&] { ASSERT_TRUE(QFile::remove(arquivo)); }, false},
        {"arquivo de volta",
         [&] { home.write(".quenvar/config.json", "{\"vimMode\":  true}"); },
         true},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.como);
        p.mudar();
        campo.atualizar();
        EXPECT_EQ(campo.campoVim()->vimLigado(), p.vim);
        EXPECT_EQ(campo.selo()->isVisibleTo(&campo), p.vim);
    }
}

TEST_F(CampoDeTextoTest, FocoPorPedidoEAoAparecer)
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *linhaAtiva = new QLineEdit(&janela);
    layout->addWidget(linhaAtiva);
    CampoDeTexto::Opcoes o = opcoes();
    o.tokenDeFoco = 3;
    auto *campo = new CampoDeTexto(QString("ok 😀"), o, &janela);
    layout->addWidget(campo);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), campo->campoVim());
    linhaAtiva->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), linhaAtiva);

    o.tokenDeFoco = 4;
    campo->atualizar(o);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), campo->campoVim());
    EXPECT_EQ(campo->campoVim()->textCursor().position(), 5);

    linhaAtiva->setFocus();
    CampoDeTexto::Opcoes focar = opcoes();
    focar.focarAoAparecer = true;
    auto *novo = new CampoDeTexto(QString(), focar, &janela);
    layout->addWidget(novo);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), linhaAtiva);
    Log::flush();
    EXPECT_TRUE(QString::fromUtf8(home.read(".quenvar/quenvar.log"))
                    .contains("campo: nasceu sem pegar o foco — já havia um campo ativo"));
}

// A field at the height it asks for shows all its lines: a scroll bar comes only past the most.
TEST_F(CampoDeTextoTest, ScrollBarOnlyPastTheMostLines)
{
    for (const int maximas : {1, 4}) {
        QWidget janela;
        auto *coluna = new QVBoxLayout(&janela);
        auto *campo = new CampoDeTexto(QString(), opcoes(maximas), &janela);
        coluna->addWidget(campo);
        coluna->addStretch(1);
        janela.resize(320, 400);
        janela.show();
        QStringList linhas;
        for (int n = 0; n <= maximas + 1; ++n) {
            campo->setTexto(linhas.join(u'\n'));
            // The scroll area shows or hides its bar a turn after the range changes.
            QApplication::processEvents();
            QApplication::processEvents();
            QScrollBar *barra = campo->campoVim()->verticalScrollBar();
            const bool passou = std::max<qsizetype>(linhas.size(), 1) > maximas;
            EXPECT_EQ(barra->isVisible(), passou)
                << maximas << " lines at most, " << linhas.size() << " typed, field "
                << campo->height() << " px high";
            linhas << QStringLiteral("linha %1").arg(n + 1);
        }
    }
}

// Switched in the settings, vim mode reaches the open fields at once, and only the field that
// has the keyboard shows its badge.
TEST_F(CampoDeTextoTest, TheVimSwitchReachesOpenFieldsAtOnceAndOneBadgeShows)
{
    ligarVim(false);
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *escrevendo = new CampoDeTexto(QString(), opcoes(), &janela);
    CampoDeTexto::Opcoes navegando = opcoes();
    navegando.nasceNavegando = true;
    auto *outro = new CampoDeTexto(QString(), navegando, &janela);
    layout->addWidget(escrevendo);
    layout->addWidget(outro);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    escrevendo->campoVim()->setFocus();
    QTest::keyClicks(escrevendo->campoVim(), QStringLiteral("ab"));

    ASSERT_FALSE(Preferencias::shared().gravar([](Config &c) { c.vimMode = true; }));
    EXPECT_TRUE(escrevendo->campoVim()->vimLigado());
    EXPECT_TRUE(outro->campoVim()->vimLigado());
    EXPECT_EQ(escrevendo->campoVim()->modo(), ModoVim::inserir) << "still writing";
    EXPECT_EQ(outro->campoVim()->modo(), ModoVim::navegar);
    EXPECT_TRUE(escrevendo->selo()->isVisible());
    EXPECT_EQ(escrevendo->selo()->rotulo(), "INSERT");
    EXPECT_FALSE(outro->selo()->isVisible()) << "one badge, on the field with the keyboard";

    outro->campoVim()->setFocus();
    EXPECT_FALSE(escrevendo->selo()->isVisible());
    EXPECT_TRUE(outro->selo()->isVisible());
    EXPECT_EQ(outro->selo()->rotulo(), "NAV");

    ASSERT_FALSE(Preferencias::shared().gravar([](Config &c) { c.vimMode = false; }));
    EXPECT_FALSE(outro->campoVim()->vimLigado());
    EXPECT_FALSE(outro->selo()->isVisible());
}
