#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "base/mainwindow/TiposDaJanela.h"

struct LugarDoAgente;

// One main window's command palette: opening, the table built a moment after the overlay shows,
// its two caches, moving and confirming, and what its rows open beyond the window's model. Its
// one implementation, ComandosDaJanela, lives in base/navigation, which comes after this folder;
// the window's columns reach it through this class. The palette's shown state is the window's
// EstadoDosComandos.
class PortaDosComandos
{
public:
    using Comando = TiposDaJanela::Comando;

    virtual ~PortaDosComandos() = default;

    // The table for the window's context as it is now; every call builds anew.
    virtual QList<Comando> comandos() = 0;
    // The table ranked for the palette's query, from the caches when they hold it.
    virtual QList<Comando> resultadosDeComandos() = 0;
    // Closes the thread palette and the project selector, shows the palette with an empty
    // query and builds the table 12 ms later.
    virtual void abrirComandos() = 0;
    // Hides the palette and drops both caches; the query stays until the next opening.
    virtual void fecharComandos() = 0;
    // Builds the table now when the palette is open and still waiting for it.
    virtual void carregarComandos() = 0;
    // Wraps around at both ends; nothing without results.
    virtual void moverNosComandos(int passo) = 0;
    // Closes the palette and runs the highlighted command on a later turn; beeps without one.
    virtual void confirmarComando() = 0;
    // A new table for the open palette, whose view reads the results again.
    virtual void renovarComandosAbertos() = 0;
    // Closes the project selector first, as every opener of the overview does.
    virtual void abrirVisaoDosProjetos() = 0;
    // The reference-material screen on one project (nil: all), pointed at this window first.
    virtual void abrirAnexos(const std::optional<QString> &projeto) = 0;
    // The keyboard to the list's filter field.
    virtual void focarFiltro() = 0;
    // The role-agents window, the calendar-event picker and checklist printing.
    virtual void abrirAgentes(const std::optional<LugarDoAgente> &lugar) = 0;
    virtual void associarEvento(const QString &projeto) = 0;
    virtual void imprimirChecklist(const QString &projeto) = 0;

    // The two caches: the table built for the open palette, and the ranking of its last query.
    virtual const std::optional<QList<Comando>> &comandosGuardados() const = 0;
    virtual void setComandosGuardados(const std::optional<QList<Comando>> &tabela) = 0;
    virtual const std::optional<TiposDaJanela::ResultadosGuardados> &
    resultadosGuardados() const = 0;
};
