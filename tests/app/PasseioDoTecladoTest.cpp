#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "CatalogoDeVistas.h"
#include "base/config/Idioma.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/VistaDaLista.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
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

std::string nomeDoPasseio(const ::testing::TestParamInfo<std::tuple<Lingua, int>> &info)
{
    const auto &[lingua, indice] = info.param;
    return (lingua == Lingua::ingles ? "English_" : "Portuguese_")
           + CatalogoDeVistas::nomeDeTeste(indice);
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
        // A window may be deleted as it closes.
        const QPointer<QWidget> viva(janela);
        if (qobject_cast<QMenu *>(janela)) {
            QTest::keyClick(janela, Qt::Key_Escape);
            if (!ateQue([&] { return !viva || !viva->isVisible(); }, kPrazoDaTecla))
                falhas << nome + QStringLiteral(": Esc leaves the menu open");
            return;
        }
        // A notice that never takes the keyboard has no key to close it.
        if (janela->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)
            || janela->testAttribute(Qt::WA_ShowWithoutActivating))
            return;
        const QMap<QString, QByteArray> antes = guardados(home);
        QWidget *principal = janelaPrincipalVisivel();
        // The keyboard goes back to the window this one was opened over: its parent's, else the
        // main window.
        const QPointer<QWidget> debaixo
            = janela->parentWidget() ? janela->parentWidget()->window() : principal;
        QWidget *foco = janela->focusWidget() ? janela->focusWidget() : janela;
        QTest::keyClick(foco, Qt::Key_W, Qt::ControlModifier);
        if (!ateQue([&] { return !viva || !viva->isVisible(); }, kPrazoDaTecla)) {
            falhas << nome + QStringLiteral(": Ctrl+W leaves it open");
            return;
        }
        if (const QStringList mudados = diferencas(antes, guardados(home)); !mudados.isEmpty())
            falhas << nome + QStringLiteral(": closing it changed ") + mudados.join(u", ");
        if (debaixo && debaixo != viva && debaixo->isVisible()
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
    nomeDoPasseio);

// A key of the shortcuts screen as a key press: its modifier signs, then one key.
struct TeclaDaTela
{
    QString texto;
    int key = 0;
    Qt::KeyboardModifiers mods;
    QString caracteres;
};

std::optional<TeclaDaTela> daTela(const QString &texto)
{
    TeclaDaTela t{texto, 0, {}, {}};
    QString resto = texto;
    while (!resto.isEmpty()) {
        const QChar c = resto.front();
        if (c == u'⌘')
            t.mods |= Qt::ControlModifier;
        else if (c == u'⇧')
            t.mods |= Qt::ShiftModifier;
        else if (c == u'⌥')
            t.mods |= Qt::AltModifier;
        else if (c == u'⌃')
            t.mods |= Qt::MetaModifier;
        else
            break;
        resto.remove(0, 1);
    }
    static const QHash<QString, int> nomeadas{{QStringLiteral("⏎"), Qt::Key_Return},
                                              {QStringLiteral("⇥"), Qt::Key_Tab},
                                              {QStringLiteral("esc"), Qt::Key_Escape},
                                              {QStringLiteral("↑"), Qt::Key_Up},
                                              {QStringLiteral("↓"), Qt::Key_Down},
                                              {QStringLiteral("←"), Qt::Key_Left},
                                              {QStringLiteral("→"), Qt::Key_Right}};
    if (nomeadas.contains(resto)) {
        t.key = nomeadas.value(resto);
        if (t.key == Qt::Key_Tab && t.mods.testFlag(Qt::ShiftModifier))
            t.key = Qt::Key_Backtab;
        if (t.key == Qt::Key_Escape)
            t.caracteres = QString(QChar(0x1b));
        return t;
    }
    if (resto.size() != 1 || resto.front().unicode() >= 128)
        return std::nullopt;
    const QChar c = resto.front();
    t.caracteres = t.mods.testFlag(Qt::ControlModifier) ? QString() : QString(c);
    if (c.isLetter()) {
        t.key = Qt::Key_A + (c.toUpper().unicode() - u'A');
        if (c.isUpper())
            t.mods |= Qt::ShiftModifier;
        else if (t.mods.testFlag(Qt::ShiftModifier) && !t.caracteres.isEmpty())
            t.caracteres = QString(c.toUpper());
    } else {
        // Qt's key codes for the printable ASCII signs are their code points.
        t.key = c.unicode();
    }
    return t;
}

// The keys the main window's shortcuts screen names, but those that hand the work to another
// program (dictation, the agent's terminal, the browser) or open a window of their own.
QList<TeclaDaTela> teclasDaJanelaPrincipal()
{
    static const QStringList fora{QStringLiteral("v"),
                                  QStringLiteral("w"),
                                  QStringLiteral("⇧U"),
                                  QStringLiteral("⇧L"),
                                  QStringLiteral("b"),
                                  QStringLiteral("⌘I"),
                                  QStringLiteral("⌘⇧N"),
                                  QStringLiteral("l")};
    QList<TeclaDaTela> out;
    QSet<QString> vistas;
    for (const VistaDaLista::Secao &secao : VistaDaLista::mapaDeAtalhos()) {
        // The one-line grammar and the vim field are words to type, the map's and every window's
        // keys belong to other windows too.
        if (secao.titulo.startsWith(u"Escrever") || secao.titulo.startsWith(u"Campo")
            || secao.titulo.startsWith(u"Mapa") || secao.titulo.startsWith(u"Todas"))
            continue;
        for (const auto &linha : secao.linhas) {
            for (const QString &parte : linha.first.split(u' ', Qt::SkipEmptyParts)) {
                if (fora.contains(parte) || vistas.contains(parte))
                    continue;
                if (const std::optional<TeclaDaTela> t = daTela(parte)) {
                    vistas.insert(parte);
                    out.append(*t);
                }
            }
        }
    }
    return out;
}

// What the person sees of the main window, and which stored files changed since `base`.
QString retrato(DemandsModel &m, const TestHome &home, const QMap<QString, QByteArray> &base)
{
    QStringList partes{m.selecionada().value_or(QString()),
                       QString::number(int(m.foco())),
                       m.tarefaEmFoco().value_or(QString()),
                       m.buscaGeralAberta() ? QStringLiteral("busca") : QString(),
                       m.daLista().paletaAberta() ? QStringLiteral("paleta") : QString(),
                       m.estadoDosComandos()->aberta() ? QStringLiteral("comandos") : QString(),
                       m.daThread().confirmandoAprovacao().value_or(QString()),
                       m.confirmandoExclusao().value_or(QString()),
                       m.aviso().value_or(QString())};
    QStringList janelas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            janelas << QString::fromLatin1(w->metaObject()->className()) + u':' + w->objectName();
    janelas.sort();
    partes << janelas;
    QStringList mudados = diferencas(base, guardados(home));
    mudados.sort();
    partes << mudados;
    return partes.join(u'|');
}

// The same keys, pressed one after another on two fresh main windows, one of them with the
// accessibility bridge holding every press: after each key both show and store the same.
TEST(PasseioDoTecladoDaJanelaPrincipal, EachAdvertisedKeyActsOnceWithTheBridgeHoldingThePresses)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    const QList<TeclaDaTela> teclas = teclasDaJanelaPrincipal();
    ASSERT_GT(teclas.size(), 30) << "the shortcuts screen names the window's keys";
    const auto percorrer = [&](bool comPonte) {
        CatalogoDeVistas::fecharOsPaineisDoProcesso();
        TestHome home;
        CatalogoDeVistas catalogo(home);
        QStringList retratos;
        QWidget *janela = catalogo.janelaPrincipal();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        DemandsModel &m = catalogo.modelo();
        // What the start-up writes by itself (a day's record) lands before the first key: the
        // window is read until two looks in a row find it the same.
        QMap<QString, QByteArray> base = guardados(home);
        QString visto = retrato(m, home, base);
        int iguais = 0;
        ateQue(
            [&] {
                const QDeadlineTimer volta(300);
                while (!volta.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                const QString agora = retrato(m, home, base);
                iguais = agora == visto ? iguais + 1 : 0;
                visto = agora;
                return iguais >= 2;
            },
            kPrazoDaTecla);
        base = guardados(home);
        m.setAviso(std::nullopt);
        std::optional<PonteDeAcessibilidadeFalsa> ponte;
        if (comPonte)
            ponte.emplace();
        // A window that runs a loop of its own is closed as it shows: the walk stays here.
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [] {
            for (QWidget *w :
                 {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
                if (w)
                    w->close();
        });
        vigia.start();
        for (const TeclaDaTela &t : teclas) {
            QTest::keyClick(janela->windowHandle(), Qt::Key(t.key), t.mods);
            if (ponte)
                ponte->devolver();
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            retratos << t.texto + u' ' + retrato(m, home, base);
            // Every other window closed again: the next key is the main window's.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != janela && !w->inherits("QMenu"))
                    w->close();
            if (!janela->isVisible())
                janela->show();
            janela->activateWindow();
        }
        CatalogoDeVistas::fecharOsPaineisDoProcesso();
        return retratos;
    };
    const QStringList sem = percorrer(false);
    const QStringList com = percorrer(true);
    ASSERT_EQ(sem.size(), com.size());
    for (qsizetype i = 0; i < sem.size(); ++i) {
        ASSERT_EQ(sem.at(i).toStdString(), com.at(i).toStdString())
            << "after " << teclas.at(i).texto.toStdString()
            << ", with the bridge holding the presses";
    }
}

} // namespace
