#include "gui/projects/MenuDoEventoNoProjeto.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "base/projects/EventosDosProjetos.h"
#include "base/calendar/VistaDosEventos.h"

namespace MenuDoEventoNoProjeto {

void preencher(QMenu *menu,
               const AgendaDoGoogle::Evento &evento,
               EventosDosProjetos &ligacoes,
               std::function<void()> aoLigar)
{
    using Tipo = VistaDosEventos::ItemDoMenu::Tipo;
    const QPointer<EventosDosProjetos> modelo(&ligacoes);
    for (const VistaDosEventos::ItemDoMenu &item :
         VistaDosEventos::menu(ligacoes.ligacaoManual(evento), ligacoes.projeto(evento))) {
        QAction *acao = menu->addAction(item.texto);
        switch (item.tipo) {
        case Tipo::ligar:
            QObject::connect(acao, &QAction::triggered, menu, [aoLigar] {
                if (aoLigar)
                    aoLigar();
            });
            break;
        case Tipo::desligar:
            QObject::connect(acao, &QAction::triggered, menu, [modelo, evento] {
                if (modelo)
                    modelo->desligar(evento);
            });
            break;
        case Tipo::pelasPalavras:
            acao->setEnabled(false);
            break;
        }
    }
}

} // namespace MenuDoEventoNoProjeto
