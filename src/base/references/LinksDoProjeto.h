#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUrl>

#include "base/core/Result.h"

// One link of a project's links.md.
struct LinkDoProjeto
{
    QString titulo;
    QString endereco;
    QString nota;
    QUrl arquivo;
    // Zero-based line of the link in `arquivo`.
    int linha = 0;

    bool operator==(const LinkDoProjeto &) const = default;

    // The file's URL with "#<line>": what identifies the link on the reference screen.
    QUrl marca() const;
};

// The project's links file, reference/links.md: plain markdown the user may also edit by hand.
// Every change rewrites the file whole and atomically, touching only the link's own line, so
// headings, notes and prose stay as they were.
namespace LinksDoProjeto {

// Failure codes below zero, so they never meet an errno of the file system's errors.
enum class Erro { enderecoInvalido = -1, naoAchei = -2 };

QString descricao(Erro erro);

struct Leitura
{
    QList<LinkDoProjeto> links;
    // Nothing but links, headings and blank lines.
    bool soLinks = false;

    bool operator==(const Leitura &) const = default;
};

struct Interpretacao
{
    QString titulo;
    QString endereco;
    QString nota;

    bool operator==(const Interpretacao &) const = default;
};

struct Adicao
{
    LinkDoProjeto link;
    // False when the address was already there; `link` is then the existing entry.
    bool novo = false;
};

// Never fails: a missing or unreadable file reads as no links and `soLinks` false.
Leitura ler(const QUrl &arquivo);
// Nothing when the line is not a link.
std::optional<Interpretacao> interpretar(const QString &linha);

// `pasta` is the reference folder; the file and the folder are made when missing.
Result<Adicao> adicionar(const QString &titulo, const QString &endereco, const QUrl &pasta);
Result<LinkDoProjeto> renomear(const LinkDoProjeto &link, const QString &titulo);
Result<void> remover(const LinkDoProjeto &link);

// The address to store for what the user typed or pasted, or nothing when it is no link.
std::optional<QString> normalizar(const QString &texto);
// The short site name: the host without "www.", or the address itself when it has none.
QString site(const QString &endereco);

} // namespace LinksDoProjeto
