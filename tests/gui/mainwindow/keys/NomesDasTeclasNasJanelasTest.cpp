#include <functional>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QToolButton>

#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/compose/ComporDemandaWindowController.h"
#include "gui/compose/TextInputController.h"
#include "gui/compose/TextInputPanel.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/JanelaDeTeste.h"
#include "gui/mainwindow/tasks/ColunaDasTarefas.h"
#include "gui/projects/NovoProjetoWindowController.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "support/AmbienteDoPainelDeTeste.h"

namespace {

// Every text a window offers the eye: labels, buttons, tool-tips, placeholders, titles and the
// actions of its menus, shown or not yet.
QStringList textosDaJanela(const QWidget *raiz)
{
    QStringList out;
    QSet<const QMenu *> vistos;
    std::function<void(const QList<QAction *> &)> acoes = [&](const QList<QAction *> &lista) {
        for (const QAction *a : lista) {
            out << a->text() << a->toolTip() << a->statusTip();
            if (QMenu *m = a->menu(); m && !vistos.contains(m)) {
                vistos.insert(m);
                out << m->title();
                acoes(m->actions());
            }
        }
    };
    QList<const QWidget *> widgets{raiz};
    for (const QWidget *w : raiz->findChildren<QWidget *>())
        widgets.append(w);
    for (const QWidget *w : std::as_const(widgets)) {
        out << w->toolTip() << w->windowTitle() << w->accessibleName();
        if (const auto *l = qobject_cast<const QLabel *>(w))
            out << l->text();
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            out << b->text();
        if (const auto *b = qobject_cast<const QToolButton *>(w); b && b->menu())
            acoes(b->menu()->actions());
        if (const auto *b = qobject_cast<const QPushButton *>(w); b && b->menu())
            acoes(b->menu()->actions());
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            out << e->placeholderText();
        if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
            out << e->placeholderText();
        if (const auto *e = qobject_cast<const QTextEdit *>(w))
            out << e->placeholderText();
        acoes(w->actions());
    }
    out.removeAll(QString());
    return out;
}

void semSinaisDoMac(const QStringList &textos)
{
    EXPECT_GT(textos.size(), 3);
    for (const QString &t : textos) {
        for (const QChar sinal : {u'⌘', u'⌥', u'⌃', u'⇧', u'⏎', u'⇥', u'⌫'})
            EXPECT_FALSE(t.contains(sinal)) << t.toStdString();
    }
}

bool algumContem(const QStringList &textos, const QString &trecho)
{
    return std::any_of(
        textos.cbegin(), textos.cend(), [&](const QString &t) { return t.contains(trecho); });
}

class NomesDasTeclasNasJanelasTest : public JanelaDeTeste
{
};

} // namespace

// The main window with a thread, its tasks and a notice that names keys, the task menu, the
// text-command panel, the compose window and the new-project window: no text shows the Mac's
// modifier signs.
TEST_F(NomesDasTeclasNasJanelasTest, NoTextTheWindowsShowNamesAKeyByAMacSign)
{
    carregar({threadDeTeste(QStringLiteral("site-0001"), QStringLiteral("Site")),
              threadDeTeste(QStringLiteral("app-0002"), QStringLiteral("App"))});
    Tarefa tarefa;
    tarefa.id = QStringLiteral("tar-1");
    tarefa.titulo = QStringLiteral("Ligar");
    tarefa.link = QStringLiteral("https://example.org");
    tarefa.criadaEm = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Site"), {tarefa}}}));
    modelo->setSelecionada(QStringLiteral("site-0001"));
    modelo->setFiltroProjeto(QStringLiteral("Site"));
    modelo->cargaDasTarefas().carregarTarefas();
    modelo->setAviso(QStringLiteral("Tarefas recolhidas. ⌥⌘T abre de novo."));

    DemandsView janela(*modelo, *acoes, false, false, 1.0);
    janela.resize(1180, 820);
    janela.show();
    QApplication::processEvents();
    QStringList textos = textosDaJanela(&janela);
    ASSERT_FALSE(modelo->tarefas().isEmpty());
    std::unique_ptr<QMenu> menu(
        janela.conteudoDasTarefas()->menuDaTarefa(modelo->tarefas().first(), nullptr));
    textos += textosDaJanela(menu.get());
    semSinaisDoMac(textos);
    // The texts are there, with the keys' Linux names.
    EXPECT_TRUE(textos.contains(QStringLiteral("Tarefas recolhidas. Alt+Ctrl+T abre de novo.")));
    EXPECT_TRUE(algumContem(textos, QStringLiteral("(Shift+E)")));
    EXPECT_TRUE(algumContem(textos, QStringLiteral("(Alt+Ctrl+T)")));
    EXPECT_TRUE(algumContem(textos, QStringLiteral("Subir (Shift+↑)")));

    home.write(QStringLiteral(".quenvar/config.json"), R"({"session":""})");
    TextInputController painel;
    painel.ambiente = std::make_shared<AmbienteDoPainelDeTeste>(AmbienteDoPainelDeTeste::Ganchos{
        []() -> std::optional<quint64> { return std::nullopt; }, [](quint64) {}});
    painel.show();
    QApplication::processEvents();
    const QStringList doPainel = textosDaJanela(painel.panel());
    semSinaisDoMac(doPainel);
    EXPECT_TRUE(algumContem(doPainel, QStringLiteral("(Ctrl+Shift+E)")));
    painel.hide(false);

    ComporDemandaWindowController compor;
    compor.abrir({}, std::nullopt);
    QApplication::processEvents();
    ASSERT_TRUE(compor.window());
    const QStringList daComposicao = textosDaJanela(compor.window());
    semSinaisDoMac(daComposicao);
    EXPECT_TRUE(algumContem(daComposicao, QStringLiteral("Ctrl+Enter")));

    ListaDeProjetos::redefinirParaTeste();
    NovoProjetoWindowController projeto;
    projeto.show(QString());
    QApplication::processEvents();
    ASSERT_TRUE(projeto.window());
    const QStringList doProjeto = textosDaJanela(projeto.window());
    semSinaisDoMac(doProjeto);
    EXPECT_TRUE(algumContem(doProjeto, QStringLiteral("Ctrl+Enter")));
    projeto.esconder();
    PoliticaDeAtivacao::reiniciar();
}
