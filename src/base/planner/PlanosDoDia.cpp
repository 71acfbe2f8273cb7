#include "base/planner/PlanosDoDia.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "base/calendar/AgendaDoGoogle.h"
#include "base/config/Config.h"
#include "base/core/FileIO.h"

namespace PlanosDoDia {

QString nomeDoArquivo(const QDateTime &dia)
{
    return AgendaDoGoogle::chave(dia) + QStringLiteral(".json");
}

QString url(const QDateTime &dia)
{
    const QString pasta = Config::directory() + QStringLiteral("/planejamento");
    if (Config::ensureDirectory())
        Utils::IO::ensureFolder(pasta);
    return pasta + QLatin1Char('/') + nomeDoArquivo(dia);
}

QByteArray codificado(const PlanoDoDia &plano)
{
    PlanoDoDia copia = plano;
    std::stable_sort(
        copia.blocos.begin(),
        copia.blocos.end(),
        [](const BlocoPlanejado &a, const BlocoPlanejado &b) { return a.inicio < b.inicio; });
    return QJsonDocument(copia.toJson()).toJson(QJsonDocument::Indented);
}

Result<void> gravar(const PlanoDoDia &plano, const QDateTime &dia)
{
    return Utils::IO::saveToFile(url(dia), codificado(plano));
}

Leitura ler(const QDateTime &dia)
{
    const Result<QByteArray> bytes = Utils::IO::readFile(url(dia));
    if (!bytes)
        return {{}, bytes.code() != ENOENT};
    if (bytes->trimmed().isEmpty())
        return {};
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &erro);
    if (erro.error != QJsonParseError::NoError)
        return {{}, true};
    const QJsonValue topo = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    std::optional<PlanoDoDia> plano = PlanoDoDia::fromJson(topo);
    if (!plano)
        return {{}, true};
    return {std::move(*plano), false};
}

Result<QString> guardarIlegivel(const QDateTime &dia, const QDateTime &agora)
{
    const QString caminho = url(dia);
    const QString novoNome = nomeDoArquivo(dia) + QStringLiteral(".ilegivel-")
                             + agora.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QFile arquivo(caminho);
    if (!arquivo.rename(QFileInfo(caminho).dir().filePath(novoNome)))
        return Result<QString>::failure(arquivo.errorString());
    return novoNome;
}

} // namespace PlanosDoDia
