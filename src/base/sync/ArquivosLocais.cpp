#include "base/sync/ArquivosLocais.h"

#include <sys/stat.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/FileIO.h"
#include "base/kanban/Kanban.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/sync/Sincronia.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Etiquetas.h"
#include "base/tasks/Tarefa.h"

namespace {

const QString kSemProjetoNaSincronia = QStringLiteral("Sem projeto");
const QString kIdDoSemProjeto = QStringLiteral("prj-semprojeto");

QDateTime passadoDistante()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

// In UTC straight from stat(2), to the millisecond as QFileInfo gives it: every round reads
// the time of each project's metadata file, and the local-time round trip costs a time-zone
// lookup per file.
std::optional<QDateTime> horaDoArquivo(const QString &caminho)
{
    struct stat info = {};
    if (caminho.isEmpty() || ::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return std::nullopt;
    const QDateTime hora = QDateTime::fromMSecsSinceEpoch(
        qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000, QTimeZone::utc());
    if (!hora.isValid())
        return std::nullopt;
    return hora;
}

std::optional<QString> textoDoBruto(const QJsonObject &objeto, const char *chave)
{
    const QJsonValue valor = objeto.value(QLatin1String(chave));
    if (!valor.isString())
        return std::nullopt;
    return valor.toString();
}

// The raw lists of tarefas.json: an object whose every value is a list of objects.
std::optional<QMap<QString, QList<QJsonObject>>> listasCruas(const QByteArray &bytes)
{
    const QJsonDocument documento = QJsonDocument::fromJson(bytes);
    if (!documento.isObject())
        return std::nullopt;
    QMap<QString, QList<QJsonObject>> listas;
    const QJsonObject objeto = documento.object();
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        if (!it.value().isArray())
            return std::nullopt;
        QList<QJsonObject> linhas;
        for (const QJsonValue linha : it.value().toArray()) {
            if (!linha.isObject())
                return std::nullopt;
            linhas.append(linha.toObject());
        }
        listas.insert(it.key(), linhas);
    }
    return listas;
}

// The project fields that come from its metadata file; false and empty values stay out.
void camposDaMarca(const MarcaDoProjeto &marca, QJsonObject &campos)
{
    if (marca.tipo != MarcaDoProjeto::Tipo::projeto)
        campos.insert(QStringLiteral("tipo"), MarcaDoProjeto::valorDoTipo(marca.tipo));
    if (!marca.etiquetas.isEmpty())
        campos.insert(QStringLiteral("etiquetas"), QJsonArray::fromStringList(marca.etiquetas));
    const std::pair<const char *, bool> marcas[] = {{"favorito", marca.favorito},
                                                    {"arquivado", marca.arquivado},
                                                    {"pedeInformacoes", marca.pedeInformacoes}};
    for (const auto &[chave, ligado] : marcas)
        if (ligado)
            campos.insert(QString::fromLatin1(chave), true);
    const std::pair<const char *, const QString *> textos[] = {{"descricao", &marca.descricao},
                                                               {"objetivo", &marca.objetivo},
                                                               {"repositorio", &marca.repositorio}};
    for (const auto &[chave, texto] : textos)
        if (!texto->isEmpty())
            campos.insert(QString::fromLatin1(chave), *texto);
    if (marca.colunasDoKanban && !marca.colunasDoKanban->isEmpty()) {
        QJsonArray colunas;
        for (const ColunaDoKanban &coluna : *marca.colunasDoKanban) {
            QJsonObject c{{QStringLiteral("nome"), coluna.nome}};
            if (coluna.tipo != ColunaDoKanban::Tipo::execucao)
                c.insert(QStringLiteral("tipo"), ColunaDoKanban::textoDoTipo(coluna.tipo));
            if (coluna.agente)
                c.insert(QStringLiteral("agente"), *coluna.agente);
            colunas.append(c);
        }
        campos.insert(QStringLiteral("colunasDoKanban"), colunas);
    }
}

} // namespace

Result<ArquivosLocais> ArquivosLocais::ler()
{
    // Any of these files that is there and does not read ends the step: its reading as empty
    // would push the deletion of all it holds, and its merge would write over it.
    const auto recusada = [](const ArquivoIlegivel::Falha &falha) {
        ArquivoIlegivel::recusar(QStringLiteral("sincronia"), falha);
        return Result<ArquivosLocais>::failure(falha.arquivo + QStringLiteral(" ilegível (")
                                               + falha.motivo + QLatin1Char(')'));
    };
    ArquivosLocais arquivos;
    const ArquivoIlegivel::Leitura tarefas = ArquivoIlegivel::ler(
        CaixaDeTarefas::url(), [](const QByteArray &bytes) {
            return CaixaDeTarefas::decodificar(bytes).has_value() && listasCruas(bytes).has_value();
        });
    if (tarefas.ilegivel())
        return recusada(*tarefas.falha);
    if (tarefas.estado == ArquivoIlegivel::Leitura::Estado::lido)
        arquivos.tarefas = listasCruas(tarefas.bytes).value_or(arquivos.tarefas);

    ListaDeProjetos::Lidos projetos = ListaDeProjetos::lidos();
    if (projetos.falha)
        return recusada(*projetos.falha);
    arquivos.projetos = std::move(projetos.objetos);
    for (const QJsonObject &entrada : std::as_const(arquivos.projetos)) {
        const auto pasta = textoDoBruto(entrada, "directory");
        if (!pasta)
            continue;
        const ArquivoIlegivel::Leitura marca = ArquivoIlegivel::ler(
            *pasta + QLatin1Char('/') + MarcaDoProjeto::arquivo,
            [](const QByteArray &bytes) { return MarcaDoProjeto::fromJson(bytes).has_value(); });
        if (marca.ilegivel())
            return recusada(*marca.falha);
    }

    const ArquivoIlegivel::Leitura etiquetas
        = ArquivoIlegivel::ler(Etiquetas::url(), [](const QByteArray &bytes) {
              return Etiquetas::decodificarRegistro(bytes).has_value();
          });
    if (etiquetas.ilegivel())
        return recusada(*etiquetas.falha);
    if (etiquetas.estado == ArquivoIlegivel::Leitura::Estado::lido)
        arquivos.etiquetas
            = Etiquetas::decodificarRegistro(etiquetas.bytes).value_or(QStringList{});
    return arquivos;
}

NucleoDaSincronia::Tempos ArquivosLocais::gravadosEm(const QDateTime &agora)
{
    NucleoDaSincronia::Tempos tempos;
    QDateTime projetos = horaDoArquivo(ListaDeProjetos::caminho()).value_or(passadoDistante());
    for (const QJsonObject &entrada : ListaDeProjetos::brutos()) {
        const auto pasta = textoDoBruto(entrada, "directory");
        if (!pasta)
            continue;
        const auto hora = horaDoArquivo(*pasta + QLatin1Char('/') + MarcaDoProjeto::arquivo);
        if (hora && *hora >= projetos)
            projetos = *hora;
    }
    tempos.insert(QStringLiteral("projeto"), projetos);
    if (const auto hora = horaDoArquivo(CaixaDeTarefas::url()))
        tempos.insert(QStringLiteral("tarefa"), *hora);
    if (const auto hora = horaDoArquivo(Etiquetas::url()))
        tempos.insert(QStringLiteral("etiqueta"), *hora);
    for (QDateTime &hora : tempos)
        if (hora > agora)
            hora = agora;
    return tempos;
}

ArquivosLocais::Retrato ArquivosLocais::retrato(Soltos &soltos) const
{
    Retrato retrato;
    QMap<QString, NucleoDaSincronia::Campos> projetosDoRetrato;
    QMap<QString, NucleoDaSincronia::Campos> tarefasDoRetrato;
    QMap<QString, NucleoDaSincronia::Campos> etiquetasDoRetrato;
    QHash<QString, QString> idPorNome;
    QHash<QString, QString> idPorPasta;

    for (const QJsonObject &entrada : projetos) {
        const auto id = textoDoBruto(entrada, "id");
        const auto nome = textoDoBruto(entrada, "name");
        const auto pasta = textoDoBruto(entrada, "directory");
        if (!id || !nome || !pasta || projetosDoRetrato.contains(*id))
            continue;
        QJsonObject campos{{QStringLiteral("nome"), *nome}};
        if (const auto marca = MarcaDoProjeto::ler(*pasta))
            camposDaMarca(*marca, campos);
        const std::pair<const char *, const char *> doRegistro[]
            = {{"category", "categoria"}, {"icon", "icone"}};
        for (const auto &[chave, campo] : doRegistro) {
            const auto valor = textoDoBruto(entrada, chave);
            if (valor && !valor->isEmpty())
                campos.insert(QString::fromLatin1(campo), *valor);
        }
        projetosDoRetrato.insert(*id, campos);
        if (!idPorNome.contains(*nome))
            idPorNome.insert(*nome, *id);
        if (!idPorPasta.contains(*pasta))
            idPorPasta.insert(*pasta, *id);
    }

    soltos.insert(kSemProjetoNaSincronia, kIdDoSemProjeto);

    QStringList chavesDasListas = tarefas.keys();
    if (!tarefas.contains(kSemProjetoNaSincronia))
        chavesDasListas.append(kSemProjetoNaSincronia);
    std::sort(chavesDasListas.begin(), chavesDasListas.end());
    for (const QString &chave : std::as_const(chavesDasListas)) {
        QString id = idPorNome.value(chave);
        if (id.isEmpty()) {
            if (const auto registrado = ListaDeProjetos::registro(chave))
                id = idPorPasta.value(registrado->pasta);
        }
        if (id.isEmpty())
            id = soltos.value(chave);
        if (id.isEmpty()) {
            id = Sincronia::novoIdDeProjeto();
            soltos.insert(chave, id);
        }
        if (!projetosDoRetrato.contains(id))
            projetosDoRetrato.insert(
                id, QJsonObject{{QStringLiteral("nome"), chave}, {QStringLiteral("solto"), true}});
        retrato.chaves[id].append(chave);
        for (QJsonObject linha : tarefas.value(chave)) {
            const auto idDaTarefa = textoDoBruto(linha, "id");
            if (!idDaTarefa)
                continue;
            linha.remove(QStringLiteral("id"));
            linha.insert(QStringLiteral("projeto"), id);
            tarefasDoRetrato.insert(*idDaTarefa, linha);
        }
    }

    for (const QString &nome : etiquetas)
        etiquetasDoRetrato.insert(idDaEtiqueta(nome), QJsonObject{{QStringLiteral("nome"), nome}});

    retrato.entidades.insert(QStringLiteral("projeto"), projetosDoRetrato);
    retrato.entidades.insert(QStringLiteral("tarefa"), tarefasDoRetrato);
    retrato.entidades.insert(QStringLiteral("etiqueta"), etiquetasDoRetrato);
    return retrato;
}

std::optional<QString> ArquivosLocais::chave(const QString &doProjeto,
                                             const QMap<QString, QStringList> &chaves,
                                             const Soltos &soltos) const
{
    const QStringList doRetrato = chaves.value(doProjeto);
    if (!doRetrato.isEmpty())
        return doRetrato.first();
    for (const QJsonObject &entrada : projetos) {
        if (textoDoBruto(entrada, "id") != doProjeto)
            continue;
        return textoDoBruto(entrada, "name");
    }
    for (auto it = soltos.begin(); it != soltos.end(); ++it)
        if (it.value() == doProjeto)
            return it.key();
    return std::nullopt;
}

QString ArquivosLocais::fnv1a(const QByteArray &bytes)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= quint64(uchar(c));
        hash *= 1099511628211ULL;
    }
    return QString::number(hash, 16);
}

QString ArquivosLocais::idDaEtiqueta(const QString &nome)
{
    return QStringLiteral("etq-") + fnv1a(nome.toUtf8());
}

QStringList ArquivosLocais::etiquetasDaVisao(const QJsonObject &campos)
{
    const QJsonValue lista = campos.value(QLatin1String("etiquetas"));
    if (lista.isArray()) {
        QStringList nomes;
        bool todas = true;
        for (const QJsonValue nome : lista.toArray()) {
            todas = todas && nome.isString();
            nomes.append(nome.toString());
        }
        if (todas)
            return nomes;
    }
    const QJsonValue uma = campos.value(QLatin1String("etiqueta"));
    if (uma.isString() && !uma.toString().isEmpty())
        return {uma.toString()};
    return {};
}

QString ArquivosLocais::dataSemFracao(const QString &texto)
{
    if (DatasDasTarefas::ler(texto))
        return texto;
    static const QRegularExpression comFracao(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})\.\d+(Z|[+-]\d{2}:\d{2})\z)"));
    const QRegularExpressionMatch m = comFracao.match(texto);
    if (!m.hasMatch())
        return texto;
    const auto data = DatasDasTarefas::ler(m.captured(1) + m.captured(2));
    return data ? DatasDasTarefas::texto(*data) : texto;
}

QJsonObject ArquivosLocais::datasNoFormatoDoApp(QJsonObject campos)
{
    for (const char *chave : {"criadaEm", "concluidaEm", "vence", "migradaEm"}) {
        const QString nome = QString::fromLatin1(chave);
        const QJsonValue valor = campos.value(nome);
        if (valor.isString())
            campos.insert(nome, dataSemFracao(valor.toString()));
    }
    return campos;
}

bool ArquivosLocais::decodificaComoTarefa(const QByteArray &json)
{
    const QJsonDocument documento = QJsonDocument::fromJson(json);
    return documento.isObject() && Tarefa::fromJson(documento.object()).has_value();
}
