#include "gui/shell/MenuPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>

#include "base/config/Traducao.h"

namespace {

// Sends an editing command to the focused widget when it knows it (line edits and text
// views do); anything else ignores it.
void paraOFoco(const char *comando)
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return;
    const QMetaObject *meta = foco->metaObject();
    const QByteArray assinatura = QByteArray(comando) + "()";
    if (meta->indexOfMethod(assinatura.constData()) >= 0)
        QMetaObject::invokeMethod(foco, comando);
}

void colarSemFormatacao()
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return;
    // Rich text views take the clipboard's plain text; the others paste plain text anyway.
    if (foco->metaObject()->indexOfMethod("insertPlainText(QString)") >= 0)
        QMetaObject::invokeMethod(
            foco, "insertPlainText", Q_ARG(QString, QApplication::clipboard()->text()));
    else
        paraOFoco("paste");
}

QAction *adicionarAcao(QMenu &menu,
                       const QString &titulo,
                       const QKeySequence &tecla,
                       std::function<void()> acao)
{
    QAction *item = menu.addAction(traduzido(titulo));
    item->setShortcut(tecla);
    QObject::connect(item, &QAction::triggered, &menu, std::move(acao));
    return item;
}

} // namespace

MenuPrincipal::MenuPrincipal(std::shared_ptr<Acoes> acoes, QObject *parent)
    : QObject(parent)
    , m_acoes(std::move(acoes))
{}

MenuPrincipal::~MenuPrincipal()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void MenuPrincipal::instalarEmTodas()
{
    qApp->installEventFilter(this);
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(janela))
            instalar(*principal);
}

bool MenuPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Show) {
        if (auto *janela = qobject_cast<QMainWindow *>(objeto); janela && janela->isWindow())
            instalar(*janela);
    }
    return QObject::eventFilter(objeto, evento);
}

void MenuPrincipal::instalar(QMainWindow &janela)
{
    if (janela.menuWidget() && janela.property("quenvarMenuPrincipal").toBool())
        return;
    if (janela.menuWidget() && !janela.menuBar()->actions().isEmpty())
        return;
    janela.setMenuBar(construir(janela));
    janela.setProperty("quenvarMenuPrincipal", true);
}

QMenuBar *MenuPrincipal::construir(QMainWindow &janela)
{
    auto *barra = new QMenuBar(&janela);
    const QPointer<QMainWindow> alvo(&janela);

    QMenu *app = barra->addMenu(QStringLiteral("Tarvix"));
    adicionarAcao(*app, QStringLiteral("Ajustes…"), QKeySequence(QStringLiteral("Ctrl+,")), [this] {
        m_acoes->abrirAjustes();
    });
    app->addSeparator();
    if (m_acoes->temItensDaBandeja()) {
        const std::pair<QString, void (Acoes::*)()> daBandeja[] = {
            {QStringLiteral("Comando por texto…"), &Acoes::abrirPainelDeTexto},
            {QStringLiteral("Capturar a tela e anotar…"), &Acoes::capturarTela},
            {QStringLiteral("Lançador…"), &Acoes::abrirLancador},
        };
        for (const auto &[titulo, acao] : daBandeja)
            adicionarAcao(
                *app, titulo, QKeySequence(), [acoes = m_acoes, acao] { (acoes.get()->*acao)(); });
    }
    app->addSeparator();
    // The desktop has no hiding of a whole application: its windows go to the taskbar.
    adicionarAcao(
        *app, QStringLiteral("Ocultar Tarvix"), QKeySequence(QStringLiteral("Ctrl+H")), [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isWindow() && w->isVisible() && !qobject_cast<QMenu *>(w))
                    w->showMinimized();
        });
    app->addSeparator();
    adicionarAcao(*app,
                  QStringLiteral("Sair do Tarvix"),
                  QKeySequence(QStringLiteral("Ctrl+Q")),
                  [this] { m_acoes->sair(); });

    QMenu *editar = barra->addMenu(traduzido(QStringLiteral("Editar")));
    adicionarAcao(*editar, QStringLiteral("Desfazer"), QKeySequence(QStringLiteral("Ctrl+Z")), [] {
        paraOFoco("undo");
    });
    adicionarAcao(*editar,
                  QStringLiteral("Refazer"),
                  QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                  [] { paraOFoco("redo"); });
    editar->addSeparator();
    adicionarAcao(*editar, QStringLiteral("Recortar"), QKeySequence(QStringLiteral("Ctrl+X")), [] {
        paraOFoco("cut");
    });
    adicionarAcao(*editar, QStringLiteral("Copiar"), QKeySequence(QStringLiteral("Ctrl+C")), [] {
        paraOFoco("copy");
    });
    adicionarAcao(*editar, QStringLiteral("Colar"), QKeySequence(QStringLiteral("Ctrl+V")), [] {
        paraOFoco("paste");
    });
    adicionarAcao(*editar,
                  QStringLiteral("Colar sem formatação"),
                  QKeySequence(QStringLiteral("Ctrl+Alt+Shift+V")),
                  &colarSemFormatacao);
    editar->addSeparator();
    adicionarAcao(*editar,
                  QStringLiteral("Selecionar tudo"),
                  QKeySequence(QStringLiteral("Ctrl+A")),
                  [] { paraOFoco("selectAll"); });

    QMenu *janelas = barra->addMenu(traduzido(QStringLiteral("Janela")));
    adicionarAcao(
        *janelas, QStringLiteral("Minimizar"), QKeySequence(QStringLiteral("Ctrl+M")), [alvo] {
            if (alvo)
                alvo->showMinimized();
        });
    adicionarAcao(
        *janelas, QStringLiteral("Fechar"), QKeySequence(QStringLiteral("Ctrl+W")), [alvo] {
            if (alvo)
                alvo->close();
        });
    // The open windows follow, listed afresh at each opening.
    connect(janelas, &QMenu::aboutToShow, janelas, [this, janelas, alvo] {
        if (alvo)
            preencherJanelas(*janelas, *alvo);
    });
    return barra;
}

void MenuPrincipal::preencherJanelas(QWidget &widget, QMainWindow &janela)
{
    auto &menu = static_cast<QMenu &>(widget);
    const QList<QAction *> acoes = menu.actions();
    for (qsizetype i = 2; i < acoes.size(); ++i) {
        menu.removeAction(acoes.at(i));
        acoes.at(i)->deleteLater();
    }
    QList<QWidget *> abertas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->isVisible() && !w->windowTitle().isEmpty()
            && !qobject_cast<QMenu *>(w))
            abertas << w;
    if (abertas.isEmpty())
        return;
    menu.addSeparator();
    for (QWidget *w : std::as_const(abertas)) {
        QAction *item = menu.addAction(w->windowTitle());
        item->setCheckable(true);
        item->setChecked(w == &janela);
        const QPointer<QWidget> destino(w);
        connect(item, &QAction::triggered, &menu, [destino] {
            if (!destino)
                return;
            if (destino->isMinimized())
                destino->showNormal();
            destino->raise();
            destino->activateWindow();
        });
    }
}
