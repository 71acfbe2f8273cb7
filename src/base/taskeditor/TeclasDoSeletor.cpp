#include "base/taskeditor/TeclasDoSeletor.h"

TeclasDoSeletor::TeclasDoSeletor(QObject *parent)
    : QObject(parent)
{}

TeclasDoSeletor &TeclasDoSeletor::shared()
{
    static TeclasDoSeletor instancia;
    return instancia;
}

void TeclasDoSeletor::setAberto(bool aberto)
{
    if (m_aberto == aberto)
        return;
    m_aberto = aberto;
    emit abertoMudou(aberto);
}

void TeclasDoSeletor::mandar(const Pedido &p)
{
    const int n = m_pedido ? m_pedido->n : 0;
    m_pedido = Numerado{n + 1, p};
    emit pedidoMudou(*m_pedido);
}
