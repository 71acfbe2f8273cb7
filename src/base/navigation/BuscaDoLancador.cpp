#include "base/navigation/BuscaDoLancador.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QSet>

#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/core/Strings.h"
#include "base/projects/Glifos.h"
#include "base/references/LinksDoProjeto.h"

namespace BuscaDoLancador {

namespace {

QString textoDoRegistro(const QJsonObject &entrada, const char *chave)
{
    const QJsonValue v = entrada.value(QLatin1String(chave));
    return v.isString() ? v.toString() : QString();
}

QString comTilDaCasa(const QString &pasta)
{
    const QString casa = QDir::homePath();
    return !casa.isEmpty() && pasta.startsWith(casa) ? QStringLiteral("~") + pasta.mid(casa.size())
                                                     : pasta;
}

QString ultimaParteDaPasta(QString pasta)
{
    while (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    return pasta.mid(pasta.lastIndexOf(QLatin1Char('/')) + 1);
}

QString semWww(const QString &host)
{
    return host.startsWith(QStringLiteral("www.")) ? host.mid(4) : host;
}

// 250 less 8 per skipped character once the first one matched; nothing when the term's
// characters do not all occur in order.
std::optional<int> pontosEmOrdem(const QString &termo, const QString &texto)
{
    qsizetype j = 0;
    int lacunas = 0;
    for (const QChar c : texto) {
        if (c == termo.at(j)) {
            if (++j == termo.size())
                return std::max(50, 250 - 8 * lacunas);
        } else if (j > 0) {
            ++lacunas;
        }
    }
    return std::nullopt;
}

double segundosDe(const QDateTime &quando)
{
    return double(quando.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

QList<LinkDeReferencia> linksDasReferencias(const QList<ReferenciasLocais::Entrada> &entradas)
{
    QList<LinkDeReferencia> out;
    for (const ReferenciasLocais::Entrada &e : entradas) {
        if (e.tipo != QLatin1String("link"))
            continue;
        const std::optional<LinksDoProjeto::Interpretacao> lida
            = LinksDoProjeto::interpretar(QStringLiteral("- ") + e.nome);
        if (!lida)
            continue;
        QString titulo = Utils::Strings::trimmedSpacesAndTabs(lida->titulo);
        if (titulo.isEmpty())
            titulo = lida->endereco;
        out.append(LinkDeReferencia{e.projeto, titulo, lida->endereco, lida->nota});
    }
    return out;
}

QList<ItemDoLancador> montar(const QList<QJsonObject> &projetos,
                             const QList<LinkDoLancador> &links,
                             const QList<LinkDeReferencia> &referencias,
                             const std::function<bool(const QString &)> &arquivado)
{
    QList<ItemDoLancador> out;
    QSet<QString> pastas;
    for (const QJsonObject &entrada : projetos) {
        if (!entrada.value(QStringLiteral("name")).isString()
            || !entrada.value(QStringLiteral("directory")).isString())
            continue;
        const QString nome = textoDoRegistro(entrada, "name");
        const QString pasta = textoDoRegistro(entrada, "directory");
        if (pastas.contains(pasta))
            continue;
        pastas.insert(pasta);
        const QString icone = textoDoRegistro(entrada, "icon");
        const QString descricao = textoDoRegistro(entrada, "description");
        ItemDoLancador item;
        item.id = QStringLiteral("p:") + pasta;
        item.tipo = ItemDoLancador::Tipo::projeto;
        item.titulo = nome;
        item.subtitulo = descricao.isEmpty() ? comTilDaCasa(pasta) : descricao;
        item.icone = icone.isEmpty() ? Glifos::sugerido(nome) : icone;
        item.destino = nome;
        item.palavras = ultimaParteDaPasta(pasta);
        item.arquivado = arquivado && arquivado(pasta);
        out.append(item);
    }

    QSet<QString> conhecidos;
    for (const LinkDoLancador &link : links) {
        const std::optional<QUrl> endereco = LinksDoLancador::endereco(link.url);
        if (endereco)
            conhecidos.insert(endereco->toString());
        if (link.nome.isEmpty() || !endereco)
            continue;
        ItemDoLancador item;
        item.id = QStringLiteral("l:") + link.id;
        item.tipo = ItemDoLancador::Tipo::link;
        item.titulo = link.nome;
        item.subtitulo = link.url;
        item.destino = link.url;
        item.icone = QStringLiteral("link");
        item.palavras = link.palavras;
        out.append(item);
    }

    for (const LinkDeReferencia &ref : referencias) {
        const std::optional<QUrl> endereco = LinksDoLancador::endereco(ref.endereco);
        if (!endereco)
            continue;
        const QString absoluto = endereco->toString();
        if (conhecidos.contains(absoluto))
            continue;
        conhecidos.insert(absoluto);
        const QString host = endereco->host().isEmpty() ? ref.endereco : semWww(endereco->host());
        ItemDoLancador item;
        item.id = QStringLiteral("r:") + absoluto;
        item.tipo = ItemDoLancador::Tipo::link;
        item.titulo = ref.titulo;
        item.subtitulo = ref.projeto + QStringLiteral(" · ") + host;
        item.icone = QStringLiteral("link");
        item.destino = absoluto;
        item.palavras = QStringList{ref.projeto, ref.nota, host}.join(QLatin1Char(' '));
        out.append(item);
    }
    return out;
}

QStringList palavras(const QString &texto)
{
    QStringList out;
    QString atual;
    for (const QChar c : texto) {
        if (c.isLetterOrNumber()) {
            atual.append(c);
        } else if (!atual.isEmpty()) {
            out.append(atual);
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        out.append(atual);
    return out;
}

std::optional<int> pontos(const QString &termo, const QString &texto)
{
    if (termo.isEmpty())
        return 0;
    if (texto == termo)
        return 1000;
    if (texto.startsWith(termo))
        return 800;
    const QStringList ps = palavras(texto);
    if (std::any_of(
            ps.begin(), ps.end(), [&termo](const QString &p) { return p.startsWith(termo); }))
        return 600;
    QString iniciais;
    for (const QString &p : ps)
        iniciais.append(p.at(0));
    if (iniciais.startsWith(termo))
        return 550;
    if (texto.contains(termo))
        return 400;
    return pontosEmOrdem(termo, texto);
}

std::optional<int> pontos(const QString &busca, const ItemDoLancador &item)
{
    QStringList termos;
    for (const QString &pedaco : busca.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString dobrado = Dobra::simples(pedaco);
        if (!dobrado.isEmpty())
            termos.append(dobrado);
    }
    if (termos.isEmpty())
        return 0;
    const QString titulo = Dobra::simples(item.titulo);
    const QString resto = Dobra::simples(item.palavras + QLatin1Char(' ') + item.subtitulo);
    int soma = 0;
    for (const QString &termo : std::as_const(termos)) {
        if (const std::optional<int> noTitulo = pontos(termo, titulo)) {
            soma += *noTitulo;
        } else if (const std::optional<int> noResto = pontos(termo, resto)) {
            soma += *noResto / 2;
        } else {
            return std::nullopt;
        }
    }
    return soma;
}

int bonus(const std::optional<UsoDoLancador::Uso> &uso, const QDateTime &agora)
{
    if (!uso)
        return 0;
    const double d = segundosDe(agora) - uso->quando;
    int recente = 60;
    if (!std::isnan(d) && d >= 0) {
        const double dias = d / 86400;
        recente = dias < 1 ? 60 : dias < 7 ? 35 : dias < 30 ? 15 : 0;
    }
    return std::min(160, recente + 5 * std::min(uso->vezes, 20));
}

QList<ItemDoLancador> resultados(const QString &busca,
                                 const QList<ItemDoLancador> &itens,
                                 const UsoDoLancador::Tabela &uso,
                                 const QDateTime &agora,
                                 int limite)
{
    const auto usoDe = [&uso](const ItemDoLancador &item) -> std::optional<UsoDoLancador::Uso> {
        const auto it = uso.constFind(item.id);
        if (it == uso.cend())
            return std::nullopt;
        return *it;
    };
    const QString q = busca.trimmed();
    QList<ItemDoLancador> out;

    if (q.isEmpty()) {
        QList<QPair<int, ItemDoLancador>> usados;
        QList<ItemDoLancador> nuncaUsados;
        for (const ItemDoLancador &item : itens) {
            const std::optional<UsoDoLancador::Uso> u = usoDe(item);
            if (u && !item.arquivado)
                usados.append({bonus(u, agora), item});
            else if (!u && item.tipo == ItemDoLancador::Tipo::link
                     && item.id.startsWith(QStringLiteral("l:")))
                nuncaUsados.append(item);
        }
        std::stable_sort(usados.begin(), usados.end(), [](const auto &a, const auto &b) {
            return a.first > b.first;
        });
        for (const auto &par : std::as_const(usados))
            out.append(par.second);
        out.append(nuncaUsados);
        return out.mid(0, std::max(0, limite));
    }

    QList<QPair<int, ItemDoLancador>> pontuados;
    for (const ItemDoLancador &item : itens) {
        const std::optional<int> p = pontos(q, item);
        if (!p)
            continue;
        pontuados.append({*p + bonus(usoDe(item), agora) - (item.arquivado ? 300 : 0), item});
    }
    std::stable_sort(pontuados.begin(), pontuados.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first > b.first;
        return Utils::Strings::compareLocalizedCaseInsensitive(a.second.titulo, b.second.titulo)
               < 0;
    });
    for (const auto &par : std::as_const(pontuados))
        out.append(par.second);

    if (const std::optional<QUrl> endereco = LinksDoLancador::endereco(q)) {
        const bool jaListado
            = std::any_of(out.cbegin(), out.cend(), [&endereco](const ItemDoLancador &item) {
                  if (item.tipo != ItemDoLancador::Tipo::link)
                      return false;
                  const std::optional<QUrl> deste = LinksDoLancador::endereco(item.destino);
                  return deste && deste->toString() == endereco->toString();
              });
        if (!jaListado) {
            const QString absoluto = endereco->toString();
            ItemDoLancador item;
            item.id = QStringLiteral("u:") + absoluto;
            item.tipo = ItemDoLancador::Tipo::endereco;
            item.titulo = ::tr(QStringLiteral("Abrir %@"), q);
            item.subtitulo = absoluto;
            item.destino = absoluto;
            item.icone = QStringLiteral("globe");
            out.prepend(item);
        }
    }
    return out.mid(0, std::max(0, limite));
}

} // namespace BuscaDoLancador
