#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "base/mainwindow/DemandsModel.h"
#include "gui/mainwindow/keys/DecisoesDasTeclas.h"

class AcoesDaJanela;
class DemandsView;
class DespachoDeTeclas;
class QKeyEvent;
class QTimer;
class QWidget;
class TecladoDaJanela;
struct Tecla;

// One main-window instance on screen: the full window with its three columns, a window of one
// thread, or a task-list window (one project's checklist, a tag, a custom view of tags, a
// Diary day). It owns its model for its whole life, builds the window on the first `show()`,
// re-reads the history every 5 s while nothing is being edited, and gives every key press of
// its window to `tratar` before any widget sees it.
class DemandsWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DemandsWindowController)

public:
    struct Modo
    {
        enum class Caso { checklist, etiqueta, visao, thread, dia, completa };
        Caso caso = Caso::completa;
        // checklist and visao: the project; etiqueta: the tag; thread: the thread key.
        QString nome;
        // visao: its tags.
        QStringList etiquetas;
        // dia: the day.
        QDate data;

        static Modo checklist(const QString &projeto) { return {Caso::checklist, projeto, {}, {}}; }
        static Modo etiqueta(const QString &etiqueta) { return {Caso::etiqueta, etiqueta, {}, {}}; }
        static Modo visao(const QString &projeto, const QStringList &etiquetas)
        {
            return {Caso::visao, projeto, etiquetas, {}};
        }
        static Modo thread(const QString &chave) { return {Caso::thread, chave, {}, {}}; }
        static Modo dia(const QDate &dia) { return {Caso::dia, {}, {}, dia}; }
        static Modo completa() { return {}; }

        // A window that shows only a task list.
        bool ehLista() const
        {
            return caso == Caso::checklist || caso == Caso::etiqueta || caso == Caso::visao
                   || caso == Caso::dia;
        }
    };

    DemandsWindowController(const Modo &modo,
                            const PortasDoModelo &portas,
                            QObject *parent = nullptr);
    DemandsWindowController(const Modo &modo,
                            const PortasDoModelo &portas,
                            DemandsModel::Ambiente ambiente,
                            QObject *parent = nullptr);
    // A window over a model someone else keeps (the application's main model, which the
    // pipeline and the local API hold from start-up); it must outlive the controller.
    DemandsWindowController(const Modo &modo, DemandsModel &modelo, QObject *parent = nullptr);
    ~DemandsWindowController() override;

    // Builds the window if needed and brings it forward; also for a window already shown.
    void show();

    // The key dispatcher; true when the key was consumed. The local API's key route calls it
    // for the full window.
    bool tratar(const Tecla &tecla);

    QWidget *window() const { return m_window; }
    // The window's content, once the window is built.
    DemandsView *view() const { return m_view; }
    DemandsModel &modelo() const { return *m_modelo; }
    AcoesDaJanela &acoes() const { return *m_acoes; }

    // Posts ⌘⏎ (Ctrl+Return) after the current event to `janela` and nothing else (its
    // shortcuts, else the widget with the keyboard): the project editor saves on it.
    static void apertarGuardar(QWidget *janela);
    DespachoDeTeclas &despacho() const { return *m_despacho; }
    const Modo &modo() const { return m_modo; }
    QTimer *relogio() const { return m_relogio; }
    bool monitorInstalado() const { return m_monitorInstalado; }

    // How the root view is drawn for this kind of window.
    bool somenteTarefas() const { return m_modo.ehLista(); }
    bool somenteThread() const { return m_modo.caso == Modo::Caso::thread; }
    double escala() const { return m_modo.ehLista() ? 1.25 : 1.0; }

    // One tick of the change poll, when the window is on screen and nothing is being edited:
    // reads the history again when its files changed since the last read, else the tasks
    // column when only the task file did.
    void verificarMudancas();

    // Replaces the window's actions (tests record what the keys call); before the first
    // `show()`, as the views keep the actions they were built with.
    void setAcoes(std::unique_ptr<AcoesDaJanela> acoes);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void iniciar();
    void configurar();
    void build();
    void encaixar(QWidget *janela);
    void instalarMonitor();
    void retirarMonitor();
    void focarPrimeiroItem();
    void windowWillClose();
    void atualizarNaTela();
    // The monitor: true when the event is swallowed.
    // Nothing when the event is not this window's to dispatch.
    std::optional<bool> monitorar(QObject *alvo, QKeyEvent *evento);
    std::optional<QString> tituloDaLista() const;
    QString modoNoLog() const;

    Modo m_modo;
    DemandsModel *m_modelo = nullptr;
    QPointer<QWidget> m_window;
    DemandsView *m_view = nullptr;
    QTimer *m_relogio = nullptr;
    bool m_monitorInstalado = false;
    std::unique_ptr<AcoesDaJanela> m_acoes;
    std::unique_ptr<TecladoDaJanela> m_teclado;
    std::unique_ptr<DespachoDeTeclas> m_despacho;

    // The answers given to key presses at their shortcut override, kept for their delivery.
    DecisoesDasTeclas m_decisoes;
};
