#include "gui/planner/PlanejamentoWindowController.h"

#include <utility>

#include <QTimer>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "base/journal/Diario.h"
#include "gui/planner/PlanejamentoView.h"
#include "gui/widgets/JanelaReusavel.h"
#include "gui/widgets/JanelaSecundaria.h"
#include "gui/widgets/PoliticaDeAtivacao.h"

PlanejamentoWindowController::PlanejamentoWindowController(const QDateTime &dia,
                                                           PlanejamentoModelo::Pecas pecas,
                                                           QObject *parent)
    : QObject(parent)
    , m_modelo(dia, std::move(pecas))
{
    QTimer::singleShot(0, this, [this] { m_lidoNestaVolta = false; });
}

PlanejamentoWindowController::~PlanejamentoWindowController()
{
    // Whoever drops the controller knows it is gone: no close hook from here.
    disconnect(this, &PlanejamentoWindowController::fechada, nullptr, nullptr);
    JanelaSecundaria::descartar(m_window, [this] { windowWillClose(); });
}

QWidget *PlanejamentoWindowController::window() const
{
    return m_window;
}

void PlanejamentoWindowController::construir()
{
    m_window = JanelaSecundaria::construir(
        {QStringLiteral("janelaDoPlanejamento"),
         ::tr("Planejar · %@",
              Diario::tituloDoDia(m_modelo.dia())),
         {kLarguraMinima, kAlturaMinima},
         {kLargura, kAltura},
         kNomeDaMoldura},
        [this](QWidget *janela) {
            m_tela = new PlanejamentoView(m_modelo, janela);
            // The view takes the keyboard for the whole window; it is read out by its title.
            m_tela->setAccessibleName(janela->windowTitle());
            return m_tela;
        },
        [this] { windowWillClose(); });
}

void PlanejamentoWindowController::show()
{
    if (!m_window)
        construir();
    if (!std::exchange(m_lidoNestaVolta, false) || m_modelo.tarefasMudaram())
        m_modelo.recarregar();
    m_modelo.ligarRelogio();
    JanelaSecundaria::trazer(m_window);
    m_tela->setFocus(Qt::ActiveWindowFocusReason);
}

void PlanejamentoWindowController::windowWillClose()
{
    m_modelo.desligarRelogio();
    if (m_window)
        PoliticaDeAtivacao::fechou(m_window);
    emit fechada();
}
