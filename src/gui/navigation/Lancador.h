#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QWidget>

#include "base/navigation/LancadorModelo.h"
#include "gui/widgets/PainelFlutuante.h"

class QLineEdit;
class VistaDoLancador;
struct Tecla;

// The launcher's floating window. It takes the keyboard when it shows, since X11 gives keys
// only to the active window.
class PainelDoLancador final : public PainelFlutuante
{
    Q_OBJECT

public:
    explicit PainelDoLancador(QWidget *parent = nullptr);

    // Ctrl+A, C, V, X and Z (nothing else held) edit the focused field; answers whether the
    // key was taken.
    bool editar(const Tecla &tecla);
};

// The launcher: opens the panel on the global hot key with fresh items, takes its keys,
// launches projects, links and typed addresses, and gives the window that was active before
// back when it closes with Esc. The application keeps one for its whole life.
class Lancador final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Lancador)

public:
    // The window that was active before the panel, known by its X11 id; tests replace these.
    struct Foco
    {
        // A seam for tests, which replace the window manager; set once, before the first show.
        std::function<std::optional<quint64>()> janelaAtiva;
        std::function<std::optional<qint64>(quint64)> donoDaJanela;
        std::function<void(quint64)> ativar;
    };

    explicit Lancador(QObject *parent = nullptr);
    ~Lancador() override;

    // Shows a project in the main window; set by the application.
    // Set by the application; its wiring test checks it is set.
    std::function<void(const QString &)> aoAbrirProjeto;
    Foco foco;

    LancadorModelo &modelo() { return m_modelo; }
    PainelDoLancador *painel() const { return m_painel; }
    VistaDoLancador *vista() const { return m_vista; }
    std::optional<quint64> anterior() const { return m_anterior; }
    bool visivel() const;

    void abrir();
    void fechar();
    // The hot key: closes a visible panel, opens it otherwise.
    void alternar();
    // The highlighted item when none is given.
    void lancar(const std::optional<ItemDoLancador> &item = std::nullopt, bool secundaria = false);
    // One key pressed in the panel; answers whether it was taken.
    bool tratar(const Tecla &tecla);
    void ajustarAltura();
    // The panel stopped being the active window (a click elsewhere): it hides, and nothing
    // is activated.
    void aoPerderAtivacao();

    static constexpr int kLargura = 680;
    static int alturaPara(int resultados, bool comBusca);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montar();
    void posicionar();
    void esconder();
    bool consumiria(const Tecla &tecla) const;

    LancadorModelo m_modelo;
    PainelDoLancador *m_painel = nullptr;
    VistaDoLancador *m_vista = nullptr;
    std::optional<quint64> m_anterior;
};
