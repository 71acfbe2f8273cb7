#pragma once

#include <memory>

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include "base/core/Bipe.h"
#include "base/planner/PlanoDeTeste.h"
#include "gui/planner/PlanejamentoView.h"
#include "gui/planner/PlanejamentoWindowController.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "support/AmbienteDoPlanoDeTeste.h"

// The planner's views over the day model of 2024-05-01 in São Paulo (see PlanoDeTeste): a
// window controller whose model takes the fixture's calendar client, clock and beep, and
// helpers that press, drag and drop as the user would.
class PlanejamentoDeTeste : public PlanoDeTeste
{
protected:
    void SetUp() override
    {
        PlanoDeTeste::SetUp();
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir([this] { ++bipesDoSistema; });
    }
    void TearDown() override
    {
        controlador.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Bipe::definir({});
        PoliticaDeAtivacao::reiniciar();
        PlanoDeTeste::TearDown();
    }

    PlanejamentoWindowController &janela(const QDateTime &dia = local("2024-05-01 15:20"))
    {
        controlador = std::make_unique<PlanejamentoWindowController>(
            dia,
            PlanejamentoModelo::Pecas{
                &cliente(),
                {},
                std::make_shared<AmbienteDoPlanoDeTeste>(AmbienteDoPlanoDeTeste::Ganchos{
                    [this] { return agora; }, [this] { ++bipes; }})});
        controlador->show();
        QCoreApplication::processEvents();
        return *controlador;
    }

    static void processar()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // A press, a move of `dy` with the button held, and the release, on `w`.
    static void arrastar(QWidget *w, QPoint de, int dy)
    {
        const QPoint ate = de + QPoint(0, dy);
        QMouseEvent press(QEvent::MouseButtonPress,
                          de,
                          w->mapToGlobal(de),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent move(QEvent::MouseMove,
                         ate,
                         w->mapToGlobal(ate),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QMouseEvent release(QEvent::MouseButtonRelease,
                            ate,
                            w->mapToGlobal(ate),
                            Qt::LeftButton,
                            Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    // A drop of plain text on `w` at `onde`; whether it was taken.
    static bool soltarTexto(QWidget *w, QPoint onde, const QString &texto)
    {
        QMimeData dados;
        dados.setText(texto);
        // The drop goes where the drag entered.
        QDragEnterEvent entrou(onde, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &entrou);
        QDropEvent drop(QPointF(onde), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &drop);
        return drop.isAccepted();
    }

    std::unique_ptr<PlanejamentoWindowController> controlador;
    int bipesDoSistema = 0;
};
