#pragma once

#include <memory>

#include <QApplication>
#include <QMimeData>
#include <QObject>
#include <QTest>

#include "base/core/Bipe.h"
#include "base/kanban/QuadroDeTeste.h"
#include "gui/kanban/KanbanWindowController.h"
#include "gui/kanban/TelaDoKanban.h"
#include "gui/widgets/PoliticaDeAtivacao.h"

// How many times the watched widget was drawn.
struct Desenhos : QObject
{
    int quantos = 0;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        quantos += evento->type() == QEvent::Paint;
        return false;
    }
};

// A board window over the recording hooks, with a change signal the test fires by hand.
class QuadroNaJanelaTest : public QuadroTest
{
protected:
    void SetUp() override
    {
        QuadroTest::SetUp();
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir([this] { ++bipes; });
        colunas({{"Fazendo", ColunaDoKanban::Tipo::execucao, std::nullopt},
                 {"Revisão", ColunaDoKanban::Tipo::execucao, std::nullopt},
                 {"Feito", ColunaDoKanban::Tipo::concluidas, std::nullopt}});
        ganchos.cartoes = {cartao("a", 3), cartao("b", 2), cartao("c", 1)};
    }
    void TearDown() override
    {
        controlador.reset();
        Bipe::definir({});
        PoliticaDeAtivacao::reiniciar();
    }

    // Every subscription listens to `fonte`'s name changes.
    KanbanWindowController::Mudancas mudancas()
    {
        return [this](QObject *contexto, std::function<void()> bloco) {
            return QObject::connect(&fonte, &QObject::objectNameChanged, contexto, bloco);
        };
    }
    void threadsMudaram() { fonte.setObjectName(fonte.objectName() + QLatin1Char('x')); }

    // Shown up to its first frame: a board shown for the first time builds its columns, then
    // its cards in view, then draws, each on a turn of its own.
    KanbanWindowController &abrir()
    {
        controlador = std::make_unique<KanbanWindowController>(
            kProjeto, ganchos.ligacoes(), mudancas(), ambiente);
        controlador->show();
        ateOPrimeiroQuadro();
        return *controlador;
    }
    // The turns, few, up to the board's next frame; how many they were.
    int ateOPrimeiroQuadro()
    {
        Desenhos desenhos;
        tela().installEventFilter(&desenhos);
        int turnos = 0;
        while (desenhos.quantos == 0 && turnos < 20) {
            QApplication::processEvents();
            ++turnos;
        }
        tela().removeEventFilter(&desenhos);
        return turnos;
    }
    ModeloDoKanban &modelo() { return controlador->modelo(); }
    TelaDoKanban &tela() { return *controlador->tela(); }

    static void soltar(QWidget *alvo, const QString &texto, bool *aceita = nullptr)
    {
        QMimeData dados;
        dados.setText(texto);
        const QPoint ponto = alvo->rect().center();
        QDragEnterEvent entra(ponto, Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &entra);
        QDropEvent solta(ponto, Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &solta);
        if (aceita)
            *aceita = solta.isAccepted();
    }

    QObject fonte;
    std::unique_ptr<KanbanWindowController> controlador;
};
