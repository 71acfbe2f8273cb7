#include "gui/projects/NovoProjetoWindowController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "base/config/Traducao.h"
#include "gui/projects/NovoProjetoView.h"
#include "gui/widgets/AnelDoFoco.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/PoliticaDeAtivacao.h"

NovoProjetoWindowController::NovoProjetoWindowController(QObject *parent)
    : QObject(parent)
{
    connect(&m_modelo, &NovoProjetoModel::fechamentoPedido, this, [this] {
        if (m_window)
            esconder();
    });
}

NovoProjetoWindowController::~NovoProjetoWindowController()
{
    if (m_window) {
        PoliticaDeAtivacao::fechou(m_window);
        delete m_window;
    }
}

void NovoProjetoWindowController::construir()
{
    auto *janela = new QWidget(nullptr,
                               Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowCloseButtonHint);
    janela->setObjectName(QStringLiteral("novoProjeto"));
    janela->setWindowTitle(traduzido(QStringLiteral("Novo projeto")));
    PapelAcessivel::definir(janela, QAccessible::Window);
    auto *coluna = Disposicao::emColuna(janela, {});
    coluna->setSizeConstraint(QLayout::SetFixedSize);
    m_view = new NovoProjetoView(m_modelo, janela);
    coluna->addWidget(m_view);
    janela->installEventFilter(this);
    janela->adjustSize();
    // Centred here only: later openings leave it where the user put it.
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        janela->move(area.center() - QPoint(janela->width() / 2, janela->height() / 2));
    }
    m_window = janela;
    AnelDoFoco::mostrarEm(janela);
}

void NovoProjetoWindowController::show(const QString &nomeSugerido)
{
    if (!m_window)
        construir();
    m_modelo.preparar(nomeSugerido);
    PoliticaDeAtivacao::abriu(m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // After the window is active, also when it was already on screen.
    QTimer::singleShot(0, this, [this] { m_modelo.subirSeloDoFoco(); });
}

void NovoProjetoWindowController::esconder()
{
    if (!m_window)
        return;
    m_window->hide();
    PoliticaDeAtivacao::fechou(m_window);
}

bool NovoProjetoWindowController::eventFilter(QObject *objeto, QEvent *evento)
{
    // The close button hides the window (it is shown again later) and calls no hook.
    if (objeto == m_window && evento->type() == QEvent::Close)
        PoliticaDeAtivacao::fechou(m_window);
    return QObject::eventFilter(objeto, evento);
}
