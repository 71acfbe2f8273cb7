#include "base/kanban/Kanban.h"

#include <QJsonDocument>
#include <QTextBoundaryFinder>

#include "base/config/Config.h"
#include "base/core/FileIO.h"
#include "base/history/Texto.h"

namespace {

// The last `count` user-perceived characters of the text.
QString ultimos(const QString &text, qsizetype count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    qsizetype taken = 0;
    qsizetype position = text.size();
    while (taken < count) {
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous < 0)
            return text;
        position = previous;
        ++taken;
    }
    return text.mid(position);
}

} // namespace

QString ColunaDoKanban::textoDoTipo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::execucao:
        return QStringLiteral("execucao");
    case Tipo::referencia:
        return QStringLiteral("referencia");
    case Tipo::concluidas:
        return QStringLiteral("concluidas");
    }
    return QStringLiteral("execucao");
}

std::optional<ColunaDoKanban::Tipo> ColunaDoKanban::tipoDoTexto(const QString &texto)
{
    for (const Tipo tipo : {Tipo::execucao, Tipo::referencia, Tipo::concluidas}) {
        if (textoDoTipo(tipo) == texto)
            return tipo;
    }
    return std::nullopt;
}

std::optional<ColunaDoKanban> ColunaDoKanban::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue nome = o.value(QLatin1String("nome"));
    const QJsonValue tipo = o.value(QLatin1String("tipo"));
    if (!nome.isString() || !tipo.isString())
        return std::nullopt;
    const auto kind = tipoDoTexto(tipo.toString());
    if (!kind)
        return std::nullopt;
    ColunaDoKanban coluna;
    coluna.nome = nome.toString();
    coluna.tipo = *kind;
    const QJsonValue agente = o.value(QLatin1String("agente"));
    if (agente.isString())
        coluna.agente = agente.toString();
    else if (!agente.isUndefined() && !agente.isNull())
        return std::nullopt;
    return coluna;
}

QJsonObject ColunaDoKanban::toJson() const
{
    QJsonObject o{{QStringLiteral("nome"), nome}, {QStringLiteral("tipo"), textoDoTipo(tipo)}};
    if (agente)
        o.insert(QStringLiteral("agente"), *agente);
    return o;
}

namespace Kanban {

QList<ColunaDoKanban> colunas(const QStringList &deNomes, const std::optional<QString> &concluidas)
{
    if (deNomes.isEmpty())
        return {};
    QString feito;
    if (concluidas && deNomes.contains(*concluidas)) {
        feito = *concluidas;
    } else {
        feito = deNomes.last();
        for (const QString &nome : deNomes) {
            const QString lower = nome.toLower();
            if (lower == QLatin1String("feito") || lower == QLatin1String("done")) {
                feito = nome;
                break;
            }
        }
    }
    QList<ColunaDoKanban> out;
    out.reserve(deNomes.size());
    for (const QString &nome : deNomes) {
        ColunaDoKanban coluna;
        coluna.nome = nome;
        coluna.tipo
            = nome == feito ? ColunaDoKanban::Tipo::concluidas : ColunaDoKanban::Tipo::execucao;
        out.append(coluna);
    }
    return out;
}

QString textoDaThread(const QList<Trecho> &trechos, qsizetype limite)
{
    QStringList pedacos;
    pedacos.reserve(trechos.size());
    for (const Trecho &t : trechos) {
        QString pedaco = QStringLiteral("Pedido:\n") + t.texto;
        if (t.relato && !t.relato->isEmpty())
            pedaco += QStringLiteral("\n\nRelato:\n") + *t.relato;
        pedacos.append(pedaco);
    }
    const QString junto = pedacos.join(QStringLiteral("\n\n---\n\n"));
    if (Texto::caracteres(junto) <= limite)
        return junto;
    const qsizetype metade = limite / 2;
    return Texto::primeiros(junto, metade) + QStringLiteral("\n\n[…]\n\n") + ultimos(junto, metade);
}

} // namespace Kanban

namespace LugaresDoKanban {

namespace {

std::optional<QHash<QString, Lugar>> &cache()
{
    static std::optional<QHash<QString, Lugar>> guardados;
    return guardados;
}

// A member absent or null is no value; any other type than the expected one fails.
template <typename T>
bool ler(const QJsonObject &o, const char *chave, std::optional<T> &em)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isUndefined() || v.isNull())
        return true;
    if constexpr (std::is_same_v<T, double>) {
        if (!v.isDouble())
            return false;
        em = v.toDouble();
    } else {
        if (!v.isString())
            return false;
        em = v.toString();
    }
    return true;
}

} // namespace

QString url()
{
    return Config::directory() + QStringLiteral("/kanban.json");
}

std::optional<QHash<QString, Lugar>> decodificado(const QByteArray &bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return std::nullopt;
    QHash<QString, Lugar> out;
    const QJsonObject raiz = doc.object();
    for (auto it = raiz.begin(); it != raiz.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject o = it.value().toObject();
        Lugar lugar;
        if (!ler(o, "coluna", lugar.coluna) || !ler(o, "posicao", lugar.posicao)
            || !ler(o, "quadro", lugar.quadro) || !ler(o, "agente", lugar.agente))
            return std::nullopt;
        out.insert(it.key(), lugar);
    }
    return out;
}

const QHash<QString, Lugar> &todos()
{
    auto &guardados = cache();
    if (!guardados) {
        const auto bytes = Utils::IO::readFile(url());
        guardados = bytes ? decodificado(*bytes).value_or(QHash<QString, Lugar>{})
                          : QHash<QString, Lugar>{};
    }
    return *guardados;
}

void redefinirParaTeste()
{
    cache().reset();
}

} // namespace LugaresDoKanban
