#include "base/tasks/Tarefa.h"

#include <cmath>

#include <QDir>
#include <QJsonArray>
#include <QMutex>
#include <QRegularExpression>
#include <QUuid>
#include <QVariant>

#include "base/core/BlocoDeAnexos.h"
#include "base/tasks/TextoEsperto.h"

namespace {

QMutex g_clockMutex;
std::function<QDateTime()> g_clock;

std::optional<QString> optionalText(const QJsonObject &object, const QString &key, bool &ok)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString()) {
        ok = false;
        return std::nullopt;
    }
    return value.toString();
}

std::optional<qint64> integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Whole numbers that fit 64 bits are kept exactly; others must still be integral.
    if (value.toVariant().typeId() == QMetaType::LongLong)
        return value.toInteger();
    const double number = value.toDouble();
    if (number != std::floor(number) || std::abs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

std::optional<qint64> optionalInteger(const QJsonObject &object, const QString &key, bool &ok)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const auto number = integer(value);
    if (!number)
        ok = false;
    return number;
}

std::optional<QDateTime> optionalDate(const QJsonObject &object, const QString &key, bool &ok)
{
    const auto text = optionalText(object, key, ok);
    if (!text)
        return std::nullopt;
    const auto date = DatasDasTarefas::ler(*text);
    if (!date)
        ok = false;
    return date;
}

std::optional<QStringList> optionalTexts(const QJsonObject &object, const QString &key, bool &ok)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray()) {
        ok = false;
        return std::nullopt;
    }
    QStringList texts;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString()) {
            ok = false;
            return std::nullopt;
        }
        texts.append(item.toString());
    }
    return texts;
}

} // namespace

namespace DatasDasTarefas {

QString texto(const QDateTime &data)
{
    return data.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

std::optional<QDateTime> ler(const QString &texto)
{
    // The internet date-time form only: whole seconds, "Z" or a numeric offset.
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})\\z"));
    if (!form.match(texto).hasMatch())
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(texto, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}

} // namespace DatasDasTarefas

QDateTime Tarefa::agora()
{
    std::function<QDateTime()> clock;
    {
        QMutexLocker lock(&g_clockMutex);
        clock = g_clock;
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

void Tarefa::definirRelogio(std::function<QDateTime()> relogio)
{
    QMutexLocker lock(&g_clockMutex);
    g_clock = std::move(relogio);
}

std::optional<Repeticao> Tarefa::repeticao() const
{
    if (!repeticaoPadrao)
        return std::nullopt;
    const auto padrao = Repeticao::Padrao::fromJson(*repeticaoPadrao);
    if (!padrao)
        return std::nullopt;
    const bool relativa = repeticaoTipo == QStringLiteral("relative");
    return Repeticao{relativa ? Repeticao::Tipo::relativa : Repeticao::Tipo::absoluta, *padrao};
}

QList<QUrl> Tarefa::urlsDosAnexos() const
{
    QList<QUrl> urls;
    for (const QString &path : anexos.value_or(QStringList()))
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

std::optional<QUrl> Tarefa::endereco(const QString &texto)
{
    const QString trimmed = texto.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (trimmed.startsWith(u'/') || trimmed.startsWith(u'~')) {
        QString path = trimmed;
        if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
            path = QDir::homePath() + path.mid(1);
        return QUrl::fromLocalFile(path);
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

QString Tarefa::novoId(int digitos)
{
    const QString uuid = QUuid::createUuid().toString(QUuid::Id128);
    return QStringLiteral("tar-") + uuid.left(digitos).toLower();
}

Tarefa Tarefa::nova(const QString &texto, qint64 ordem, Tipo tipo)
{
    const QDateTime now = agora();
    const TextoEsperto::Resultado lido = TextoEsperto::interpretar(texto, now);
    Tarefa row;
    row.titulo = lido.titulo.isEmpty() ? texto : lido.titulo;
    row.id = novoId();
    row.criadaEm = now;
    row.tipo = tipo;
    row.ordem = ordem;
    row.vence = lido.vence;
    if (lido.comHora)
        row.comHora = true;
    row.repeticaoTipo = lido.repeticaoTipo;
    row.repeticaoPadrao = lido.repeticaoPadrao;
    row.link = lido.link;
    row.notas = lido.notas;
    if (!lido.tags.isEmpty())
        row.tags = lido.tags;
    return row;
}

QString Tarefa::pedidoDeThread(const QString &projeto, bool comAgente) const
{
    QString text = titulo + BlocoDeAnexos::escrito(urlsDosAnexos());
    if (!comAgente)
        return text;
    text += QStringLiteral("\n\nEste pedido veio da tarefa ") + id + QStringLiteral(" do projeto «")
            + projeto + QStringLiteral("» no TVX, que continua aberta na lista. ");
    text += QStringLiteral("Se você concluir o que ela pede, marque-a como concluída: tvx_tarefa "
                           "com acao \"concluir\", ");
    text += QStringLiteral("id \"") + id + QStringLiteral("\" e projeto \"") + projeto
            + QStringLiteral("\". Se não concluir, deixe-a aberta e diga no relato o que falta.");
    return text;
}

QString Tarefa::textoDoTipo(Tipo tipo)
{
    return tipo == Tipo::cabecalho ? QStringLiteral("cabecalho") : QStringLiteral("tarefa");
}

std::optional<Tarefa> Tarefa::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue titulo = object.value(QStringLiteral("titulo"));
    const auto ordem = integer(object.value(QStringLiteral("ordem")));
    const QJsonValue criadaEm = object.value(QStringLiteral("criadaEm"));
    if (!id.isString() || !titulo.isString() || !ordem || !criadaEm.isString())
        return std::nullopt;
    const auto created = DatasDasTarefas::ler(criadaEm.toString());
    if (!created)
        return std::nullopt;

    bool ok = true;
    Tarefa row;
    row.id = id.toString();
    row.titulo = titulo.toString();
    row.ordem = *ordem;
    row.criadaEm = *created;
    if (const auto tipo = optionalText(object, QStringLiteral("tipo"), ok)) {
        if (*tipo == QLatin1String("tarefa"))
            row.tipo = Tipo::tarefa;
        else if (*tipo == QLatin1String("cabecalho"))
            row.tipo = Tipo::cabecalho;
        else
            return std::nullopt;
    }
    row.nivel = optionalInteger(object, QStringLiteral("nivel"), ok);
    row.concluidaEm = optionalDate(object, QStringLiteral("concluidaEm"), ok);
    row.vence = optionalDate(object, QStringLiteral("vence"), ok);
    const QJsonValue comHora = object.value(QStringLiteral("comHora"));
    if (comHora.isBool())
        row.comHora = comHora.toBool();
    else if (!comHora.isUndefined() && !comHora.isNull())
        ok = false;
    row.repeticaoTipo = optionalText(object, QStringLiteral("repeticaoTipo"), ok);
    row.repeticaoPadrao = optionalText(object, QStringLiteral("repeticaoPadrao"), ok);
    row.link = optionalText(object, QStringLiteral("link"), ok);
    row.notas = optionalText(object, QStringLiteral("notas"), ok);
    row.tags = optionalTexts(object, QStringLiteral("tags"), ok);
    row.anexos = optionalTexts(object, QStringLiteral("anexos"), ok);
    row.migradaEm = optionalDate(object, QStringLiteral("migradaEm"), ok);
    row.thread = optionalText(object, QStringLiteral("thread"), ok);
    if (!ok)
        return std::nullopt;
    return row;
}

QJsonObject Tarefa::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("titulo"), titulo);
    object.insert(QStringLiteral("ordem"), ordem);
    object.insert(QStringLiteral("criadaEm"), DatasDasTarefas::texto(criadaEm));
    if (tipo)
        object.insert(QStringLiteral("tipo"), textoDoTipo(*tipo));
    if (nivel)
        object.insert(QStringLiteral("nivel"), *nivel);
    if (concluidaEm)
        object.insert(QStringLiteral("concluidaEm"), DatasDasTarefas::texto(*concluidaEm));
    if (vence)
        object.insert(QStringLiteral("vence"), DatasDasTarefas::texto(*vence));
    if (comHora)
        object.insert(QStringLiteral("comHora"), *comHora);
    if (repeticaoTipo)
        object.insert(QStringLiteral("repeticaoTipo"), *repeticaoTipo);
    if (repeticaoPadrao)
        object.insert(QStringLiteral("repeticaoPadrao"), *repeticaoPadrao);
    if (link)
        object.insert(QStringLiteral("link"), *link);
    if (notas)
        object.insert(QStringLiteral("notas"), *notas);
    if (tags)
        object.insert(QStringLiteral("tags"), QJsonArray::fromStringList(*tags));
    if (anexos)
        object.insert(QStringLiteral("anexos"), QJsonArray::fromStringList(*anexos));
    if (migradaEm)
        object.insert(QStringLiteral("migradaEm"), DatasDasTarefas::texto(*migradaEm));
    if (thread)
        object.insert(QStringLiteral("thread"), *thread);
    return object;
}
