#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "mindmap/bridge/AcoesDoMapa.h"
#include "mindmap/bridge/ControleDoMapaDeTarefas.h"
#include "mindmap/bridge/TarefasDoMapa.h"

class JanelaReusavel;
class QTimer;
class QWidget;
class TelaDoMapaMental;

// The window of one project's task mind map. It owns the map's controller, its task-list
// side and its action model, builds the window on the first show and, while the window is
// shown, looks at the task file's signature every 1.5 s and reloads the map when it changed.
class MapaMentalWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MapaMentalWindowController)

public:
    static constexpr int kLargura = 1200;
    static constexpr int kAltura = 780;
    static constexpr int kLarguraMinima = 520;
    static constexpr int kAlturaMinima = 360;
    static constexpr int kIntervaloDoRelogioMs = 1500;
    // Shared by the maps of every project.
    static inline const QString kNomeDaMoldura = QStringLiteral("MapaMental");

    explicit MapaMentalWindowController(const QString &projeto, QObject *parent = nullptr);
    ~MapaMentalWindowController() override;

    const QString &projeto() const { return m_tarefas.projeto(); }
    ControleDoMapaDeTarefas &controle() { return m_controle; }
    TarefasDoMapa &tarefas() { return m_tarefas; }
    AcoesDoMapa &acoes() { return m_acoes; }
    QWidget *window() const;
    TelaDoMapaMental *tela() const { return m_tela; }
    // The reload timer while the window is shown; nothing otherwise.
    QTimer *relogio() const { return m_relogio; }

    // Reloads, builds the window the first time, brings it forward and restarts the timer.
    void show();
    // Reads the project's rows again and shows them.
    void recarregar();
    // One tick of the timer: a reload when the task file's signature changed.
    void conferir();

    void windowWillClose();

signals:
    // Once, when the window closes.
    void fechada();

private:
    void construir();

    ControleDoMapaDeTarefas m_controle;
    TarefasDoMapa m_tarefas;
    AcoesDoMapa m_acoes;
    QPointer<JanelaReusavel> m_window;
    TelaDoMapaMental *m_tela = nullptr;
    QTimer *m_relogio = nullptr;
};
