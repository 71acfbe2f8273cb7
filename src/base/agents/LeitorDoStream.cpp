#include "base/agents/LeitorDoStream.h"

#include <QJsonArray>
#include <QStringList>

#include "base/core/LeituraDoJson.h"
#include "base/history/Texto.h"

namespace LeitorDoStream {

namespace {

std::optional<QString> textoDaEntrada(const QJsonObject &entrada, const QString &chave)
{
    const QJsonValue v = entrada.value(chave);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

QString textoOuVazio(const QJsonObject &entrada, const QString &chave)
{
    return textoDaEntrada(entrada, chave).value_or(QString());
}

QStringList linhasCheias(const QString &texto)
{
    return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString primeiraLinha(const QString &texto)
{
    return linhasCheias(texto).value(0);
}

} // namespace

QString curto(const QString &texto, int limite)
{
    const QStringList pedacos = linhasCheias(texto);
    const QString linha = pedacos.isEmpty() ? texto : pedacos.first();
    if (Texto::caracteres(linha) > limite)
        return Texto::primeiros(linha, limite) + QChar(0x2026);
    return linha;
}

QString arquivo(const QString &caminho)
{
    const QStringList pedacos = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pedacos.mid(qMax<qsizetype>(0, pedacos.size() - 2)).join(QLatin1Char('/'));
}

QString resumo(const QString &ferramenta, const QJsonObject &entrada)
{
    QString escolhido;
    if (ferramenta == QLatin1String("Bash")) {
        escolhido = textoOuVazio(entrada, QStringLiteral("description"));
        if (escolhido.isEmpty())
            escolhido = textoOuVazio(entrada, QStringLiteral("command"));
    } else if (ferramenta == QLatin1String("Read") || ferramenta == QLatin1String("Write")
               || ferramenta == QLatin1String("Edit")
               || ferramenta == QLatin1String("NotebookEdit")) {
        // A file's path is shown whole, however long it is.
        return arquivo(textoDaEntrada(entrada, QStringLiteral("file_path"))
                           .value_or(textoOuVazio(entrada, QStringLiteral("notebook_path"))));
    } else if (ferramenta == QLatin1String("Grep") || ferramenta == QLatin1String("Glob")) {
        escolhido = textoOuVazio(entrada, QStringLiteral("pattern"));
    } else if (ferramenta == QLatin1String("WebFetch")) {
        escolhido = textoOuVazio(entrada, QStringLiteral("url"));
    } else if (ferramenta == QLatin1String("WebSearch")
               || ferramenta == QLatin1String("ToolSearch")) {
        escolhido = textoOuVazio(entrada, QStringLiteral("query"));
    } else if (ferramenta == QLatin1String("Agent") || ferramenta == QLatin1String("Task")) {
        escolhido = textoDaEntrada(entrada, QStringLiteral("description"))
                        .value_or(textoOuVazio(entrada, QStringLiteral("prompt")));
    } else {
        for (auto it = entrada.begin(); it != entrada.end(); ++it) {
            if (it.value().isString()) {
                escolhido = it.value().toString();
                break;
            }
        }
    }
    return curto(escolhido, 140);
}

QString resumo(const std::optional<QJsonValue> &retorno,
               const std::optional<QJsonValue> &estruturado)
{
    if (estruturado && estruturado->isObject()) {
        const QJsonObject o = estruturado->toObject();
        const QString saida = textoOuVazio(o, QStringLiteral("stdout"));
        if (!saida.isEmpty()) {
            const QStringList linhas = linhasCheias(saida);
            if (linhas.size() > 1) {
                return Texto::primeiros(linhas.first(), 110) + QStringLiteral(" (+")
                       + QString::number(linhas.size() - 1) + QStringLiteral(" linhas)");
            }
            return Texto::primeiros(linhas.value(0), 140);
        }
        const QString erro = textoOuVazio(o, QStringLiteral("stderr"));
        if (!erro.isEmpty())
            return Texto::primeiros(primeiraLinha(erro), 140);
    }
    if (retorno && retorno->isString())
        return Texto::primeiros(primeiraLinha(retorno->toString()), 140);
    if (retorno) {
        if (const auto blocos = arrayDeObjetos(*retorno)) {
            for (const QJsonValue &bloco : *blocos) {
                const QJsonValue t = bloco.toObject().value(QLatin1String("text"));
                if (t.isString())
                    return Texto::primeiros(primeiraLinha(t.toString()), 140);
            }
        }
    }
    return QStringLiteral("ok");
}

} // namespace LeitorDoStream
