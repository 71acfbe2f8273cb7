#include "base/projects/Glifos.h"

#include <QHash>
#include <QRegularExpression>

#include "base/core/FileIO.h"
#include "base/history/Texto.h"

namespace Glifos {

namespace {

// Debian's icon font package ships its stylesheet, which names every glyph.
const QString kFolhaDoIconeFonte
    = QStringLiteral("/usr/share/fonts-font-awesome/css/font-awesome.css");

const QHash<QString, char32_t> &porNome()
{
    static const QHash<QString, char32_t> nomes = [] {
        QHash<QString, char32_t> h;
        const auto folha = Utils::IO::readFile(kFolhaDoIconeFonte);
        if (!folha)
            return h;
        for (const auto &[nome, codigo] : nomesDaFolha(QString::fromUtf8(*folha)))
            h.insert(nome, codigo);
        return h;
    }();
    return nomes;
}

} // namespace

QStringList familias()
{
    return {QStringLiteral("FiraCode Nerd Font Mono"), QStringLiteral("FontAwesome")};
}

QList<std::pair<QString, char32_t>> nomesDaFolha(const QString &folha)
{
    static const QRegularExpression regra(QStringLiteral(
        R"(((?:\.fa-[a-z0-9-]+:before\s*,?\s*)+)\{\s*content:\s*"\\([0-9a-fA-F]{1,6})\")"));
    static const QRegularExpression seletor(QStringLiteral(R"(\.fa-([a-z0-9-]+):before)"));
    QList<std::pair<QString, char32_t>> out;
    for (auto r = regra.globalMatch(folha); r.hasNext();) {
        const QRegularExpressionMatch m = r.next();
        bool ok = false;
        const uint codigo = m.captured(2).toUInt(&ok, 16);
        if (!ok || codigo == 0 || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
            continue;
        for (auto s = seletor.globalMatch(m.captured(1)); s.hasNext();)
            out.append({s.next().captured(1), char32_t(codigo)});
    }
    return out;
}

QString glifoDoIcone(const QString &icone)
{
    const QString limpo = icone.trimmed();
    if (limpo.isEmpty())
        return {};
    if (Texto::caracteres(limpo) == 1)
        return limpo;
    QString nome = limpo.toLower();
    nome.replace(u' ', u'-').replace(u'_', u'-');
    if (nome.startsWith(QLatin1String("fa-fa-")))
        nome = nome.mid(6);
    else if (nome.startsWith(QLatin1String("fa-")))
        nome = nome.mid(3);
    const auto it = porNome().constFind(nome);
    if (it == porNome().constEnd())
        return {};
    const char32_t codigo = *it;
    return QString::fromUcs4(&codigo, 1);
}

} // namespace Glifos
