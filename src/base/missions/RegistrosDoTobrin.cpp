#include "base/missions/RegistrosDoTobrin.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QVariant>

#include "base/core/Datas.h"
#include "base/history/Texto.h"

namespace RegistrosDoTobrin {

namespace {

// Reads the keys of one object under the strict rules; `ok` turns false at the first key that
// breaks them, and stays so.
struct LeitorDoTobrin
{
    QJsonObject o;
    bool ok = true;

    QString texto(const QString &chave)
    {
        const QJsonValue v = o.value(chave);
        if (!v.isString())
            ok = false;
        return v.toString();
    }

    std::optional<QString> textoOpcional(const QString &chave)
    {
        const QJsonValue v = o.value(chave);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isString()) {
            ok = false;
            return std::nullopt;
        }
        return v.toString();
    }

    // Present and of the right kind: the value. Absent or null: none, which breaks the record
    // when the key is required. Any other kind breaks it too.
    std::optional<QJsonValue>
    valor(const QString &chave, bool obrigatorio, bool (QJsonValue::*tipo)() const)
    {
        const QJsonValue v = o.value(chave);
        if (v.isUndefined() || v.isNull()) {
            if (obrigatorio)
                ok = false;
            return std::nullopt;
        }
        if (!(v.*tipo)()) {
            ok = false;
            return std::nullopt;
        }
        return v;
    }

    template <typename T>
    std::optional<QList<T>> lista(const QString &chave, bool obrigatorio)
    {
        const auto v = valor(chave, obrigatorio, &QJsonValue::isArray);
        if (!v)
            return std::nullopt;
        QList<T> itens;
        for (const QJsonValue &e : v->toArray()) {
            auto item = T::fromJson(e);
            if (!item) {
                ok = false;
                return std::nullopt;
            }
            itens.append(std::move(*item));
        }
        return itens;
    }
};

void porSeHouver(QJsonObject &o, const QString &chave, const std::optional<QString> &v)
{
    if (v)
        o.insert(chave, *v);
}

// A whole number that fits 64 bits, read exactly even past a double's 53 bits.
std::optional<qint64> inteiroExato(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const QVariant exato = v.toVariant();
    if (exato.typeId() == QMetaType::LongLong)
        return exato.toLongLong();
    const double d = v.toDouble();
    if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0
        && d < 9223372036854775808.0)
        return qint64(d);
    return std::nullopt;
}

template <typename T>
std::optional<QList<T>> listaDaResposta(const QByteArray &corpo, const QString &chave)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    LeitorDoTobrin l{doc.object()};
    auto lista = l.lista<T>(chave, true);
    if (!l.ok)
        return std::nullopt;
    return lista;
}

} // namespace

ValorLivre ValorLivre::fromJson(const QJsonValue &valor)
{
    if (valor.isString())
        return {valor.toString()};
    if (valor.isDouble()) {
        if (const auto n = inteiroExato(valor))
            return {QString::number(*n)};
        return {QString::number(valor.toDouble(), 'g', QLocale::FloatingPointShortest)};
    }
    if (valor.isBool())
        return {valor.toBool() ? QStringLiteral("sim") : QStringLiteral("não")};
    return {};
}

std::optional<Pendencia> Pendencia::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    LeitorDoTobrin l{valor.toObject()};
    Pendencia p;
    p.id = l.texto(QStringLiteral("id"));
    p.com = l.texto(QStringLiteral("com"));
    p.objetivo = l.texto(QStringLiteral("objetivo"));
    p.pergunta = l.texto(QStringLiteral("pergunta"));
    p.resumo = l.textoOpcional(QStringLiteral("resumo"));
    if (const auto s = l.valor(QStringLiteral("sugestoes"), false, &QJsonValue::isArray)) {
        QStringList sugestoes;
        for (const QJsonValue &e : s->toArray()) {
            if (!e.isString())
                return std::nullopt;
            sugestoes.append(e.toString());
        }
        p.sugestoes = sugestoes;
    }
    p.desde = l.textoOpcional(QStringLiteral("desde"));
    p.abrir = l.textoOpcional(QStringLiteral("abrir"));
    if (!l.ok)
        return std::nullopt;
    return p;
}

QJsonObject Pendencia::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("com"), com},
                  {QStringLiteral("objetivo"), objetivo},
                  {QStringLiteral("pergunta"), pergunta}};
    porSeHouver(o, QStringLiteral("resumo"), resumo);
    if (sugestoes)
        o.insert(QStringLiteral("sugestoes"), QJsonArray::fromStringList(*sugestoes));
    porSeHouver(o, QStringLiteral("desde"), desde);
    porSeHouver(o, QStringLiteral("abrir"), abrir);
    return o;
}

std::optional<Missao::Item> Missao::Item::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    LeitorDoTobrin l{valor.toObject()};
    Item i;
    i.id = l.texto(QStringLiteral("id"));
    i.com = l.texto(QStringLiteral("com"));
    i.status = l.texto(QStringLiteral("status"));
    i.resumo = l.textoOpcional(QStringLiteral("resumo"));
    i.atualizadoEm = l.textoOpcional(QStringLiteral("atualizadoEm"));
    if (const auto a = l.valor(QStringLiteral("apurado"), false, &QJsonValue::isObject)) {
        QMap<QString, ValorLivre> apurado;
        const QJsonObject o = a->toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            apurado.insert(it.key(), ValorLivre::fromJson(it.value()));
        i.apurado = apurado;
    }
    i.abrir = l.textoOpcional(QStringLiteral("abrir"));
    i.slug = l.textoOpcional(QStringLiteral("slug"));
    i.numero = l.textoOpcional(QStringLiteral("numero"));
    if (!l.ok)
        return std::nullopt;
    return i;
}

QJsonObject Missao::Item::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("com"), com},
                  {QStringLiteral("status"), status}};
    porSeHouver(o, QStringLiteral("resumo"), resumo);
    porSeHouver(o, QStringLiteral("atualizadoEm"), atualizadoEm);
    if (apurado) {
        QJsonObject a;
        for (auto it = apurado->begin(); it != apurado->end(); ++it)
            a.insert(it.key(), it.value().toJson());
        o.insert(QStringLiteral("apurado"), a);
    }
    porSeHouver(o, QStringLiteral("abrir"), abrir);
    porSeHouver(o, QStringLiteral("slug"), slug);
    porSeHouver(o, QStringLiteral("numero"), numero);
    return o;
}

QString Missao::Informacao::id() const
{
    return em.value_or(QString()) + QLatin1Char('|')
           + Texto::primeiros(texto.value_or(QString()), 30);
}

std::optional<Missao::Informacao> Missao::Informacao::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    LeitorDoTobrin l{valor.toObject()};
    Informacao i;
    i.texto = l.textoOpcional(QStringLiteral("texto"));
    i.em = l.textoOpcional(QStringLiteral("em"));
    i.para = l.textoOpcional(QStringLiteral("para"));
    i.avaliacao = l.textoOpcional(QStringLiteral("avaliacao"));
    if (!l.ok)
        return std::nullopt;
    return i;
}

QJsonObject Missao::Informacao::toJson() const
{
    QJsonObject o;
    porSeHouver(o, QStringLiteral("texto"), texto);
    porSeHouver(o, QStringLiteral("em"), em);
    porSeHouver(o, QStringLiteral("para"), para);
    porSeHouver(o, QStringLiteral("avaliacao"), avaliacao);
    return o;
}

QString Missao::id() const
{
    if (grupo)
        return *grupo;
    if (pedido)
        return *pedido;
    return missao;
}

std::optional<Missao> Missao::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    LeitorDoTobrin l{valor.toObject()};
    Missao m;
    m.missao = l.texto(QStringLiteral("missao"));
    m.pedido = l.textoOpcional(QStringLiteral("pedido"));
    if (const auto c = l.valor(QStringLiteral("contagem"), false, &QJsonValue::isObject)) {
        QMap<QString, qint64> contagem;
        const QJsonObject o = c->toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const auto n = inteiroExato(it.value());
            if (!n)
                return std::nullopt;
            contagem.insert(it.key(), *n);
        }
        m.contagem = contagem;
    }
    m.itens = l.lista<Item>(QStringLiteral("itens"), true).value_or(QList<Item>());
    m.grupo = l.textoOpcional(QStringLiteral("id"));
    m.status = l.textoOpcional(QStringLiteral("status"));
    m.informacoes = l.lista<Informacao>(QStringLiteral("informacoes"), false);
    if (!l.ok)
        return std::nullopt;
    return m;
}

QJsonObject Missao::toJson() const
{
    QJsonArray lista;
    for (const Item &i : itens)
        lista.append(i.toJson());
    QJsonObject o{{QStringLiteral("missao"), missao}, {QStringLiteral("itens"), lista}};
    porSeHouver(o, QStringLiteral("pedido"), pedido);
    if (contagem) {
        QJsonObject c;
        for (auto it = contagem->begin(); it != contagem->end(); ++it)
            c.insert(it.key(), it.value());
        o.insert(QStringLiteral("contagem"), c);
    }
    porSeHouver(o, QStringLiteral("id"), grupo);
    porSeHouver(o, QStringLiteral("status"), status);
    if (informacoes) {
        QJsonArray infos;
        for (const Informacao &i : *informacoes)
            infos.append(i.toJson());
        o.insert(QStringLiteral("informacoes"), infos);
    }
    return o;
}

std::optional<Resposta> Resposta::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    LeitorDoTobrin l{valor.toObject()};
    Resposta r;
    r.id = l.texto(QStringLiteral("id"));
    r.com = l.texto(QStringLiteral("com"));
    r.objetivo = l.texto(QStringLiteral("objetivo"));
    r.resposta = l.texto(QStringLiteral("resposta"));
    const auto em = l.valor(QStringLiteral("em"), true, &QJsonValue::isDouble);
    if (!l.ok || !em || !std::isfinite(em->toDouble()))
        return std::nullopt;
    r.em = Utils::Dates::referenceDate().addMSecs(qint64(std::llround(em->toDouble() * 1000.0)));
    return r;
}

QJsonObject Resposta::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("com"), com},
            {QStringLiteral("objetivo"), objetivo},
            {QStringLiteral("resposta"), resposta},
            {QStringLiteral("em"), double(Utils::Dates::referenceDate().msecsTo(em)) / 1000.0}};
}

QString MensagemDoChat::id() const
{
    return em.value_or(QString()) + QLatin1Char('|') + de + QLatin1Char('|')
           + Texto::primeiros(texto, 40);
}

std::optional<MensagemDoChat> MensagemDoChat::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    LeitorDoTobrin l{valor.toObject()};
    MensagemDoChat m;
    m.de = l.texto(QStringLiteral("de"));
    m.texto = l.texto(QStringLiteral("texto"));
    m.em = l.textoOpcional(QStringLiteral("em"));
    if (!l.ok)
        return std::nullopt;
    return m;
}

QJsonObject MensagemDoChat::toJson() const
{
    QJsonObject o{{QStringLiteral("de"), de}, {QStringLiteral("texto"), texto}};
    porSeHouver(o, QStringLiteral("em"), em);
    return o;
}

std::optional<QList<Pendencia>> lerPendencias(const QByteArray &corpo)
{
    return listaDaResposta<Pendencia>(corpo, QStringLiteral("pendencias"));
}

std::optional<QList<Missao>> lerMissoes(const QByteArray &corpo)
{
    return listaDaResposta<Missao>(corpo, QStringLiteral("missoes"));
}

std::optional<QList<MensagemDoChat>> lerMensagens(const QByteArray &corpo)
{
    return listaDaResposta<MensagemDoChat>(corpo, QStringLiteral("mensagens"));
}

std::optional<QList<Resposta>> lerRespostas(const QByteArray &corpo)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<Resposta> respostas;
    for (const QJsonValue &e : doc.array()) {
        auto r = Resposta::fromJson(e);
        if (!r)
            return std::nullopt;
        respostas.append(std::move(*r));
    }
    return respostas;
}

QByteArray escreverRespostas(const QList<Resposta> &respostas)
{
    QJsonArray lista;
    for (const Resposta &r : respostas)
        lista.append(r.toJson());
    return QJsonDocument(lista).toJson(QJsonDocument::Compact);
}

} // namespace RegistrosDoTobrin
