#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "app/AppDelegate.h"
#include "base/intake/HotKeyManager.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/shell/Acordado.h"
#include "fakes/FakeSleepInhibitor.h"
#include "fakes/PecasFalsasDoAssistente.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "platform/GlobalShortcuts.h"
#include "support/AmbienteDaAplicacaoDeTeste.h"
#include "support/FakeAudioCapture.h"
#include "support/VoltasDoLaco.h"

// The application as the program builds it, with the outside world (hot keys, sleep, sound,
// the timers of the start-up sequence) left out, as the views' catalogue does.
struct DelegadoDoBench
{
    class AtalhosDoBench final : public GlobalShortcuts
    {
    public:
        QString nome() const override { return QStringLiteral("bench"); }
        bool registrar(const Atalho &) override { return true; }
        void removerTodos() override {}
    };

    std::unique_ptr<HotKeyManager> atalhos
        = std::make_unique<HotKeyManager>(std::make_unique<AtalhosDoBench>());
    std::shared_ptr<FakeSleepInhibitor> inibidor = std::make_shared<FakeSleepInhibitor>();
    Acordado acordado{Acordado::Pecas{inibidor, {}, {}}};
    PecasFalsasDoAssistente assistente;
    std::unique_ptr<AppDelegate> delegado;

    // Over the home the process points at, which must be in place first.
    void criarDelegado()
    {
        AppDelegate::Pecas p;
        const auto ambiente = std::make_shared<AmbienteDaAplicacaoDeTeste>();
        p.ambiente = ambiente;
        p.atalhos = atalhos.get();
        p.acordado = &acordado;
        ambiente->ganchos.agendar = [](std::chrono::milliseconds, std::function<void()>) {};
        ambiente->semServicosDoArranque();
        p.captura = [] { return std::make_unique<FakeAudioCapture>(); };
        p.assistente = assistente.pecas();
        delegado = std::make_unique<AppDelegate>(std::move(p));
    }

    DemandsModel &modelo() { return delegado->modeloPrincipal(); }

    // A quiet half second is not enough where the read is slow (under callgrind it takes
    // minutes): its result would land in whatever is measured next.
    void esperarAPrimeiraLeitura()
    {
        QElapsedTimer espera;
        espera.start();
        while (modelo().primeiraCarga() && espera.elapsed() < 600000)
            rodarOLaco(100);
        assentarOLaco();
    }

    // The main window shown, its model read, with the tasks column of `projeto`.
    void mostrarAPrincipal(const QString &projeto)
    {
        delegado->demands().show();
        modelo().leitura().recarregar();
        QElapsedTimer espera;
        espera.start();
        while ((modelo().primeiraCarga() || modelo().threads().isEmpty())
               && espera.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        modelo().setFiltroProjeto(projeto);
        modelo().cargaDasTarefas().carregarTarefas();
        assentarOLaco();
    }
};
