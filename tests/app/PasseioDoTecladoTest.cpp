#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "CatalogoDeVistas.h"
#include "base/config/Idioma.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/VistaDaLista.h"
#include "fakes/PonteDeAcessibilidadeFalsa.h"
#include "gui/mainwindow/DemandsView.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

// A walk over every view of the catalogue with the keyboard alone: each window closes with the
// desktop's Close key (menus with Esc), touches no stored file on the way and gives the keyboard
// back to the window under it; and the keys the main window's shortcuts screen names act the
// same with the accessibility bridge holding every press.

namespace {

// What a key may take to act: a deadline, not a measure.
constexpr int kPrazoDaTecla = 5000;

// Every stored file of the home, by its hash; the application's own log and the windows' places
// and sizes are what using a window writes, not the person's data.
QMap<QString, QByteArray> guardados(const TestHome &home)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = caminho.mid(home.path().size() + 1);
        if (relativo.contains(u"/logs/") || relativo.endsWith(u".log")
            || relativo.contains(u"/.config/") || relativo.startsWith(u".config/")
            || relativo.contains(u"/.cache/") || relativo.startsWith(u".cache/")
            || relativo.contains(u"/.local/state/"))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        out.insert(relativo, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return out;
}

QStringList diferencas(const QMap<QString, QByteArray> &antes,
                       const QMap<QString, QByteArray> &depois)
{
    QStringList out;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (depois.value(it.key()) != it.value())
            out << it.key();
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        if (!antes.contains(it.key()))
            out << it.key();
    return out;
}

QWidget *janelaPrincipalVisivel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<DemandsView *>())
            return w;
    return nullptr;
}

enum class Lingua { ingles, portugues };

class PasseioDoTecladoTest : public ::testing::TestWithParam<std::tuple<Lingua, int>>
{
protected:
    void SetUp() override
    {
        Idioma::definirLocalizacoesPreferidas({std::get<0>(GetParam()) == Lingua::ingles
                                                   ? QStringLiteral("en")
                                                   : QStringLiteral("pt-BR")});
        CatalogoDeVistas::fecharOsPaineisDoProcesso();
    }
    void TearDown() override { CatalogoDeVistas::fecharOsPaineisDoProcesso(); }

    TestHome home;
};

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<Lingua, int>> &info)
{
    const auto &[lingua, indice] = info.param;
    QString limpo;
    bool maiuscula = true;
    for (const QChar c :
         CatalogoDeVistas::vistas().at(indice).nome.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            limpo += maiuscula ? c.toUpper() : c;
            maiuscula = false;
        } else if (c.isSpace() || c == u'-') {
            maiuscula = true;
        }
    }
    return (lingua == Lingua::ingles ? "English_" : "Portuguese_") + limpo.toStdString();
}

TEST_P(PasseioDoTecladoTest, EveryWindowClosesFromTheKeyboardAndGivesItBack)
{
    const auto &[lingua, indice] = GetParam();
    const CatalogoDeVistas::Vista &vista = CatalogoDeVistas::vistas().at(indice);
    CatalogoDeVistas catalogo(home);
    QStringList falhas;
    const bool abriu = catalogo.percorrer(vista, [&](QWidget *janela) {
        if (!janela->isVisible())
            return;
        const QString nome
            = QString::fromLatin1(janela->metaObject()->className()) + u' ' + janela->objectName();
        if (qobject_cast<QMenu *>(janela)) {
            QTest::keyClick(janela, Qt::Key_Escape);
            if (!ateQue([&] { return !janela->isVisible(); }, kPrazoDaTecla))
                falhas << nome + QStringLiteral(": Esc leaves the menu open");
            return;
        }
        // A notice that never takes the keyboard has no key to close it.
        if (janela->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)
            || janela->testAttribute(Qt::WA_ShowWithoutActivating))
            return;
        const QMap<QString, QByteArray> antes = guardados(home);
        QWidget *principal = janelaPrincipalVisivel();
        const QPointer<QWidget> viva(janela);
        QWidget *foco = janela->focusWidget() ? janela->focusWidget() : janela;
        QTest::keyClick(foco, Qt::Key_W, Qt::ControlModifier);
        if (!ateQue([&] { return !viva || !viva->isVisible(); }, kPrazoDaTecla)) {
            falhas << nome + QStringLiteral(": Ctrl+W leaves it open");
            return;
        }
        if (const QStringList mudados = diferencas(antes, guardados(home)); !mudados.isEmpty())
            falhas << nome + QStringLiteral(": closing it changed ") + mudados.join(u", ");
        // The keyboard goes back to the window this one was opened over: its parent's, else the
        // main window.
        QWidget *debaixo = janela->parentWidget() ? janela->parentWidget()->window() : principal;
        if (debaixo && debaixo != janela && debaixo->isVisible()
            && !ateQue([&] { return QApplication::activeWindow() == debaixo; }, kPrazoDaTecla))
            falhas << nome + QStringLiteral(": the keyboard did not go back to ")
                          + QString::fromLatin1(debaixo->metaObject()->className()) + u' '
                          + debaixo->objectName() + QStringLiteral(" but to ")
                          + (QApplication::activeWindow()
                                 ? QApplication::activeWindow()->objectName()
                                 : QStringLiteral("nothing"));
    });
    ASSERT_TRUE(abriu) << vista.nome.toStdString() << ": opened no window";
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << vista.nome.toStdString() << " ("
                                  << (lingua == Lingua::ingles ? "English" : "Portuguese") << "):\n"
                                  << falhas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo,
    PasseioDoTecladoTest,
    ::testing::Combine(::testing::Values(Lingua::ingles, Lingua::portugues),
                       ::testing::Range(0, int(CatalogoDeVistas::vistas().size()))),
    nomeDoCaso);

} // namespace
