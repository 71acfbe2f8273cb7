#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QTest>

#include "JanelaDeTeste.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/widgets/Paletas.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/Repintura.h"
#include "support/AteQue.h"
#include "support/PortasDeTeste.h"
#include "support/TestHome.h"

// A switch of the desktop's colour scheme while windows are open: their widgets look as they
// would in windows built in the new palette.

namespace {

struct JanelaAberta
{
    PortasDeTeste &portas;
    DemandsModel::Ambiente ambiente;
    QList<ThreadDeDemandas> threads;
    std::unique_ptr<DemandsWindowController> c;

    explicit JanelaAberta(PortasDeTeste &p)
        : portas(p)
    {
        for (const char *chave : {"alfa-0001", "beta-0002"})
            threads.append(threadDeTeste(QString::fromLatin1(chave), QStringLiteral("Alfa")));
        ambiente.lerThreads = [this] { return threads; };
        ambiente.assinatura = [] { return QStringLiteral("1"); };
        ambiente.aoFundo = [](QObject *,
                              std::function<DemandsModel::Leitura()> trabalho,
                              std::function<void(DemandsModel::Leitura)> volta) {
            volta(trabalho());
        };
        c = std::make_unique<DemandsWindowController>(
            DemandsWindowController::Modo::completa(), portas, ambiente);
        c->modelo().selecionar(threads.first().chave, QStringLiteral("teste"));
        c->show();
        c->window()->resize(1280, 800);
    }
};

// Each shown widget by its place in the window: the chain of object names (or classes) from
// the window down, and its rank among siblings of the same name.
QHash<QString, QWidget *> porLugar(QWidget *janela)
{
    QHash<QString, QWidget *> lugares;
    std::function<void(QWidget *, const QString &)> descer = [&](QWidget *w, const QString &em) {
        QHash<QString, int> vistos;
        for (QObject *o : w->children()) {
            auto *f = qobject_cast<QWidget *>(o);
            if (!f || f->isWindow() || !f->isVisible())
                continue;
            const QString nome = f->objectName().isEmpty()
                                     ? QString::fromLatin1(f->metaObject()->className())
                                     : f->objectName();
            const QString lugar = em + QLatin1Char('/') + nome + QLatin1Char('#')
                                  + QString::number(vistos[nome]++);
            lugares.insert(lugar, f);
            descer(f, lugar);
        }
    };
    descer(janela, QString());
    return lugares;
}

// A palette the application's code set on the widget itself, outside a style sheet: its colours
// were taken when it was built, and follow only where its painting is heard again.
bool paletaPropria(const QWidget *w)
{
    if (!w->testAttribute(Qt::WA_SetPalette))
        return false;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (!p->styleSheet().isEmpty())
            return false;
    }
    return true;
}

// What differs between a widget and its twin: style sheet, colours of its palette, and if
// `inteira` the symbols its button or label shows.
QStringList diferencas(QWidget *a, QWidget *b, bool inteira)
{
    QStringList d;
    if (a->styleSheet() != b->styleSheet())
        d << QStringLiteral("style sheet \"%1\" ≠ \"%2\"").arg(a->styleSheet(), b->styleSheet());
    if (inteira) {
        const auto figura = [](const QIcon &i, QSize lado) { return i.pixmap(lado).toImage(); };
        if (auto *x = qobject_cast<QAbstractButton *>(a)) {
            auto *y = static_cast<QAbstractButton *>(b);
            if (figura(x->icon(), x->iconSize()) != figura(y->icon(), y->iconSize()))
                d << QStringLiteral("icon");
        }
        if (auto *x = qobject_cast<QLabel *>(a)) {
            if (x->pixmap().toImage() != static_cast<QLabel *>(b)->pixmap().toImage())
                d << QStringLiteral("picture");
        }
    }
    for (QPalette::ColorRole papel : {QPalette::WindowText,
                                      QPalette::Window,
                                      QPalette::Text,
                                      QPalette::Base,
                                      QPalette::ButtonText,
                                      QPalette::Button,
                                      QPalette::PlaceholderText}) {
        const QColor x = a->palette().color(papel);
        const QColor y = b->palette().color(papel);
        if (x != y)
            d << QStringLiteral("colour %1 %2 ≠ %3")
                     .arg(int(papel))
                     .arg(x.name(QColor::HexArgb), y.name(QColor::HexArgb));
    }
    return d;
}

TEST(TrocaDePaleta, AnOpenMainWindowsWidgetsLookAsInOneBuiltInTheNewPalette)
{
    TestHome home;
    PoliticaDeAtivacao::reiniciar();
    Repintura::instalar();
    const QPalette antes = QApplication::palette();
    QApplication::setPalette(Paletas::legivel(antes));
    PortasDeTeste portas;

    JanelaAberta aberta(portas);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(aberta.c->window()));
    // What follows a change of palette runs in a turn after it, the paintings last.
    QWidget sonda;
    int vezes = 0;
    Repintura::aoMudarAPaleta(&sonda, [&] { ++vezes; });
    QApplication::setPalette(Paletas::escura());
    ASSERT_TRUE(ateQue([&] { return vezes == 2; }));

    JanelaAberta nova(portas);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(nova.c->window()));
    QCoreApplication::processEvents();

    const QHash<QString, QWidget *> velhos = porLugar(aberta.c->window());
    const QHash<QString, QWidget *> novos = porLugar(nova.c->window());
    ASSERT_GT(novos.size(), 50);
    QStringList achados;
    int comparados = 0;
    for (auto it = novos.cbegin(); it != novos.cend(); ++it) {
        QWidget *velho = velhos.value(it.key());
        // The open thread's header and timeline follow whole, the colours and symbols their
        // code took from the palette included; elsewhere what Qt and the style sheets hand on.
        const bool inteira = it.key().contains(QStringLiteral("/cabecalhoDaThread#0/"))
                             || it.key().contains(QStringLiteral("/timeline#0/"));
        if (!velho || (!inteira && paletaPropria(it.value())))
            continue;
        ++comparados;
        for (const QString &d : diferencas(velho, it.value(), inteira))
            achados << it.key() + QStringLiteral(": ") + d;
    }
    achados.sort();
    EXPECT_GT(comparados, 50);
    EXPECT_TRUE(achados.isEmpty()) << achados.size() << " kept the old palette:\n"
                                   << achados.join(QLatin1Char('\n')).toStdString();

    aberta.c.reset();
    nova.c.reset();
    QApplication::setPalette(antes);
    PoliticaDeAtivacao::reiniciar();
}

TEST(TrocaDePaleta, APaintingTakenFromThePaletteIsDoneAgainAfterASwitch)
{
    Repintura::instalar();
    const QPalette antes = QApplication::palette();
    QApplication::setPalette(Paletas::legivel(antes));
    const auto tom = [](const QWidget *w) {
        QColor c = QApplication::palette(w).color(QPalette::WindowText);
        c.setAlphaF(0.6f);
        return c;
    };
    QWidget janela;
    auto *dica = new QLabel(QStringLiteral("dica"), &janela);
    int pinturas = 0;
    Repintura::aoMudarAPaleta(dica, [&, dica] {
        ++pinturas;
        QPalette p = dica->palette();
        p.setColor(QPalette::WindowText, tom(dica));
        dica->setPalette(p);
    });
    auto *chip = new QFrame(&janela);
    chip->setStyleSheet(QStringLiteral("QFrame { border-radius: 3px; }"));
    auto *texto = new QLabel(QStringLiteral("texto"), chip);
    // One gone before the switch is not painted.
    auto *ida = new QLabel(&janela);
    Repintura::aoMudarAPaleta(ida, [&] { ++pinturas; });
    delete ida;
    janela.show();
    ASSERT_EQ(pinturas, 2) << "painted once each when asked";
    const QColor claro = texto->palette().color(QPalette::WindowText);

    QApplication::setPalette(Paletas::escura());
    ASSERT_TRUE(ateQue([&] { return pinturas == 3; })) << "painted again after the switch";
    const QColor escuro = Paletas::escura().color(QPalette::WindowText);
    EXPECT_NE(claro, escuro);
    EXPECT_EQ(texto->palette().color(QPalette::WindowText), escuro)
        << "under a style sheet, the text follows";
    EXPECT_EQ(dica->palette().color(QPalette::WindowText), tom(dica));
    EXPECT_EQ(tom(dica).rgb(), escuro.rgb());
    QCoreApplication::processEvents();
    EXPECT_EQ(pinturas, 3) << "painted again once";

    QApplication::setPalette(antes);
    EXPECT_TRUE(ateQue([&] { return pinturas == 4; }));
}

} // namespace
