#include "base/tasks/CaixaDeTarefas.h"

#include "base/config/Traducao.h"

QString CaixaDeTarefas::nomeGuardado(const QString &projeto)
{
    static const QString semProjeto = QStringLiteral("Sem projeto");
    return projeto == traduzido(semProjeto) ? semProjeto : projeto;
}
