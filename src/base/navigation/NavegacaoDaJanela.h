#pragma once

#include <QtGlobal>

#include "base/mainwindow/PortaDaNavegacao.h"

class DemandsModel;

// One main window's navigation: links, the project filter's history, the Diary days, copying a
// link or an address, and opening what a record names. The window's model owns it; the fields
// it changes (the filter, the pinned day, the selection, the focus) stay the window's.
class NavegacaoDaJanela final : public PortaDaNavegacao
{
    Q_DISABLE_COPY_MOVE(NavegacaoDaJanela)

public:
    explicit NavegacaoDaJanela(DemandsModel &coordenador);

    bool irPara(const Links::Alvo &alvo) override;
    void andarNoHistorico(bool voltando) override;
    void abrirDia(Agenda dia) override;
    void abrirDiaNaData(const QDate &data) override;
    void fixarDia(const QString &chave) override;
    bool abrirComoChecklist(const QString &projeto) const override;
    void comecarODia() override;
    void garantirDiaDaTarefa(const Tarefa &tarefa) override;
    void copiarLink() override;
    void copiarEndereco() override;
    void abrirPrimeiraReferencia() override;
    bool abrirImagem(const QString &endereco, const std::optional<Demanda> &demanda) override;

private:
    void aoMudarFiltroProjeto(const std::optional<QString> &anterior) override;
    void registrarNoHistorico(const std::optional<QString> &anterior);

    DemandsModel &m_m;
};
