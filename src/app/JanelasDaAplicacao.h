#pragma once

#include <memory>

#include <QPointer>
#include <QString>

#include "base/api/ServicosDoServidor.h"
#include "base/shell/JanelasSecundarias.h"

class AppDelegate;

// The windows the application opens for a person, a link or another window; the delegate's
// own are JanelasDoDelegado, tests record the calls instead.
class JanelasDaAplicacao
{
public:
    virtual ~JanelasDaAplicacao() = default;
    virtual void mostrarJanelaPrincipal() = 0;
    // A main-window controller in one of its secondary modes.
    virtual std::unique_ptr<JanelaDeModoSecundario>
    criarJanelaSecundaria(const ModoSecundario &modo) = 0;
    // Goes to a link's target; false when it names nothing there is.
    virtual bool irPara(const AlvoDoLink &alvo) = 0;
    // The new-project window, with the suggested name.
    virtual void mostrarNovoProjeto(const QString &nome) = 0;
    // A task turned into a new thread of its project.
    virtual void migrarTarefa(const QString &projeto, const QString &titulo, const QString &texto)
        = 0;
    virtual void abrirAjustes() = 0;
    // The launcher's hot key.
    virtual void alternarLancador() = 0;
};

// Each unit's own window: the main window and its modes, the settings window, the launcher.
class JanelasDoDelegado final : public JanelasDaAplicacao
{
public:
    explicit JanelasDoDelegado(AppDelegate &app);

    void mostrarJanelaPrincipal() override;
    std::unique_ptr<JanelaDeModoSecundario>
    criarJanelaSecundaria(const ModoSecundario &modo) override;
    bool irPara(const AlvoDoLink &alvo) override;
    void mostrarNovoProjeto(const QString &nome) override;
    void migrarTarefa(const QString &projeto, const QString &titulo, const QString &texto) override;
    void abrirAjustes() override;
    void alternarLancador() override;

private:
    QPointer<AppDelegate> m_app;
};
