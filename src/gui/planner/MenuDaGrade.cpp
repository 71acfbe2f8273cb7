#include "gui/planner/MenuDaGrade.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "base/planner/PlanejamentoModelo.h"
#include "gui/widgets/NomesDasTeclas.h"

namespace MenuDaGrade {

void preencher(QMenu *menu, PlanejamentoModelo &modelo, const QString &id)
{
    const QPointer<PlanejamentoModelo> m(&modelo);
    for (const PlanejamentoModelo::AcaoDaGrade &acao : modelo.acoesDaGrade(id)) {
        if (acao.separada)
            menu->addSeparator();
        QString rotulo = acao.rotulo;
        if (acao.teclaVisivel)
            rotulo += QStringLiteral(" (") + NomesDasTeclas::naTela(*acao.teclaVisivel)
                      + QStringLiteral(")");
        QAction *a = menu->addAction(rotulo);
        a->setProperty("destrutiva", acao.destrutiva);
        const std::function<void()> fazer = acao.fazer;
        QObject::connect(a, &QAction::triggered, &modelo, [m, id, fazer] {
            // After the menu's own loop: the action may take the box it was opened on away.
            QTimer::singleShot(0, m, [m, id, fazer] {
                if (!m)
                    return;
                m->setNaGrade(id);
                m->setFoco(PlanejamentoModelo::Foco::grade);
                if (fazer)
                    fazer();
            });
        });
    }
}

} // namespace MenuDaGrade
