#include "base/tasks/Tarefa.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QDir>
#include <QJsonArray>
#include <QMutex>
#include <QRegularExpression>
#include <QUuid>
#include <QVariant>

#include "base/core/BlocoDeAnexos.h"
#include "base/core/Strings.h"
#include "base/tasks/TextoEsperto.h"

namespace {

QMutex g_clockMutex;
using Utils::Strings::mesmoTexto;

bool mesmaLista(const QStringList &a, const QStringList &b)
{
    return Utils::Strings::mesmosDados(a, b);
}

bool mesmaData(const QDateTime &a, const QDateTime &b)
{
    // A time is one word, its value or a pointer to shared data: equal words are equal times.
    static_assert(sizeof(QDateTime) == sizeof(quintptr));
    return std::memcmp(&a, &b, sizeof(QDateTime)) == 0 || a == b;
}

template <typename T, typename Mesmo>
bool mesmoOpcional(const std::optional<T> &a, const std::optional<T> &b, Mesmo mesmo)
{
    return a.has_value() == b.has_value() && (!a || mesmo(*a, *b));
}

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

bool Tarefa::mesma(const Tarefa &b) const
{
    const Tarefa &a = *this;
    // A field missing here would make two rows that differ in it alone answer as equal.
    static_assert(sizeof(Tarefa) == 368, "every field of Tarefa is compared here");
    return mesmoTexto(a.id, b.id) && mesmoTexto(a.titulo, b.titulo) && a.tipo == b.tipo
           && a.ordem == b.ordem && a.nivel == b.nivel && mesmaData(a.criadaEm, b.criadaEm)
           && mesmoOpcional(a.concluidaEm, b.concluidaEm, mesmaData)
           && mesmoOpcional(a.vence, b.vence, mesmaData) && a.comHora == b.comHora
           && mesmoOpcional(a.repeticaoTipo, b.repeticaoTipo, mesmoTexto)
           && mesmoOpcional(a.repeticaoPadrao, b.repeticaoPadrao, mesmoTexto)
           && mesmoOpcional(a.link, b.link, mesmoTexto)
           && mesmoOpcional(a.notas, b.notas, mesmoTexto)
           && mesmoOpcional(a.tags, b.tags, mesmaLista)
           && mesmoOpcional(a.anexos, b.anexos, mesmaLista)
           && mesmoOpcional(a.migradaEm, b.migradaEm, mesmaData)
           && mesmoOpcional(a.thread, b.thread, mesmoTexto);
}

namespace {

// The last pair of lists told apart, held so their data cannot be freed and handed to others:
// the task list a write changed is asked about by several readers of the same two lists.
struct FilasComparadas
{
    QList<Tarefa> antes;
    QList<Tarefa> depois;
    std::optional<FilaDiferente> resposta;
};
QMutex g_travaDasComparadas;
std::optional<FilasComparadas> g_comparadas;

} // namespace

std::optional<FilaDiferente> filaDiferente(const QList<Tarefa> &antes, const QList<Tarefa> &depois)
{
    {
        QMutexLocker trava(&g_travaDasComparadas);
        if (g_comparadas && Utils::Strings::mesmaPartilha(g_comparadas->antes, antes)
            && Utils::Strings::mesmaPartilha(g_comparadas->depois, depois))
            return g_comparadas->resposta;
    }
    const qsizetype menor = std::min(antes.size(), depois.size());
    qsizetype p = 0;
    while (p < menor && antes.at(p).mesma(depois.at(p)))
        ++p;
    qsizetype s = 0;
    while (s < menor - p && antes.at(antes.size() - 1 - s).mesma(depois.at(depois.size() - 1 - s)))
        ++s;
    const qsizetype saem = antes.size() - p - s;
    const qsizetype entram = depois.size() - p - s;
    std::optional<FilaDiferente> resposta;
    if (saem <= 1 && entram <= 1)
        resposta = FilaDiferente{p, saem == 1, entram == 1};
    // The pair let go is freed outside the lock.
    std::optional<FilasComparadas> anterior = FilasComparadas{antes, depois, resposta};
    {
        QMutexLocker trava(&g_travaDasComparadas);
        std::swap(g_comparadas, anterior);
    }
    return resposta;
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
