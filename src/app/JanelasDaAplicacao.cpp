#include "app/JanelasDaAplicacao.h"

#include "app/AppDelegate.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/navigation/Lancador.h"
#include "gui/projects/NovoProjetoWindowController.h"
#include "gui/settings/AjustesWindowController.h"

JanelasDoDelegado::JanelasDoDelegado(AppDelegate &app)
    : m_app(&app)
{}

void JanelasDoDelegado::mostrarJanelaPrincipal()
{
    if (m_app)
        m_app->demands().show();
}

std::unique_ptr<JanelaDeModoSecundario>
JanelasDoDelegado::criarJanelaSecundaria(const ModoSecundario &modo)
{
    return m_app->fiacaoDaJanelaPrincipal().criarJanelaDoModo(modo);
}

bool JanelasDoDelegado::irPara(const AlvoDoLink &alvo)
{
    return m_app && m_app->fiacaoDaJanelaPrincipal().irParaNoModelo(alvo);
}

void JanelasDoDelegado::mostrarNovoProjeto(const QString &nome)
{
    if (m_app)
        m_app->novoProjeto().show(nome);
}

void JanelasDoDelegado::migrarTarefa(const QString &projeto,
                                     const QString &titulo,
                                     const QString &texto)
{
    if (m_app)
        m_app->fiacaoDosAgentes().migrarTarefa(projeto, titulo, texto);
}

void JanelasDoDelegado::abrirAjustes()
{
    if (m_app)
        m_app->ajustes().show();
}

void JanelasDoDelegado::alternarLancador()
{
    if (m_app)
        m_app->lancador().alternar();
}
