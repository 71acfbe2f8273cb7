#include "base/contacts/CaixaDeContatos.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Config.h"
#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/projects/MarcaDoProjeto.h"

namespace {

std::optional<QString> textoOpcional(const QJsonObject &o, const QString &chave, bool &ok)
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

std::optional<QStringList> listaOpcional(const QJsonObject &o, const QString &chave, bool &ok)
{
    const QJsonValue v = o.value(chave);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isArray()) {
        ok = false;
        return std::nullopt;
    }
    QStringList out;
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isString()) {
            ok = false;
            return std::nullopt;
        }
        out.append(item.toString());
    }
    return out;
}

} // namespace

std::optional<Contato::Tipo> Contato::tipoDoCanal(const QString &canal)
{
    if (canal == QLatin1String("whatsapp"))
        return Tipo::whatsapp;
    if (canal == QLatin1String("gchat"))
        return Tipo::gchat;
    if (canal == QLatin1String("phone"))
        return Tipo::phone;
    return std::nullopt;
}

Contato::Tipo Contato::tipo() const
{
    if (const auto t = tipoDoCanal(canal))
        return *t;
    return endereco ? Tipo::gchat : Tipo::whatsapp;
}

QString Contato::rotulo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::whatsapp:
        return QStringLiteral("WhatsApp");
    case Tipo::gchat:
        return QStringLiteral("Google Chat");
    case Tipo::phone:
        return traduzido(QStringLiteral("Telefone"));
    }
    return {};
}

std::optional<QString> Contato::telefoneLegivel() const
{
    if (!telefone)
        return std::nullopt;
    QString digitos;
    for (const QChar c : *telefone) {
        if (c.isDigit())
            digitos.append(c);
    }
    if (!telefone->startsWith(QStringLiteral("+55"))
        || (digitos.size() != 12 && digitos.size() != 13))
        return telefone;
    const QString resto = digitos.mid(4);
    return QStringLiteral("+55 ") + digitos.mid(2, 2) + QLatin1Char(' ')
           + resto.left(resto.size() - 4) + QLatin1Char('-') + resto.right(4);
}

std::optional<Contato> Contato::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    if (!o.value(QStringLiteral("id")).isString() || !o.value(QStringLiteral("nome")).isString())
        return std::nullopt;
    Contato c;
    c.id = o.value(QStringLiteral("id")).toString();
    c.nome = o.value(QStringLiteral("nome")).toString();
    c.canal = o.value(QStringLiteral("canal")).toString();
    bool ok = true;
    c.apelidos = listaOpcional(o, QStringLiteral("apelidos"), ok);
    c.endereco = textoOpcional(o, QStringLiteral("endereco"), ok);
    c.telefone = textoOpcional(o, QStringLiteral("telefone"), ok);
    c.projetos = listaOpcional(o, QStringLiteral("projetos"), ok);
    if (!ok)
        return std::nullopt;
    return c;
}

namespace CaixaDeContatos {

QString url()
{
    return QDir(Config::directory()).filePath(QStringLiteral("contatos.json"));
}

std::optional<QList<Contato>> lidos()
{
    QFile arquivo(url());
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(arquivo.readAll());
    if (!doc.isObject() || !doc.object().value(QStringLiteral("contatos")).isArray())
        return std::nullopt;
    QList<Contato> out;
    for (const QJsonValue &v : doc.object().value(QStringLiteral("contatos")).toArray()) {
        const auto c = Contato::fromJson(v);
        // One bad entry fails the whole file, as any decoder of the format would.
        if (!c)
            return std::nullopt;
        out.append(*c);
    }
    return out;
}

QList<Contato> doProjeto(const QString &projeto)
{
    QSet<QString> nomes{projeto.toLower()};
    if (const auto registro = ListaDeProjetos::registro(projeto)) {
        if (const auto marca = MarcaDoProjeto::ler(registro->pasta)) {
            for (const QString &antigo : marca->nomesAnteriores)
                nomes.insert(antigo.toLower());
        }
    }
    QList<Contato> out;
    for (const Contato &c : lidos().value_or(QList<Contato>())) {
        const QStringList projetos = c.projetos.value_or(QStringList());
        if (std::any_of(projetos.cbegin(), projetos.cend(), [&](const QString &p) {
                return nomes.contains(p.toLower());
            }))
            out.append(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Contato &a, const Contato &b) {
        return Utils::Strings::compareLocalizedCaseInsensitive(a.nome, b.nome) < 0;
    });
    return out;
}

} // namespace CaixaDeContatos
