#include "base/missions/MissaoNoRegistro.h"

#include <QJsonDocument>
#include <QStringList>

#include "base/config/Traducao.h"

namespace MissaoNoRegistro {

namespace {

const QString kMarcador = QStringLiteral("<!--missao-tobrin\n");
const QString kFim = QStringLiteral("\n-->");

} // namespace

QString texto(const RegistrosDoTobrin::Missao &missao)
{
    QString json = QString::fromUtf8(QJsonDocument(missao.toJson()).toJson(QJsonDocument::Compact));
    if (json.isEmpty())
        json = QStringLiteral("{}");
    // A "-->" in a text would close the comment early wherever the record is drawn as
    // markdown; every JSON reader decodes the escape to the same text.
    json.replace(QStringLiteral("-->"), QStringLiteral("--\\u003e"));

    QStringList linhas{::tr(QStringLiteral("**Missão do Tobrin: %@**"), missao.missao)};
    for (const auto &item : missao.itens)
        linhas.append(QStringLiteral("- ") + item.com + QStringLiteral(" — ")
                      + item.resumo.value_or(item.status));
    return kMarcador + json + kFim + QLatin1Char('\n') + linhas.join(QLatin1Char('\n'));
}

std::optional<RegistrosDoTobrin::Missao> ler(const QString &texto)
{
    const qsizetype inicio = texto.indexOf(kMarcador);
    if (inicio < 0)
        return std::nullopt;
    const qsizetype depois = inicio + kMarcador.size();
    const qsizetype fim = texto.indexOf(kFim, depois);
    if (fim < 0)
        return std::nullopt;
    QJsonParseError erro;
    const QJsonDocument doc
        = QJsonDocument::fromJson(texto.mid(depois, fim - depois).toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return RegistrosDoTobrin::Missao::fromJson(doc.object());
}

} // namespace MissaoNoRegistro
