// The agents section: sessions in tmux, delivery through the channel and the terminal that
// the space key summons a session into.

#include <QComboBox>
#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

#include "base/agents/Canal.h"
#include "base/agents/Sessoes.h"
#include "base/config/Traducao.h"
#include "base/settings/OpcoesDosAjustes.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/VinculosDosAjustes.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"

QList<QWidget *> AjustesView::agentes()
{
    // Looked up at every drawing: installing tmux shows the next time the section is drawn.
    const bool temTmux = Sessoes::tmux().has_value();
    const bool temCanal = Canal::instalado();
    const QString tituloDoTmux = QStringLiteral("Subir agentes no tmux");
    const QString tituloDoCanal = QStringLiteral("Entregar por canal");
    auto *tmux = m_vinculos->interruptor(&Config::agentesNoTmux, traduzido(tituloDoTmux), nullptr);
    tmux->setObjectName(QStringLiteral("agentesNoTmux"));
    tmux->setEnabled(temTmux);
    auto *canal
        = m_vinculos->interruptor(&Config::entregarPorCanal, traduzido(tituloDoCanal), nullptr);
    canal->setObjectName(QStringLiteral("entregarPorCanal"));
    canal->setEnabled(temCanal);
    QFrame *divisorDoCanal = CardParts::divisor(this);
    QWidget *celulaDoCanal = celula(tituloDoCanal, OpcoesDosAjustes::ajudaDoCanal(temCanal), canal);
    QWidget *sessoes = grupo({
        celula(tituloDoTmux, OpcoesDosAjustes::ajudaDoTmux(temTmux), tmux),
        divisorDoCanal,
        celulaDoCanal,
    });

    // The terminal card is drawn when it is first shown: its menu asks the system for the
    // default terminal, which makes the sample script in the data folder.
    auto *terminal = new QWidget;
    terminal->setObjectName(QStringLiteral("cartaoDoTerminal"));
    auto *lugar = Disposicao::emColuna(terminal, {});
    const QPointer<VinculosDosAjustes> vinculos = m_vinculos;
    const auto construir = [this, lugar, vinculos] {
        // The section was left: its controls are gone with it.
        if (!vinculos)
            return;
        QComboBox *menu = vinculos->escolha(
            &Config::terminalDaSumonada, OpcoesDosAjustes::terminais(), nullptr);
        menu->setObjectName(QStringLiteral("terminalDaSumonada"));
        menu->setAccessibleName(traduzido(QStringLiteral("Janela do espaço")));
        menu->setFixedWidth(200);
        lugar->addWidget(grupo({celula(
            QStringLiteral("Janela do espaço"),
            QStringLiteral("O padrão do sistema é o terminal que a área de trabalho escolheu. A "
                           "janela abre com 80% da tela, centralizada — no kitty a medida é "
                           "exata; no Ghostty o tamanho é estimado pela célula."),
            menu)}));
    };
    Preferencias *preferencias = &m_preferencias;
    if (preferencias->config().agentesNoTmux)
        construir();
    // Not from a loader of the controls: building adds one, and they are being run.
    connect(preferencias, &Preferencias::configMudou, terminal, [preferencias, lugar, construir] {
        if (preferencias->config().agentesNoTmux && lugar->count() == 0)
            construir();
    });
    m_vinculos->acompanhar([preferencias, terminal, divisorDoCanal, celulaDoCanal] {
        const bool noTmux = preferencias->config().agentesNoTmux;
        divisorDoCanal->setVisible(noTmux);
        celulaDoCanal->setVisible(noTmux);
        terminal->setVisible(noTmux);
    });
    return {sessoes, terminal};
}
