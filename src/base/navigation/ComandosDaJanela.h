#pragma once

#include <QtGlobal>

#include "base/mainwindow/PortaDosComandos.h"

class DemandsModel;

// The command palette of one main window and its two caches. The window's model owns it; the
// palette's shown state stays the window's.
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

    const std::optional<QList<Comando>> &comandosGuardados() const override
    {
        return m_comandosGuardados;
    }
    void setComandosGuardados(const std::optional<QList<Comando>> &tabela) override
    {
        m_comandosGuardados = tabela;
    }
    const std::optional<TiposDaJanela::ResultadosGuardados> &resultadosGuardados() const override
    {
        return m_resultadosGuardados;
    }

private:
    DemandsModel &m_m;
    std::optional<QList<Comando>> m_comandosGuardados;
    std::optional<TiposDaJanela::ResultadosGuardados> m_resultadosGuardados;
};
