#include "base/mainwindow/EstadoDosComandos.h"

EstadoDosComandos::EstadoDosComandos(QObject *parent)
    : QObject(parent)
{}

void EstadoDosComandos::setAberta(bool aberta)
{
    if (m_aberta == aberta)
        return;
    m_aberta = aberta;
    emit mudou();
}

void EstadoDosComandos::setBusca(const QString &busca)
{
    if (m_busca == busca)
        return;
    m_busca = busca;
    m_destacado = 0;
    emit mudou();
}

void EstadoDosComandos::setDestacado(int destacado)
{
    if (m_destacado == destacado)
        return;
    m_destacado = destacado;
    emit mudou();
}

void EstadoDosComandos::setCarregando(bool carregando)
{
    if (m_carregando == carregando)
        return;
    m_carregando = carregando;
    emit mudou();
}
