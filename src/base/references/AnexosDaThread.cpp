#include "base/references/AnexosDaThread.h"

#include "base/config/Log.h"

AnexosDaThread &AnexosDaThread::shared()
{
    static AnexosDaThread anexos;
    return anexos;
}

void AnexosDaThread::abrir(const std::optional<QString> &projeto,
                           const QList<ThreadManual> &threadsManuais,
                           const QList<Contato> &contatos)
{
    Log::write(
        QStringLiteral("material de referência (%1, %2 thread(s) manual(is), %3 contato(s)): "
                       "ainda não disponível nesta versão")
            .arg(projeto.value_or(QStringLiteral("todos")))
            .arg(threadsManuais.size())
            .arg(contatos.size()));
}

void AnexosDaThread::fechar()
{
    aberta = false;
    cadastrando = false;
    confirmandoExclusao.reset();
    renomeando.reset();
}
