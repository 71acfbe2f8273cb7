#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "base/history/ThreadDeDemandas.h"
#include "base/journal/Agenda.h"
#include "base/tasks/Tarefa.h"

class DemandsModel;
namespace Links {
struct Alvo;
}

// Going somewhere from one main window: links, the back and forward history of the project
// filter, the Diary days, and copying or opening what a record names. Its one implementation,
// NavegacaoDaJanela, lives in base/navigation, which comes after this folder; the window's
// columns reach it through this class. The project filter and the pinned day stay the window's
// fields, which other columns read.
class PortaDaNavegacao
{
public:
    virtual ~PortaDaNavegacao() = default;

    // Goes to a link target; false when it could not.
    virtual bool irPara(const Links::Alvo &alvo) = 0;
    // One step back (true) or forward through the project filters left.
    virtual void andarNoHistorico(bool voltando) = 0;
    virtual void abrirDia(Agenda dia) = 0;
    // The Diary day of any date; the three nearest go through `abrirDia`.
    virtual void abrirDiaNaData(const QDate &data) = 0;
    // Pins the window on one Diary day, with no project filter.
    virtual void fixarDia(const QString &chave) = 0;
    // Whether a project opens in the checklist window instead of this one.
    virtual bool abrirComoChecklist(const QString &projeto) const = 0;
    // Writes the first line of the pending day.
    virtual void comecarODia() = 0;
    // Makes sure the Diary day of a dated task exists, once per model and day.
    virtual void garantirDiaDaTarefa(const Tarefa &tarefa) = 0;
    // The focused record's text, or the current thread's link.
    virtual void copiarLink() = 0;
    // The focused record's link, or the current thread's link.
    virtual void copiarEndereco() = 0;
    virtual void abrirPrimeiraReferencia() = 0;
    // Shows a local image named by the text in the image window; false when it did not.
    virtual bool abrirImagem(const QString &endereco, const std::optional<Demanda> &demanda) = 0;

private:
    // The window's filter setter runs it after the change: saves the filter, records the
    // position left and reloads the tasks column.
    friend class DemandsModel;
    virtual void aoMudarFiltroProjeto(const std::optional<QString> &anterior) = 0;
};
