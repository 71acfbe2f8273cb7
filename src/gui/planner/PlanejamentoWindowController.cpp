#include "gui/planner/PlanejamentoWindowController.h"

#include <QTimer>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/journal/Diario.h"
#include "gui/mainwindow/PoliticaDeAtivacao.h"
#include "gui/planner/PlanejamentoView.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/MolduraDaJanela.h"

PlanejamentoWindowController::PlanejamentoWindowController(const QDateTime &dia,
                                                           PlanejamentoModelo::Pecas pecas,
                                                           QObject *parent)
    : QObject(parent)
    , m_modelo(dia, std::move(pecas))
{}

PlanejamentoWindowController::~PlanejamentoWindowController()
{
    // Whoever drops the controller knows it is gone: no close hook from here.
    aoFechar = nullptr;
    if (m_window) {
        if (m_window->isVisible())
            windowWillClose();
        delete m_window.data();
    }
}

QWidget *PlanejamentoWindowController::window() const
{
    return m_window;
}

void PlanejamentoWindowController::construir()
{
    auto *janela = new JanelaReusavel;
    janela->setObjectName(QStringLiteral("janelaDoPlanejamento"));
    janela->setWindowTitle(
        ::tr("Planejar · %@",
             Utils::Strings::capitalizedFirst(Diario::formatoDoTitulo().string(m_modelo.dia()))));
    janela->setMinimumSize(kLarguraMinima, kAlturaMinima);
    auto *layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tela = new PlanejamentoView(m_modelo, janela);
    // The view takes the keyboard for the whole window: it is read out by the window's title.
    m_tela->setAccessibleName(janela->windowTitle());
    layout->addWidget(m_tela);
    janela->resize(kLargura, kAltura);
    janela->centrar();
    // Every open one shares the frame; the first keeps it.
    MolduraDaJanela::compartilhada(janela, kNomeDaMoldura);
    janela->aoFechar = [this] { windowWillClose(); };
    m_window = janela;
}

void PlanejamentoWindowController::show()
{
    if (!m_window)
        construir();
    m_modelo.recarregar();
    m_modelo.ligarRelogio();
    PoliticaDeAtivacao::abriu(m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_tela->setFocus(Qt::ActiveWindowFocusReason);
}

void PlanejamentoWindowController::windowWillClose()
{
    m_modelo.desligarRelogio();
    if (m_window)
        PoliticaDeAtivacao::fechou(m_window);
    if (aoFechar)
        aoFechar();
}
