#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QString>

#include "base/core/ParesDeCaracteres.h"
#include "base/navigation/LinksDoLancador.h"
#include "base/navigation/UsoDoLancador.h"
#include "base/sync/ReferenciasLocais.h"

// One row the launcher offers: a project, a link or the address typed in its field.
struct ItemDoLancador
{
    enum class Tipo { projeto, link, endereco };

    // "p:" + folder, "l:" + user link id, "r:" + reference address, "u:" + typed address;
    // also the key of the launch memory.
    QString id;
    Tipo tipo = Tipo::projeto;
    QString titulo;
    QString subtitulo;
    // A project's glyph; the symbol name "link" or "globe" otherwise.
    QString icone;
    // A project's name, or a link's address as written.
    QString destino;
    QString palavras;
    bool arquivado = false;

    bool operator==(const ItemDoLancador &) const = default;
};

// The launcher's items and their ranking.
namespace BuscaDoLancador {

struct LinkDeReferencia
{
    QString projeto;
    QString titulo;
    QString endereco;
    QString nota;

    bool operator==(const LinkDeReferencia &) const = default;
};

// The links among the projects' reference entries, in order.
QList<LinkDeReferencia> linksDasReferencias(const QList<ReferenciasLocais::Entrada> &entradas);

// Projects (one per folder), then the user's links, then the reference links not already
// offered. `arquivado` tells from a project folder whether it is archived.
QList<ItemDoLancador> montar(const QList<QJsonObject> &projetos,
                             const QList<LinkDoLancador> &links,
                             const QList<LinkDeReferencia> &referencias,
                             const std::function<bool(const QString &)> &arquivado = {});

// The text cut at every character that is neither a letter nor a digit.
QStringList palavras(const QString &texto);
// One folded term in one folded text; nothing when it does not match.
std::optional<int> pontos(const QString &termo, const QString &texto);
// The search text against an item; nothing when some word matches neither field.
std::optional<int> pontos(const QString &busca, const ItemDoLancador &item);
// What recent and frequent launches add to an item's rank.
int bonus(const std::optional<UsoDoLancador::Uso> &uso, const QDateTime &agora);

// The ranked items for the search text, at most `limite`.
QList<ItemDoLancador> resultados(const QString &busca,
                                 const QList<ItemDoLancador> &itens,
                                 const UsoDoLancador::Tabela &uso,
                                 const QDateTime &agora,
                                 int limite);

// The same ranking over items that stay put while a person types: each item's fields are
// folded, cut into words and placed in title order once, and a search that only adds to the
// last one looks again only at the last one's hits. Make a new one whenever the items change.
class Indice
{
public:
    Indice() = default;
    explicit Indice(QList<ItemDoLancador> itens);

    const QList<ItemDoLancador> &itens() const { return m_itens; }
    // The archived mark of one item: only the ranking reads it, so nothing prepared changes.
    void definirArquivado(qsizetype item, bool arquivado);
    // The next search starts afresh, as it would in a new index.
    void esquecerBusca();
    // As the free function over `itens()`.
    QList<ItemDoLancador> resultados(const QString &busca,
                                     const UsoDoLancador::Tabela &uso,
                                     const QDateTime &agora,
                                     int limite);

    // A folded text and the initials of its words (runs of letters and digits), with where
    // each word starts and a bit for each character of either to tell at once a term that
    // cannot match. A long text also keeps a bit for each pair of
    // characters that follow one another in it, and for each that starts a word, to tell a
    // term it cannot hold, or no word of it starts with, without searching it.
    struct Campo
    {
        QString texto;
        QString iniciais;
        std::vector<int> inicios;
        // Every ASCII code has a bit of its own: folded texts are mostly ASCII, and a code
        // modulo 64 gave each digit the bit of a letter. Any other character shares one with
        // the control characters, by its code modulo 32.
        struct Bits
        {
            quint64 baixos = 0;
            quint64 altos = 0;

            static std::pair<bool, quint64> deCaractere(QChar c)
            {
                const char16_t u = c.unicode();
                const unsigned k = u < 128 ? u : u & 31;
                return {k >= 64, quint64(1) << (k & 63)};
            }
            void marcar(QChar c)
            {
                const auto [alto, bit] = deCaractere(c);
                (alto ? altos : baixos) |= bit;
            }
            bool tem(QChar c) const
            {
                const auto [alto, bit] = deCaractere(c);
                return ((alto ? altos : baixos) & bit) != 0;
            }
        };
        Bits caracteres;
        Bits caracteresIniciais;
        // Only for a long text (none: any term may be there), shared by the index's copies.
        std::shared_ptr<const ParesDeCaracteres> pares;
        std::shared_ptr<const ParesDeCaracteres> paresIniciais;

        explicit Campo(QString dobrado = {});
    };

private:
    struct Preparado
    {
        Campo titulo;
        Campo resto;
        // A link's address as the address rule completes it, to tell a typed one apart.
        std::optional<QString> endereco;
    };

    void ordenarTitulos();
    void indexarCaracteres();
    // Each item's entry in the launch memory, looked up again only when the table changes.
    void lerUso(const UsoDoLancador::Tabela &uso);

    QList<ItemDoLancador> m_itens;
    std::vector<Preparado> m_preparados;
    // Each item's place in the localised order of titles; alike titles share one.
    std::vector<int> m_ordemDoTitulo;
    QLocale m_localeDaOrdem;
    // For each character, the items that hold it and the points a term of that character
    // alone gives them, in item order: the first key of a search ranks them without looking
    // at any field.
    struct ComOCaractere
    {
        std::vector<int> itens;
        std::vector<int> pontos;
    };
    QHash<char16_t, ComOCaractere> m_porCaractere;
    // The folded terms of the last search that ranked, and every item it matched, in order.
    std::optional<QStringList> m_termosAnteriores;
    std::vector<int> m_achadosAnteriores;
    // For each of them, the points of every term of that search but the last, and the last's.
    std::vector<int> m_somasAnteriores;
    std::vector<int> m_ultimosAnteriores;
    // The table the entries were looked up in (shared with the caller's while it is the same).
    std::optional<UsoDoLancador::Tabela> m_usoLido;
    std::vector<std::optional<UsoDoLancador::Uso>> m_usoDosItens;
};

// One folded term in a prepared field; as `pontos(termo, campo.texto)`.
std::optional<int> pontos(QStringView termo, const Indice::Campo &campo);

} // namespace BuscaDoLancador
