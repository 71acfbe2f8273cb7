#include "base/contacts/Contato.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRandomGenerator>
#include <QUrl>

#include "base/config/Traducao.h"
#include "platform/DesktopOpener.h"
#include "platform/NavegadorDoChat.h"

namespace {

// Keys that may be missing or null; any other type spoils the record.
bool lerTextoOpcional(const QJsonObject &o, const QString &chave, std::optional<QString> &saida)
{
    const QJsonValue v = o.value(chave);
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isString())
        return false;
    saida = v.toString();
    return true;
}

bool lerLista(const QJsonValue &v, QStringList &saida)
{
    if (!v.isArray())
        return false;
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isString())
            return false;
        saida.append(item.toString());
    }
    return true;
}

bool lerTexto(const QJsonObject &o, const QString &chave, QString &saida)
{
    const QJsonValue v = o.value(chave);
    if (!v.isString())
        return false;
    saida = v.toString();
    return true;
}

bool abrirPeloDesktop(const QString &texto)
{
    const QUrl url(texto, QUrl::StrictMode);
    return url.isValid() && DesktopOpener::open(url) == DesktopOpener::Outcome::opened;
}

} // namespace

Contato Contato::novo()
{
    static const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString id = QStringLiteral("ctt-");
    for (int i = 0; i < 8; ++i)
        id.append(alfabeto.at(int(QRandomGenerator::system()->bounded(alfabeto.size()))));
    Contato c;
    c.id = id;
    c.canal = QStringLiteral("whatsapp");
    c.origem = {QStringLiteral("quenvar")};
    c.criadoEm = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    c.apelidos = QStringList();
    return c;
}

std::optional<Contato::Tipo> Contato::tipoDoCanal(const QString &canal)
{
    for (const Tipo t : tipos()) {
        if (canal == valorDoTipo(t))
            return t;
    }
    return std::nullopt;
}

QString Contato::valorDoTipo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::whatsapp:
        return QStringLiteral("whatsapp");
    case Tipo::gchat:
        return QStringLiteral("gchat");
    case Tipo::phone:
        return QStringLiteral("phone");
    }
    return {};
}

QList<Contato::Tipo> Contato::tipos()
{
    return {Tipo::whatsapp, Tipo::gchat, Tipo::phone};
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

QString Contato::acao(Tipo tipo)
{
    switch (tipo) {
    case Tipo::whatsapp:
        return traduzido(QStringLiteral("abrir no WhatsApp"));
    case Tipo::gchat:
        return traduzido(QStringLiteral("abrir o chat"));
    case Tipo::phone:
        return traduzido(QStringLiteral("ligar"));
    }
    return {};
}

std::pair<std::optional<QString>, std::optional<QString>> Contato::normalizar(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.contains(QStringLiteral("://")))
        return {std::nullopt, t};
    const QString d = digitos(t);
    if (d.size() < 8)
        return {std::nullopt, std::nullopt};
    if (t.startsWith(QLatin1Char('+')))
        return {QLatin1Char('+') + d, std::nullopt};
    if (d.startsWith(QStringLiteral("55")) && d.size() >= 12)
        return {QLatin1Char('+') + d, std::nullopt};
    if (d.size() == 10 || d.size() == 11)
        return {QStringLiteral("+55") + d, std::nullopt};
    return {d, std::nullopt};
}

std::optional<QString> Contato::telefoneLegivel() const
{
    if (!telefone)
        return std::nullopt;
    const QString d = digitos(*telefone);
    if (!telefone->startsWith(QStringLiteral("+55")) || (d.size() != 12 && d.size() != 13))
        return telefone;
    const QString resto = d.mid(4);
    return QStringLiteral("+55 ") + d.mid(2, 2) + QLatin1Char(' ') + resto.left(resto.size() - 4)
           + QLatin1Char('-') + resto.right(4);
}

bool Contato::abrir() const
{
    switch (tipo()) {
    case Tipo::whatsapp: {
        if (!telefone)
            return false;
        QString d = digitos(*telefone);
        if (!d.startsWith(QStringLiteral("55")))
            d.prepend(QStringLiteral("55"));
        return abrirPeloDesktop(QStringLiteral("whatsapp://send?phone=") + d);
    }
    case Tipo::gchat: {
        const std::optional<QString> link = endereco ? endereco : telefone;
        if (!link)
            return false;
        const QUrl url(*link, QUrl::StrictMode);
        // Only web links reach a browser program; anything else in the field opens nothing.
        const QString esquema = url.scheme().toLower();
        if (!url.isValid()
            || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
            return false;
        if (const auto programa = NavegadorDoChat::programa())
            return NavegadorDoChat::abrir(*programa, url);
        return DesktopOpener::open(url) == DesktopOpener::Outcome::opened;
    }
    case Tipo::phone: {
        const std::optional<QString> numero = telefone ? telefone : endereco;
        if (!numero)
            return false;
        QString discar = QStringLiteral("tel:");
        for (const QChar c : *numero) {
            if (c.isDigit() || c == QLatin1Char('+'))
                discar.append(c);
        }
        return abrirPeloDesktop(discar);
    }
    }
    return false;
}

std::optional<Contato> Contato::fromJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    Contato c;
    bool ok = lerTexto(o, QStringLiteral("id"), c.id) && lerTexto(o, QStringLiteral("nome"), c.nome)
              && lerTexto(o, QStringLiteral("canal"), c.canal)
              && lerLista(o.value(QStringLiteral("projetos")), c.projetos)
              && lerTexto(o, QStringLiteral("notas"), c.notas)
              && lerLista(o.value(QStringLiteral("origem")), c.origem)
              && lerTexto(o, QStringLiteral("criadoEm"), c.criadoEm)
              && lerTextoOpcional(o, QStringLiteral("telefone"), c.telefone)
              && lerTextoOpcional(o, QStringLiteral("endereco"), c.endereco)
              && lerTextoOpcional(o, QStringLiteral("email"), c.email)
              && lerTextoOpcional(o, QStringLiteral("idNoSistema"), c.idNoSistema);
    const QJsonValue apelidos = o.value(QStringLiteral("apelidos"));
    if (ok && !apelidos.isUndefined() && !apelidos.isNull()) {
        QStringList lista;
        ok = lerLista(apelidos, lista);
        c.apelidos = lista;
    }
    if (!ok)
        return std::nullopt;
    return c;
}

QJsonObject Contato::toJson() const
{
    QJsonObject o{
        {QStringLiteral("id"), id},
        {QStringLiteral("nome"), nome},
        {QStringLiteral("canal"), canal},
        {QStringLiteral("projetos"), QJsonArray::fromStringList(projetos)},
        {QStringLiteral("notas"), notas},
        {QStringLiteral("origem"), QJsonArray::fromStringList(origem)},
        {QStringLiteral("criadoEm"), criadoEm},
    };
    if (telefone)
        o.insert(QStringLiteral("telefone"), *telefone);
    if (endereco)
        o.insert(QStringLiteral("endereco"), *endereco);
    if (apelidos)
        o.insert(QStringLiteral("apelidos"), QJsonArray::fromStringList(*apelidos));
    if (email)
        o.insert(QStringLiteral("email"), *email);
    if (idNoSistema)
        o.insert(QStringLiteral("idNoSistema"), *idNoSistema);
    return o;
}

QString Contato::digitos(const QString &texto)
{
    QString out;
    for (const QChar c : texto) {
        if (c.isDigit())
            out.append(c);
    }
    return out;
}
