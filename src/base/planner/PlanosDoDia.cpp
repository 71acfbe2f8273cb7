#include "base/planner/PlanosDoDia.h"

#include <algorithm>

#include <QDir>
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

namespace {

std::optional<PlanoDoDia> planoDosBytes(const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty())
        return PlanoDoDia();
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError)
        return std::nullopt;
    const QJsonValue topo = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    return PlanoDoDia::fromJson(topo);
}

const QString kAreaDoPlanejamento = QStringLiteral("planejamento");

} // namespace

bool decodifica(const QByteArray &bytes)
{
    return planoDosBytes(bytes).has_value();
}

std::optional<ArquivoIlegivel::Falha> recusada(const QDateTime &dia)
{
    return ArquivoIlegivel::recusa(kAreaDoPlanejamento, url(dia), decodifica);
}

Result<void> gravar(const PlanoDoDia &plano, const QDateTime &dia)
{
    if (const auto falha = recusada(dia))
        return Result<void>::failure(ArquivoIlegivel::aviso(*falha));
    return Utils::IO::saveToFile(url(dia), codificado(plano));
}

Leitura ler(const QDateTime &dia)
{
    const ArquivoIlegivel::Leitura lida = ArquivoIlegivel::ler(url(dia), decodifica);
    if (lida.ilegivel())
        return {{}, lida.falha};
    if (lida.estado != ArquivoIlegivel::Leitura::Estado::lido)
        return {};
    return {planoDosBytes(lida.bytes).value_or(PlanoDoDia()), std::nullopt};
}

} // namespace PlanosDoDia
