// Handing one task of the column to the orchestrator: the sheet's request, the text built
// from every field of the task, and the hand-over.

#include "base/config/DataRelativa.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/history/Texto.h"
#include "base/intake/Attachments.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace {

std::optional<Tarefa> tarefaDaColuna(const QList<Tarefa> &tarefas, const QString &id)
{
    for (const Tarefa &t : tarefas) {
        if (t.id == id)
            return t;
    }
    return std::nullopt;
}

} // namespace

void ModeloDasTarefasDaJanela::pedirEnvioAoOrquestrador(const QString &id)
{
    const std::optional<Tarefa> tarefa = tarefaDaColuna(m_janela.tarefas(), id);
    if (!tarefa || tarefa->ehCabecalho()) {
        Bipe::tocar();
        return;
    }
    m_janela.setTarefaEmFoco(id);
    m_janela.setEnviandoAoOrquestrador(id);
}

void ModeloDasTarefasDaJanela::enviarAoOrquestrador(const QString &id, const QString &informacoes)
{
    m_janela.setEnviandoAoOrquestrador(std::nullopt);
    const std::optional<Tarefa> tarefa = tarefaDaColuna(m_janela.tarefas(), id);
    if (!tarefa) {
        Bipe::tocar();
        return;
    }
    const std::optional<QString> projeto = m_janela.projetoDe(id);
    if (!projeto) {
        Bipe::tocar();
        return;
    }
    const QString texto = pedidoAoOrquestrador(*tarefa, *projeto, secaoDe(id), informacoes);
    m_janela.portas().pipeline.aoEnviarAoOrquestrador(texto, tarefa->titulo);
    Log::write(QStringLiteral("orquestrador: tarefa %1 de %2 enviada (%3 chars de contexto)")
                   .arg(id, *projeto, QString::number(Texto::caracteres(informacoes))));
    m_janela.setAviso(::tr(QStringLiteral("“%@” foi para o orquestrador."), tarefa->titulo));
}

std::optional<QString> ModeloDasTarefasDaJanela::secaoDe(const QString &id)
{
    const std::optional<QString> projeto = m_janela.projetoDe(id);
    if (!projeto)
        return std::nullopt;
    std::optional<QString> secao;
    for (const Tarefa &t : CaixaDeTarefas::abertas(*projeto)) {
        if (t.ehCabecalho())
            secao = t.titulo;
        if (t.id == id)
            return secao;
    }
    return std::nullopt;
}

QString ModeloDasTarefasDaJanela::pedidoAoOrquestrador(const Tarefa &tarefa,
                                                       const QString &projeto,
                                                       const std::optional<QString> &secao,
                                                       const QString &informacoes)
{
    const QString extra = informacoes.trimmed();
    QStringList linhas{
        extra.isEmpty() ? QStringLiteral("Tarefa enviada ao orquestrador.") : extra,
        QString(),
        QStringLiteral("--- Tarefa (dados completos)"),
        QStringLiteral("Título: ") + tarefa.titulo,
        QStringLiteral("Projeto: ") + projeto,
    };
    if (secao)
        linhas.append(QStringLiteral("Seção: ") + *secao);
    linhas.append(QStringLiteral("Id: ") + tarefa.id);
    linhas.append(QStringLiteral("Criada em: ") + DatasDasTarefas::texto(tarefa.criadaEm));
    if (tarefa.vence) {
        linhas.append(QStringLiteral("Vence: ")
                      + (tarefa.comHora.value_or(false) ? DatasDasTarefas::texto(*tarefa.vence)
                                                        : DataRelativa::formatar(*tarefa.vence)));
    }
    if (const std::optional<Repeticao> repeticao = tarefa.repeticao())
        linhas.append(QStringLiteral("Repete: ") + repeticao->descricao());
    if (tarefa.tags && !tarefa.tags->isEmpty()) {
        QStringList marcadas;
        for (const QString &tag : *tarefa.tags)
            marcadas.append(QLatin1Char('#') + tag);
        linhas.append(QStringLiteral("Etiquetas: ") + marcadas.join(QLatin1Char(' ')));
    }
    if (tarefa.link && !tarefa.link->isEmpty())
        linhas.append(QStringLiteral("Link: ") + *tarefa.link);
    if (tarefa.concluida())
        linhas.append(QStringLiteral("Situação: concluída"));
    const QString notas = tarefa.notas.value_or(QString()).trimmed();
    if (!notas.isEmpty()) {
        linhas.append(QStringLiteral("Nota:"));
        linhas.append(notas);
    }
    return linhas.join(QLatin1Char('\n')) + Attachments::promptBlock(tarefa.urlsDosAnexos());
}
