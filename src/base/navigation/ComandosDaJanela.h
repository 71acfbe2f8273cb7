#pragma once

#include <QtGlobal>

#include "base/mainwindow/PortaDosComandos.h"

class DemandsModel;

// The command palette of one main window. The window's model owns it; the palette's shown
// state and its two caches stay the window's.
class ComandosDaJanela final : public PortaDosComandos
{
    Q_DISABLE_COPY_MOVE(ComandosDaJanela)

public:
    explicit ComandosDaJanela(DemandsModel &coordenador);

    QList<Comando> comandos() override;
    QList<Comando> resultadosDeComandos() override;
    void abrirComandos() override;
    void fecharComandos() override;
    void carregarComandos() override;
    void moverNosComandos(int passo) override;
    void confirmarComando() override;
    void renovarComandosAbertos() override;
    void abrirVisaoDosProjetos() override;
    void abrirAnexos(const std::optional<QString> &projeto) override;
    void focarFiltro() override;
    void abrirAgentes(const std::optional<LugarDoAgente> &lugar) override;
    void associarEvento(const QString &projeto) override;
    void imprimirChecklist(const QString &projeto) override;

private:
    DemandsModel &m_m;
};
