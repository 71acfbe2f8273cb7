#pragma once

#include <QList>
#include <QString>

// The short sheet of vim keys the keyboard section shows while vim mode is on.
namespace FolhaDoVim {

struct Linha
{
    QString teclas;    // shown as written
    QString descricao; // Portuguese; shown through traduzido()
};

const QList<Linha> &linhas();

} // namespace FolhaDoVim
