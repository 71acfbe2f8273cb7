#include "base/agents/InterpreteDoStream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <QVariant>

#include "base/agents/LeitorDoStream.h"
#include "base/config/Traducao.h"
#include "base/core/LeituraDoJson.h"
#include "base/history/Texto.h"

namespace {

std::optional<QString> textoDoEvento(const QJsonObject &o, const QString &chave)
{
    const QJsonValue v = o.value(chave);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> formaAtiva(const QJsonObject &o)
{
    if (auto t = textoDoEvento(o, QStringLiteral("activeForm")))
        return t;
    return textoDoEvento(o, QStringLiteral("active_form"));
}

// A value as the agent would write it plainly: 7 and "7" are both "7".
std::optional<QString> escrito(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return v.toVariant().toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

std::optional<QJsonValue> membro(const QJsonObject &o, const QString &chave)
{
    const QJsonValue v = o.value(chave);
    if (v.isUndefined())
        return std::nullopt;
    return v;
}

EventoDoStream evento(EventoDoStream::Tipo tipo,
                      const QDateTime &em,
                      const QString &titulo,
                      const QString &detalhe,
                      bool falhou = false)
{
    EventoDoStream e;
    e.em = em;
    e.tipo = tipo;
    e.titulo = titulo;
    e.detalhe = detalhe;
    e.falhou = falhou;
    return e;
}

} // namespace

std::optional<QString>
RastreadorDeTarefas::chamada(const QString &id, const QString &nome, const QJsonObject &entrada)
{
    if (nome == QLatin1String("TodoWrite")) {
        const auto todos = arrayDeObjetos(entrada.value(QLatin1String("todos")));
        if (!todos)
            return std::nullopt;
        tarefas.clear();
        int n = 0;
        for (const QJsonValue &item : *todos) {
            const QJsonObject todo = item.toObject();
            TarefaDoAgente t;
            t.id = QString::number(++n);
            t.assunto
                = textoDoEvento(todo, QStringLiteral("content")).value_or(QStringLiteral("tarefa"));
            t.emCurso = formaAtiva(todo);
            t.estado
                = textoDoEvento(todo, QStringLiteral("status")).value_or(QStringLiteral("pending"));
            tarefas.append(t);
        }
        return QStringLiteral("lista de ") + QString::number(tarefas.size())
               + QStringLiteral(" tarefas");
    }
    if (nome == QLatin1String("TaskCreate")) {
        const QString assunto = textoDoEvento(entrada, QStringLiteral("subject"))
                                    .value_or(traduzido(QStringLiteral("tarefa")));
        criacoesPendentes.insert(id, Criacao{assunto, formaAtiva(entrada)});
        return QStringLiteral("\uFF0B ") + assunto;
    }
    if (nome == QLatin1String("TaskUpdate")) {
        std::optional<QString> alvo;
        for (const char *chave : {"taskId", "id", "task_id"}) {
            const QJsonValue v = entrada.value(QLatin1String(chave));
            if (v.isString() || v.isDouble()) {
                alvo = escrito(v);
                break;
            }
        }
        if (!alvo)
            return std::nullopt;
        const std::optional<QString> estado = textoDoEvento(entrada, QStringLiteral("status"));
        if (estado == QLatin1String("deleted")) {
            std::optional<QString> assunto;
            for (qsizetype i = 0; i < tarefas.size();) {
                if (tarefas.at(i).id == *alvo) {
                    if (!assunto)
                        assunto = tarefas.at(i).assunto;
                    tarefas.removeAt(i);
                } else {
                    ++i;
                }
            }
            return QStringLiteral("\u2212 ") + assunto.value_or(*alvo);
        }
        for (TarefaDoAgente &t : tarefas) {
            if (t.id != *alvo)
                continue;
            if (estado)
                t.estado = *estado;
            if (const auto ativa = formaAtiva(entrada))
                t.emCurso = ativa;
            QString marca = QStringLiteral("\u00B7");
            if (t.estado == QLatin1String("completed"))
                marca = QStringLiteral("\u2713");
            else if (t.estado == QLatin1String("in_progress"))
                marca = QStringLiteral("\u25B8");
            const QString linha
                = t.estado == QLatin1String("in_progress") && t.emCurso ? *t.emCurso : t.assunto;
            return marca + QLatin1Char(' ') + linha;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void RastreadorDeTarefas::retorno(const QString &toolUseId,
                                  bool falhou,
                                  const std::optional<QJsonValue> &resultado)
{
    const auto pendente = criacoesPendentes.constFind(toolUseId);
    if (pendente == criacoesPendentes.constEnd())
        return;
    const Criacao criacao = pendente.value();
    criacoesPendentes.erase(pendente);
    if (falhou || !resultado || !resultado->isObject())
        return;
    const QJsonValue tarefa = resultado->toObject().value(QLatin1String("task"));
    if (!tarefa.isObject())
        return;
    const QJsonValue id = tarefa.toObject().value(QLatin1String("id"));
    if (id.isUndefined())
        return;
    const QString escritoId = escrito(id).value_or(
        QString::fromUtf8(QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1));
    tarefas.append(
        TarefaDoAgente{escritoId, criacao.assunto, criacao.emCurso, QStringLiteral("pending")});
}

bool InterpreteDoStream::ehFerramentaDeTarefa(const QString &nome)
{
    return nome == QLatin1String("TaskCreate") || nome == QLatin1String("TaskUpdate")
           || nome == QLatin1String("TaskGet") || nome == QLatin1String("TaskList")
           || nome == QLatin1String("TodoWrite");
}

QList<EventoDoStream> InterpreteDoStream::interpretar(const QJsonObject &registro,
                                                      const QDateTime &em)
{
    using Tipo = EventoDoStream::Tipo;
    const QJsonValue tipoDoRegistro = registro.value(QLatin1String("type"));
    const QJsonValue mensagem = registro.value(QLatin1String("message"));
    if (!tipoDoRegistro.isString() || !mensagem.isObject())
        return {};
    const QString tipo = tipoDoRegistro.toString();
    const bool doAgente = tipo == QLatin1String("assistant");
    std::optional<QJsonValue> estruturado = membro(registro, QStringLiteral("tool_use_result"));
    if (!estruturado)
        estruturado = membro(registro, QStringLiteral("toolUseResult"));

    const QJsonValue conteudo = mensagem.toObject().value(QLatin1String("content"));
    if (tipo == QLatin1String("user") && conteudo.isString()) {
        const QString pedido = conteudo.toString().trimmed();
        if (pedido.isEmpty())
            return {};
        return {evento(Tipo::inicio, em, QStringLiteral("pedido"), Texto::primeiros(pedido, 200))};
    }
    const auto blocos = arrayDeObjetos(conteudo);
    if (!blocos)
        return {};

    QList<EventoDoStream> eventos;
    for (const QJsonValue &item : *blocos) {
        const QJsonObject bloco = item.toObject();
        const QString tipoDoBloco
            = textoDoEvento(bloco, QStringLiteral("type")).value_or(QString());
        if (tipoDoBloco == QLatin1String("text")) {
            const QString fala
                = textoDoEvento(bloco, QStringLiteral("text")).value_or(QString()).trimmed();
            if (fala.isEmpty())
                continue;
            if (doAgente)
                eventos.append(evento(Tipo::texto, em, QStringLiteral("agente"), fala));
            else
                eventos.append(evento(
                    Tipo::inicio, em, QStringLiteral("pedido"), Texto::primeiros(fala, 200)));
        } else if (tipoDoBloco == QLatin1String("tool_use")) {
            const QString nome = textoDoEvento(bloco, QStringLiteral("name"))
                                     .value_or(traduzido(QStringLiteral("ferramenta")));
            const QJsonValue entrada = bloco.value(QLatin1String("input"));
            const QJsonObject argumentos = entrada.isObject() ? entrada.toObject() : QJsonObject();
            // Without an id no result can ever answer the call.
            const QString id = textoDoEvento(bloco, QStringLiteral("id"))
                                   .value_or(QUuid::createUuid().toString(QUuid::WithoutBraces));
            if (ehFerramentaDeTarefa(nome)) {
                if (const auto linha = rastreador.chamada(id, nome, argumentos))
                    eventos.append(evento(Tipo::tarefa, em, QStringLiteral("tarefa"), *linha));
                continue;
            }
            const QString resumo = LeitorDoStream::resumo(nome, argumentos);
            eventos.append(evento(Tipo::ferramenta, em, nome, resumo));
            agora = resumo.isEmpty() ? nome : nome + QStringLiteral(": ") + resumo;
        } else if (tipoDoBloco == QLatin1String("tool_result")) {
            const QJsonValue erro = bloco.value(QLatin1String("is_error"));
            const bool falhou = erro.isBool() && erro.toBool();
            const QString respondida
                = textoDoEvento(bloco, QStringLiteral("tool_use_id")).value_or(QString());
            rastreador.retorno(respondida, falhou, estruturado);
            if (estruturado && estruturado->isObject()) {
                const QJsonObject o = estruturado->toObject();
                if (o.contains(QLatin1String("task")) || o.contains(QLatin1String("taskId")))
                    continue;
            }
            eventos.append(evento(
                Tipo::retorno,
                em,
                falhou ? QStringLiteral("erro") : QStringLiteral("retorno"),
                LeitorDoStream::resumo(membro(bloco, QStringLiteral("content")), estruturado),
                falhou));
        }
    }
    return eventos;
}
