#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "base/assistant/PecasDoAssistente.h"

class AssistenteDaPrimeiraAbertura;
class VistaDoAssistente;
class QWidget;

// Owns the first-run assistant's window, one for the application's life. Each opening builds
// a new window with a fresh assistant; the window stays on top until it first becomes
// active. Closing it, by its close button or by finishing, runs `aoTerminar` once, on the
// next turn of the event loop.
class PrimeiraAberturaWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrimeiraAberturaWindowController)

public:
    // `pecas` gives what each new assistant reaches, at the opening that needs it.
    explicit PrimeiraAberturaWindowController(std::function<PecasDoAssistente()> pecas,
                                              QObject *parent = nullptr);
    ~PrimeiraAberturaWindowController() override;

    // Opens a new window, or brings the open one forward as it is.
    void show();

    // Taken and cleared by the first closing.
    // One-shot: taken and cleared by the first closing.
    std::function<void()> aoTerminar;
    // The project created in the window on screen, cleared at each new window.
    const std::optional<QString> &projetoCriado() const { return m_projetoCriado; }

    QWidget *janela() const { return m_janela; }
    VistaDoAssistente *vista() const { return m_vista; }
    AssistenteDaPrimeiraAbertura *modelo() const { return m_modelo; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void fechou();

    // A factory, called at each opening for fresh pieces; tests hand in their own.
    std::function<PecasDoAssistente()> m_pecas;
    QPointer<QWidget> m_janela;
    VistaDoAssistente *m_vista = nullptr;
    AssistenteDaPrimeiraAbertura *m_modelo = nullptr;
    std::optional<QString> m_projetoCriado;
};
