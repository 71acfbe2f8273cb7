#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>

#include "base/calendar/AgendaDoGoogle.h"

class EventosDosProjetos;
class FundoArredondado;
class PainelModal;
class QHBoxLayout;
class QMenu;
class QLabel;
class QPushButton;
class QFont;
class QKeyEvent;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class RotuloCortado;

namespace Composicao {
class LinhaDaLista;
}

// The pieces the two pickers between events and projects share.
namespace PecasDosEventos {

// A small capitals header: 10 pt semibold, spaced, tertiary.
QLabel *sobrescrito(const QString &texto, QWidget *parent);
// The list's scrolling area, `altura` high, vertical only.
QScrollArea *rolagem(int altura, QWidget *parent);
// The text in place of an empty list: 11 pt, tertiary, 6 px margin.
QLabel *vazio(const QString &texto, QWidget *parent);
// A clickable list line with a row layout inside (4 px above and below, 6 at the sides) and a
// rounded highlight.
Composicao::LinhaDaLista *linha(QWidget *parent);
// The calendar symbol and the "AGENDA" small capitals that head a list of events, at the
// tasks column's scale, into `cabeca`.
void tituloDaAgenda(QHBoxLayout *cabeca, double escala, QWidget *parent);
// The faintly filled, rounded box of a list of events, the whole of `lista`; its rows and header
// go into `pilha` (10 and 8 px in, 3 apart).
FundoArredondado *caixaDeEventos(QWidget *lista, const QString &nome, QVBoxLayout *&pilha);
// A row of a list of events, "evento-<indice>", with no highlight of its own and its parts in
// `dentro`, 7 apart: a click calls `clicar`, and the menu `menu` gives pops up at the press.
Composicao::LinhaDaLista *linhaDoEvento(int indice,
                                        QWidget *pai,
                                        std::function<void()> clicar,
                                        std::function<QMenu *()> menu,
                                        QHBoxLayout *&dentro);
// An event's title in a row, cut to it, and whole in its tooltip.
RotuloCortado *tituloDoEvento(const QString &titulo, const QFont &fonte, QWidget *linha);
// A declined or past row drawn at `opacidade`.
void esmaecer(QWidget *linha, qreal opacidade);
// The key hint, a gap and a small "Cancelar" button (the picker answers Escape itself).
QHBoxLayout *rodape(const QString &dica, QPushButton **cancelar, QWidget *parent);

} // namespace PecasDosEventos

// What a list of events does with one of them: a click opens its page, its context menu is
// about its project, and "Ligar a projeto…" shows the picker of its series in a panel over
// the list's window. The list owns it; the panel is the list's child.
class AcoesDosEventos
{
public:
    using Evento = AgendaDoGoogle::Evento;

    AcoesDosEventos(EventosDosProjetos &ligacoes, QWidget *lista);

    // Opens the event's page in the browser; anything but a web page, or a refused open, beeps.
    static void abrirPagina(const Evento &evento);
    // The event's context menu (the caller owns it; empty without an event).
    QMenu *menu(const Evento *evento, QWidget *pai);
    void ligar(const Evento &evento);
    // The event whose project picker is shown.
    const std::optional<Evento> &ligando() const { return m_ligando; }
    PainelModal &painel() const { return *m_painel; }

private:
    EventosDosProjetos &m_ligacoes;
    QPointer<QWidget> m_lista;
    PainelModal *m_painel;
    std::optional<Evento> m_ligando;
};

// A picker's list in its scroll area: its lines, the highlighted one, and the text in place of
// an empty list.
class ListaDoSeletor
{
public:
    explicit ListaDoSeletor(QScrollArea *rolagem)
        : m_rolagem(rolagem)
    {}

    // Starts the lines again, in the column it returns; with `vazio` the list says that it is
    // empty. The old lines go at the next turn: one may be handling its own click.
    QVBoxLayout *recomecar(const std::optional<QString> &vazio);
    void acrescentar(Composicao::LinhaDaLista *linha);
    // Shows the new lines with the highlight where it was, or at `destacado`.
    void mostrar(std::optional<int> destacado = std::nullopt);
    void setDestacado(int destacado);
    int destacado() const { return m_destacado; }
    QLabel *vazio() const { return m_vazio; }
    const QList<Composicao::LinhaDaLista *> &linhas() const { return m_linhas; }

    // Down and Up move the highlight over `total` options, Enter chooses it, Escape closes;
    // false for any other key.
    bool tecla(const QKeyEvent *evento,
               qsizetype total,
               const std::function<void(int)> &escolher,
               const std::function<void()> &fechar);

private:
    QScrollArea *m_rolagem;
    QWidget *m_conteudo = nullptr;
    QLabel *m_vazio = nullptr;
    int m_destacado = 0;
    QList<Composicao::LinhaDaLista *> m_linhas;
};
