#include "gui/projects/ListaDeEventos.h"

ListaDeEventos::ListaDeEventos(EventosDosProjetos &ligacoes, QWidget *parent)
    : QWidget(parent)
    , m_acoes(ligacoes, this)
{}

ListaDeEventos::~ListaDeEventos() = default;

void ListaDeEventos::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    pedir();
}

Composicao::LinhaDaLista *ListaDeEventos::novaLinha(int indice, QWidget *pai, QHBoxLayout *&dentro)
{
    auto *linha = PecasDosEventos::linhaDoEvento(
        indice,
        pai,
        [this, indice] { clicar(indice); },
        [this, indice] { return menuDaLinha(indice, this); },
        dentro);
    m_linhas.append(linha);
    return linha;
}

void ListaDeEventos::clicar(int linha)
{
    if (const Evento *e = evento(linha))
        AcoesDosEventos::abrirPagina(*e);
}

QMenu *ListaDeEventos::menuDaLinha(int linha, QWidget *pai)
{
    return m_acoes.menu(evento(linha), pai);
}
