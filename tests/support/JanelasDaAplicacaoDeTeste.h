#pragma once

#include <functional>
#include <memory>

#include "app/JanelasDaAplicacao.h"

// The application's windows under test: each call runs what the test put under its name in
// `ganchos`; with nothing there, the delegate's own (`proprias`, set once the delegate is built).
class JanelasDaAplicacaoDeTeste final : public JanelasDaAplicacao
{
public:
    struct
    {
        std::function<void()> mostrarJanelaPrincipal;
        std::function<std::unique_ptr<JanelaDeModoSecundario>(const ModoSecundario &)>
            criarJanelaSecundaria;
        std::function<bool(const AlvoDoLink &)> irPara;
        std::function<void(const QString &)> mostrarNovoProjeto;
        std::function<void(const QString &, const QString &, const QString &)> migrarTarefa;
        std::function<void()> abrirAjustes;
        std::function<void()> alternarLancador;
    } ganchos;
    std::shared_ptr<JanelasDaAplicacao> proprias;

    void mostrarJanelaPrincipal() override
    {
        if (ganchos.mostrarJanelaPrincipal)
            ganchos.mostrarJanelaPrincipal();
        else if (proprias)
            proprias->mostrarJanelaPrincipal();
    }
    std::unique_ptr<JanelaDeModoSecundario>
    criarJanelaSecundaria(const ModoSecundario &modo) override
    {
        if (ganchos.criarJanelaSecundaria)
            return ganchos.criarJanelaSecundaria(modo);
        return proprias ? proprias->criarJanelaSecundaria(modo) : nullptr;
    }
    bool irPara(const AlvoDoLink &alvo) override
    {
        if (ganchos.irPara)
            return ganchos.irPara(alvo);
        return proprias && proprias->irPara(alvo);
    }
    void mostrarNovoProjeto(const QString &nome) override
    {
        if (ganchos.mostrarNovoProjeto)
            ganchos.mostrarNovoProjeto(nome);
        else if (proprias)
            proprias->mostrarNovoProjeto(nome);
    }
    void migrarTarefa(const QString &projeto, const QString &titulo, const QString &texto) override
    {
        if (ganchos.migrarTarefa)
            ganchos.migrarTarefa(projeto, titulo, texto);
        else if (proprias)
            proprias->migrarTarefa(projeto, titulo, texto);
    }
    void abrirAjustes() override
    {
        if (ganchos.abrirAjustes)
            ganchos.abrirAjustes();
        else if (proprias)
            proprias->abrirAjustes();
    }
    void alternarLancador() override
    {
        if (ganchos.alternarLancador)
            ganchos.alternarLancador();
        else if (proprias)
            proprias->alternarLancador();
    }
};
