#pragma once

#include <QString>

class AcoesDaJanela;
class CampoVim;
class DemandsModel;
struct Tecla;

// Who holds the keyboard in the window, as the key tables ask it.
class Teclado
{
public:
    virtual ~Teclado() = default;
    // A text field or text view has the keyboard.
    virtual bool textoNoTeclado() const = 0;
    // The vim text view that has the keyboard, if one does.
    virtual CampoVim *campoVim() const = 0;
    // Takes the keyboard away from every text field (the window itself holds it).
    virtual void limparTeclado() = 0;
    // The text view with the keyboard types a line break.
    virtual void inserirQuebraDeLinha() = 0;
    // The identity of the window, as the projects overview remembers its owner.
    virtual qint64 numeroDaJanela() const = 0;
};

// The window's keys: one fixed order of precedence that gives each key press to the first
// state that owns the keyboard, ending with the single-key commands of the focused column.
// It keeps no state of its own; every decision reads the model at the moment of the key.
class DespachoDeTeclas
{
public:
    DespachoDeTeclas(DemandsModel &modelo, AcoesDaJanela &acoes, Teclado &teclado);

    // True when the key was consumed.
    bool tratar(const Tecla &tecla);

    // The single-key commands of the list, thread and tasks columns. `letra` is the key's
    // text with every modifier but shift ignored; Esc and Return arrive as an empty text with
    // their flag set.
    bool tecla(const QString &letra, bool escape, bool enter);

    // Typed input ahead of the other rules: link-hint digits, the review interval, the text of
    // the search in records. Each consumes the key.
    void digitarNaDica(const Tecla &tecla);
    void digitarNosDiasDaRevisao(const Tecla &tecla);
    void digitarNaBuscaNosNos(const Tecla &tecla);

    // What "/" reaches.
    void focarFiltro();
    void abrirFiltroDeTarefas();

    // The screens and editors laid over the window.
    bool tratarNoModalDaTarefa(const Tecla &tecla);
    bool tratarNoRenome(const Tecla &tecla);
    bool tratarNasEtiquetas(const Tecla &tecla);
    bool tratarNaExclusaoDoProjeto(const Tecla &tecla);
    bool tratarNoEditorDeProjeto(const Tecla &tecla);
    bool tratarContatos(const Tecla &tecla);
    bool tratarNoSeletorDeEtiquetas(const Tecla &tecla);
    bool tratarNasReferencias(const Tecla &tecla);

private:
    bool tratarAtalho(const Tecla &tecla, bool &consumido);
    bool tratarSeletores(const Tecla &tecla, bool &consumido);
    bool tratarCampos(const Tecla &tecla, bool &consumido);
    bool tratarColunas(const Tecla &tecla);
    bool teclaCompartilhada(const QString &letra);
    void aviso(const QString &texto);

    DemandsModel &m;
    AcoesDaJanela &a;
    Teclado &t;
};
