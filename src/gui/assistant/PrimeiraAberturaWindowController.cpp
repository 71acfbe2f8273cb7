#include "gui/assistant/PrimeiraAberturaWindowController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/config/Traducao.h"
#include "gui/assistant/VistaDoAssistente.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/PoliticaDeAtivacao.h"

PrimeiraAberturaWindowController::PrimeiraAberturaWindowController(
    std::function<PecasDoAssistente()> pecas, QObject *parent)
    : QObject(parent)
    , m_pecas(std::move(pecas))
{}

PrimeiraAberturaWindowController::~PrimeiraAberturaWindowController()
{
    if (m_janela) {
        m_janela->removeEventFilter(this);
        PoliticaDeAtivacao::fechou(m_janela);
        delete m_janela;
    }
}

void PrimeiraAberturaWindowController::show()
{
    if (m_janela) {
        PoliticaDeAtivacao::abriu(m_janela);
        m_janela->show();
        m_janela->raise();
        m_janela->activateWindow();
        return;
    }
    m_projetoCriado.reset();

    // The window manager's title bar; on top of the others until it first becomes active.
    auto *janela = new QWidget(nullptr,
                               Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    janela->setObjectName(QStringLiteral("primeiraAbertura"));
    janela->setWindowTitle(traduzido(QStringLiteral("Bem-vindo ao Tarvix")));
    PapelAcessivel::definir(janela, QAccessible::Window);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    m_modelo = new AssistenteDaPrimeiraAbertura(m_pecas(), janela);
    connect(m_modelo,
            &AssistenteDaPrimeiraAbertura::projetoCriado,
            this,
            [this](const QString &nome) { m_projetoCriado = nome; });
    connect(m_modelo, &AssistenteDaPrimeiraAbertura::concluido, this, [this] {
        if (m_janela)
            m_janela->close();
    });
    auto *coluna = Disposicao::emColuna(janela, {});
    coluna->setSizeConstraint(QLayout::SetFixedSize);
    m_vista = new VistaDoAssistente(*m_modelo, janela);
    coluna->addWidget(m_vista);
    janela->installEventFilter(this);
    janela->adjustSize();
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        janela->move(area.center() - QPoint(janela->width() / 2, janela->height() / 2));
    }
    m_janela = janela;
    PoliticaDeAtivacao::abriu(janela);
    janela->show();
    janela->raise();
    janela->activateWindow();
}

bool PrimeiraAberturaWindowController::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_janela) {
        if (evento->type() == QEvent::WindowActivate
            && m_janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            // Once the user has it, it is an ordinary window. Changing the flags hides it.
            QTimer::singleShot(0, this, [this] {
                if (!m_janela || !m_janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                    return;
                m_janela->setWindowFlag(Qt::WindowStaysOnTopHint, false);
                m_janela->show();
            });
        } else if (evento->type() == QEvent::Close) {
            fechou();
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void PrimeiraAberturaWindowController::fechou()
{
    if (m_janela) {
        m_janela->removeEventFilter(this);
        PoliticaDeAtivacao::fechou(m_janela);
    }
    // The window deletes itself, and the assistant with it.
    m_janela = nullptr;
    m_vista = nullptr;
    m_modelo = nullptr;
    std::function<void()> hook = std::move(aoTerminar);
    aoTerminar = nullptr;
    if (hook)
        QTimer::singleShot(0, this, std::move(hook));
}
