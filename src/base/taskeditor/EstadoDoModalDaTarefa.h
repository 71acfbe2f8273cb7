#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "base/tasks/Tarefa.h"

class TeclasDoSeletor;

// What the main window model and its key handler share with the task edit form shown over
// the window. The request fields are one-shot: the writer sets them, the form acts on the
// change and puts the neutral value back.
class EstadoDoModalDaTarefa final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EstadoDoModalDaTarefa)

public:
    explicit EstadoDoModalDaTarefa(QObject *parent = nullptr);

    // Set means the modal is showing.
    const std::optional<Tarefa> &tarefa() const { return m_tarefa; }
    void setTarefa(const std::optional<Tarefa> &tarefa);

    bool pedirGuardar() const { return m_pedirGuardar; }
    void setPedirGuardar(bool pedir);

    int pedirFicha() const { return m_pedirFicha; }
    void setPedirFicha(int passo);

    // Written by the form: its typing suggestions are showing.
    bool escolhaAberta() const { return m_escolhaAberta; }
    void setEscolhaAberta(bool aberta);

    // 1 next, -1 previous, 2 apply, any other non-zero value closes the list.
    int pedidoNaEscolha() const { return m_pedidoNaEscolha; }
    void setPedidoNaEscolha(int pedido);

    // A key as the window's key handler sees it; codigo is the Mac key code the window's key
    // table gives (36 Return, 76 keypad Enter, 51 Delete, 53 Escape, 48 Tab, 125/126 arrows,
    // 9 for V).
    struct Tecla
    {
        int codigo = -1;
        QString caracteres;
        bool shift = false;
        bool comando = false;
        bool opcao = false;
        bool controle = false;
    };

    enum class Reacao {
        naoUsada,
        usada,
        // Cmd-V over a task: the caller posts EdicaoDeTarefa's paste with the pasteboard's
        // files or images, and lets the key through when there are none.
        colarAnexos,
        // Shift-Return: a line break goes into the focused text view.
        quebraDeLinha,
    };

    // Turns a key into the requests above, or into the picker's relay while a picker is open.
    Reacao tratarTecla(const Tecla &tecla, bool vimMode, TeclasDoSeletor &seletor);

signals:
    void mudou();

private:
    std::optional<Tarefa> m_tarefa;
    bool m_pedirGuardar = false;
    int m_pedirFicha = 0;
    bool m_escolhaAberta = false;
    int m_pedidoNaEscolha = 0;
};

// Files pasted into the open task form.
class EdicaoDeTarefa final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EdicaoDeTarefa)

public:
    static inline const char *const nomeColarAnexos = "quenvar.edicaoDeTarefa.colarAnexos";

    // The form's field cards, in their order.
    enum class Campo { data, repeticao, tags, link, notas, anexos };
    static const QList<Campo> &campos();
    static QString nome(Campo campo);

    // The recurrence choices of the form, in menu order.
    enum class EscolhaDeRepeticao {
        nenhuma,
        diaria,
        aCadaNDias,
        semanal,
        mensal,
        anual,
        diasUteis
    };
    static const QList<EscolhaDeRepeticao> &escolhas();
    // The menu item and the card's short form (empty for no recurrence), translated.
    static QString rotulo(EscolhaDeRepeticao escolha);
    static QString curto(EscolhaDeRepeticao escolha);

    static EdicaoDeTarefa &shared();
    void postarColarAnexos(const QList<QUrl> &urls) { emit colarAnexos(urls); }

signals:
    void colarAnexos(const QList<QUrl> &urls);

private:
    EdicaoDeTarefa() = default;
};
