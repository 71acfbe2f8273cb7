#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

class DemandsModel;
struct LugarDoAgente;

// The application's windows a main-window model opens: capture and composing, the secondary
// windows of its modes, the project boards, settings and the other screens. An action that
// opens a window tied to the model that asked receives it.
class PortaDasJanelas
{
public:
    virtual ~PortaDasJanelas() = default;

    // The quick capture panel, pinned to the project when it is a destination.
    virtual void aoNovaDemanda(const std::optional<QString> &projeto) = 0;
    // The large composer.
    virtual void aoNovaDemandaGrande(const std::optional<QString> &projeto) = 0;
    // The new-project window, with the name typed so far.
    virtual void aoNovoProjeto(const QString &nome) = 0;
    virtual void aoAbrirAjustes() = 0;
    virtual void aoAbrirAssistente() = 0;
    virtual void aoAbrirProcessos() = 0;
    // What the tray and the hot keys open, also from the window: the launcher and the screen
    // capture.
    virtual void aoAbrirLancador() = 0;
    virtual void aoCapturarTela() = 0;
    virtual void aoAbrirChecklist(const QString &projeto) = 0;
    virtual void aoAbrirMapaMental(DemandsModel &modelo, const QString &projeto) = 0;
    virtual void aoAbrirKanban(DemandsModel &modelo, const QString &projeto) = 0;
    virtual void aoAbrirPlanejamento(DemandsModel &modelo, const QDateTime &dia) = 0;
    virtual void aoAbrirEtiqueta(const QString &etiqueta) = 0;
    virtual void aoAbrirThreadEmFoco(const QString &chave) = 0;
    virtual void aoAbrirDiaEmFoco(const QDateTime &dia) = 0;
    // Shows the main window and runs `acao` on its model; false when there is none to go to.
    virtual bool aoIrNaJanelaPrincipal(const std::function<void(DemandsModel &)> &acao) = 0;
    // The shared image window; false when it did not open.
    virtual bool
    aoAbrirImagem(const QString &arquivo, const QString &demanda, const QString &titulo)
        = 0;
    // The role-agents window, the calendar-event picker and checklist printing.
    virtual void aoAbrirAgentes(const std::optional<LugarDoAgente> &lugar) = 0;
    virtual void aoAssociarEvento(const QString &projeto) = 0;
    virtual void aoImprimirChecklist(const QString &projeto) = 0;
};
