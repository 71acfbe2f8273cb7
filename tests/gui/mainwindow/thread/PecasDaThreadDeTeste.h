#pragma once

#include <QWidget>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/mainwindow/thread/PecasDaThread.h"
#include "gui/mainwindow/thread/timeline/ConfirmacoesDoRegistro.h"

// The thread column's pieces with every slot left empty: a test overrides the ones it looks at.
// Under a record it shows only the record's confirmations, as the column does with no pieces.
class PecasDaThreadDeTeste : public PecasDaThread
{
public:
    QWidget *areaSobORegistro(ModeloDaThread &modelo,
                              const Demanda &d,
                              int,
                              const ThreadDeDemandas &,
                              QWidget *pai) const override
    {
        return ConfirmacoesDoRegistro::confirmacoes(modelo, d, pai);
    }
    QWidget *editorNoLugar(ModeloDaThread &, const Demanda &, QWidget *) const override
    {
        return nullptr;
    }
    QWidget *barraDoRegistro(ModeloDaThread &, const Demanda &, bool, QWidget *) const override
    {
        return nullptr;
    }
    QWidget *barraDoAgente(ModeloDaThread &, const Demanda &, bool, QWidget *) const override
    {
        return nullptr;
    }
    QWidget *editorDaEscrita(ModeloDaThread &, const Demanda &, QWidget *) const override
    {
        return nullptr;
    }
    QWidget *compositor(ModeloDaThread &, const ThreadDeDemandas &, QWidget *) const override
    {
        return nullptr;
    }
    bool compositorParaOutraThread(QWidget *, const ThreadDeDemandas &) const override
    {
        return false;
    }
    QWidget *eventosDoDia(const QDate &, double, QWidget *) const override { return nullptr; }
    QWidget *cartoesDoAgenteDePesquisa(QWidget *) const override { return nullptr; }
    QWidget *painelDaMissao(const QString &, QWidget *) const override { return nullptr; }
    QWidget *dataDoRegistro(const QDateTime &,
                            bool,
                            std::function<void(const std::optional<QDateTime> &)>,
                            std::function<void()>,
                            QWidget *) const override
    {
        return nullptr;
    }
};
