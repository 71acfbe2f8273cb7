#pragma once

#include <optional>

#include <QObject>
#include <QPointer>

#include "base/agents/ModeloDosAgentes.h"

class QWidget;
struct Tecla;

// The role-agents window: one per process, made on the first opening and kept when closed,
// with its model, so the groups and the working copy outlive a close. Closing saves pending
// edits; a failed save keeps the window open with the error in its footer.
class AgentesWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AgentesWindowController)

public:
    static constexpr int kLargura = 900;
    static constexpr int kAltura = 640;

    explicit AgentesWindowController(QObject *parent = nullptr);
    ~AgentesWindowController() override;

    static AgentesWindowController &compartilhado();

    // Opens the window on a place (a project's, the global one, or none).
    void show(const std::optional<AgenteComFuncao::Lugar> &projeto);
    QWidget *window() const { return m_window; }
    ModeloDosAgentes &modelo() { return m_modelo; }
    // A key of this window; true when handled here.
    bool tratar(const Tecla &tecla);
    // Whether the window may close now (pending edits saved).
    bool windowShouldClose();
    void windowWillClose();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();

    ModeloDosAgentes m_modelo;
    QPointer<QWidget> m_window;
};
