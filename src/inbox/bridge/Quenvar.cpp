#include "inbox/bridge/Quenvar.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "base/core/Collation.h"
#include "base/core/Dobra.h"
#include "base/core/Strings.h"
#include "base/projects/ListaDeProjetos.h"

namespace {

std::optional<QJsonDocument> lerJsonDaPonte(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(f.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError)
        return std::nullopt;
    return documento;
}

bool favoritoEm(const QString &pasta)
{
    const auto documento = lerJsonDaPonte(pasta + QStringLiteral("/.quenvar.json"));
    if (!documento || !documento->isObject())
        return false;
    const QJsonValue v = documento->object().value(QStringLiteral("favorito"));
    return v.isBool() && v.toBool();
}

// Every string of the array, or nothing when it is not an array of strings only.
std::optional<QStringList> textosDoArray(const QJsonValue &valor)
{
    if (!valor.isArray())
        return std::nullopt;
    QStringList textos;
    for (const QJsonValue &item : valor.toArray()) {
        if (!item.isString())
            return std::nullopt;
        textos.append(item.toString());
    }
    return textos;
}

// The file browser's order, with a plain comparison between names it holds alike, so two tags
// that differ only in case keep one order.
bool antesNaOrdemDoNavegador(const QString &a, const QString &b)
{
    if (Utils::Strings::naturalLess(a, b))
        return true;
    if (Utils::Strings::naturalLess(b, a))
        return false;
    return a < b;
}

} // namespace

size_t Quenvar::qHash(const Projeto &projeto, size_t seed)
{
    return qHashMulti(seed, projeto.id, projeto.nome, projeto.pasta, projeto.favorito);
}

QString Quenvar::casa()
{
    return QDir::homePath();
}

QList<Quenvar::Projeto> Quenvar::projetos()
{
    const auto documento
        = lerJsonDaPonte(casa() + QStringLiteral("/.config/quenvar/projects.json"));
    if (!documento || !documento->isArray())
        return {};
    QJsonArray entradas = documento->array();
    // The registry counts only as an array of objects.
    bool semId = false;
    for (const QJsonValue &entrada : std::as_const(entradas)) {
        if (!entrada.isObject())
            return {};
        semId = semId || !entrada.toObject().contains(QStringLiteral("id"));
    }
    // A project is picked by its id: one the registry lacks is written first, so the task
    // that names it names it for good. A registry that cannot be written leaves it out.
    if (semId && !ListaDeProjetos::darIdsQueFaltam()) {
        const auto relido
            = lerJsonDaPonte(casa() + QStringLiteral("/.config/quenvar/projects.json"));
        if (relido && relido->isArray())
            entradas = relido->array();
        for (const QJsonValue &entrada : std::as_const(entradas)) {
            if (!entrada.isObject())
                return {};
        }
    }
    QList<Projeto> lista;
    QSet<QString> vistos;
    for (const QJsonValue &entrada : entradas) {
        const QJsonObject o = entrada.toObject();
        const QJsonValue id = o.value(QStringLiteral("id"));
        const QJsonValue nome = o.value(QStringLiteral("name"));
        const QJsonValue pasta = o.value(QStringLiteral("directory"));
        if (!id.isString() || !nome.isString() || !pasta.isString()
            || vistos.contains(id.toString()))
            continue;
        vistos.insert(id.toString());
        lista.append({id.toString(), nome.toString(), pasta.toString(), false});
    }
    for (Projeto &p : lista)
        p.favorito = favoritoEm(p.pasta);
    return lista;
}

std::optional<Quenvar::Projeto> Quenvar::projeto(const QString &nome)
{
    for (const Projeto &p : projetos()) {
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return p;
    }
    return std::nullopt;
}

QList<Quenvar::Projeto> Quenvar::buscar(const QString &texto, int limite)
{
    if (limite <= 0)
        return {};
    const QString chave = Dobra::simples(Utils::Strings::trimmedSpacesAndTabs(texto));
    QList<Projeto> achados;
    for (const Projeto &p : projetos()) {
        if (chave.isEmpty() || Dobra::simples(p.nome).contains(chave))
            achados.append(p);
    }
    std::stable_sort(achados.begin(), achados.end(), [](const Projeto &a, const Projeto &b) {
        if (a.favorito != b.favorito)
            return a.favorito;
        return Utils::Strings::naturalLess(a.nome, b.nome);
    });
    if (achados.size() > limite)
        achados.resize(limite);
    return achados;
}

QStringList Quenvar::etiquetas()
{
    QSet<QString> nomes;
    if (const auto registro = lerJsonDaPonte(casa() + QStringLiteral("/.quenvar/etiquetas.json"));
        registro && registro->isArray()) {
        if (const auto textos = textosDoArray(registro->array()))
            nomes.unite(QSet<QString>(textos->begin(), textos->end()));
    }
    const auto tarefas = lerJsonDaPonte(casa() + QStringLiteral("/.quenvar/tarefas.json"));
    if (tarefas && tarefas->isObject()) {
        const QJsonObject listas = tarefas->object();
        // Only a file whose every list is an array of task objects counts.
        const bool bemFormado = std::all_of(listas.begin(), listas.end(), [](const QJsonValue &l) {
            if (!l.isArray())
                return false;
            const QJsonArray linhas = l.toArray();
            return std::all_of(
                linhas.begin(), linhas.end(), [](const QJsonValue &t) { return t.isObject(); });
        });
        if (bemFormado) {
            for (const QJsonValue &lista : listas) {
                for (const QJsonValue &tarefa : lista.toArray()) {
                    if (const auto tags
                        = textosDoArray(tarefa.toObject().value(QStringLiteral("tags"))))
                        nomes.unite(QSet<QString>(tags->begin(), tags->end()));
                }
            }
        }
    }
    QStringList lista(nomes.begin(), nomes.end());
    std::sort(lista.begin(), lista.end(), antesNaOrdemDoNavegador);
    return lista;
}

QStringList Quenvar::pastas(const Projeto &projeto)
{
    const QString raiz = projeto.pasta + QStringLiteral("/reference");
    if (!QFileInfo(raiz).isDir())
        return {};
    const QDir dir(raiz);
    QStringList relativas;
    // Without QDir::Hidden the iterator neither lists a hidden folder nor walks into it; a link
    // to a folder is not a folder of the project's.
    QDirIterator it(
        raiz, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isDir())
            relativas.append(dir.relativeFilePath(it.filePath()));
    }
    std::sort(relativas.begin(), relativas.end());
    return relativas;
}
