#include "base/projects/VersoesDoChecklist.h"

#include <algorithm>
#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/FileIO.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"

namespace VersoesDoChecklist {

namespace {

const QString kArquivoDasVersoes = QStringLiteral(".quenvar-versoes.json");
const QString kAreaDasVersoes = QStringLiteral("versões");

// Strict: a snapshot without one of its keys, or a row the task file would refuse, makes
// the whole file unreadable.
std::optional<QList<Versao>> decodificarVersoes(const QByteArray &bytes)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<Versao> out;
    for (const QJsonValue &item : doc.array()) {
        if (!item.isObject())
            return std::nullopt;
        const QJsonObject o = item.toObject();
        const QJsonValue nome = o.value(QLatin1String("nome"));
        const QJsonValue criadaEm = o.value(QLatin1String("criadaEm"));
        const QJsonValue tarefas = o.value(QLatin1String("tarefas"));
        if (!nome.isString() || !criadaEm.isString() || !tarefas.isArray())
            return std::nullopt;
        Versao versao;
        versao.nome = nome.toString();
        const auto data = DatasDasTarefas::ler(criadaEm.toString());
        if (!data)
            return std::nullopt;
        versao.criadaEm = *data;
        for (const QJsonValue &linha : tarefas.toArray()) {
            auto tarefa = Tarefa::fromJson(linha);
            if (!tarefa)
                return std::nullopt;
            versao.tarefas.append(std::move(*tarefa));
        }
        out.append(std::move(versao));
    }
    return out;
}

QByteArray codificarVersoes(const QList<Versao> &versoes)
{
    QJsonArray array;
    for (const Versao &versao : versoes) {
        QJsonArray tarefas;
        for (const Tarefa &tarefa : versao.tarefas)
            tarefas.append(tarefa.toJson());
        array.append(QJsonObject{
            {QStringLiteral("nome"), versao.nome},
            {QStringLiteral("criadaEm"), DatasDasTarefas::texto(versao.criadaEm)},
            {QStringLiteral("tarefas"), tarefas},
        });
    }
    // The same text form as the task file: pretty, sorted keys, "/" escaped.
    return CaixaDeTarefas::codificado(QJsonValue(array));
}

// The number after a name's first character; hand-edited names that are no number count not.
std::optional<qint64> numeroDaVersao(const QString &nome)
{
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]+\\z"));
    const QString resto = nome.mid(1);
    if (!inteiro.match(resto).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = resto.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

std::optional<QString> arquivo(const QString &projeto)
{
    const auto registro = ListaDeProjetos::registro(projeto);
    if (!registro || registro->pasta.isEmpty())
        return std::nullopt;
    return registro->pasta + QLatin1Char('/') + kArquivoDasVersoes;
}

QList<Versao> versoes(const QString &projeto)
{
    const auto caminho = arquivo(projeto);
    if (!caminho)
        return {};
    const auto bytes = Utils::IO::readFile(*caminho);
    if (!bytes)
        return {};
    return decodificarVersoes(bytes.value()).value_or(QList<Versao>());
}

std::optional<QString> salvar(const QString &chave)
{
    // An unreadable task file would be saved as an empty list, and restoring that would wipe it.
    if (!CaixaDeTarefas::lido())
        return std::nullopt;
    QList<Versao> lista = versoes(chave);
    std::optional<qint64> maior;
    for (const Versao &versao : std::as_const(lista)) {
        if (const auto n = numeroDaVersao(versao.nome); n && (!maior || *n > *maior))
            maior = n;
    }
    if (maior == std::numeric_limits<qint64>::max())
        return std::nullopt;
    const QString nome = QLatin1Char('v') + QString::number(maior ? *maior + 1 : 1);
    lista.append(Versao{nome, Tarefa::agora(), CaixaDeTarefas::abertas(chave)});
    if (!gravar(lista, chave))
        return std::nullopt;
    return nome;
}

bool restaurar(const QString &nome, const QString &em)
{
    const QList<Versao> lista = versoes(em);
    const auto versao = std::find_if(
        lista.cbegin(), lista.cend(), [&](const Versao &v) { return v.nome == nome; });
    if (versao == lista.cend())
        return false;
    // An unreadable store is refused by its owner, which leaves the file alone and logs.
    return CaixaDeTarefas::mudar([&](CaixaDeTarefas::Mapa &mapa) {
               QList<Tarefa> nova;
               QSet<QString> usados;
               for (const QList<Tarefa> &linhas : std::as_const(mapa)) {
                   for (const Tarefa &linha : linhas)
                       usados.insert(linha.id);
               }
               for (const Tarefa &linha : mapa.value(em)) {
                   if (linha.migradaEm)
                       nova.append(linha);
               }
               for (Tarefa copia : versao->tarefas) {
                   copia.id = CaixaDeTarefas::idUnico(usados, 8);
                   usados.insert(copia.id);
                   nova.append(std::move(copia));
               }
               mapa.insert(em, nova);
               return true;
           })
           == CaixaDeTarefas::Desfecho::gravada;
}

bool gravar(const QList<Versao> &lista, const QString &projeto)
{
    const auto caminho = arquivo(projeto);
    if (!caminho)
        return false;
    if (!ArquivoIlegivel::podeGravar(kAreaDasVersoes, *caminho, [](const QByteArray &bytes) {
            return decodificarVersoes(bytes).has_value();
        }))
        return false;
    return bool(Utils::IO::saveToFile(*caminho, codificarVersoes(lista)));
}

} // namespace VersoesDoChecklist
