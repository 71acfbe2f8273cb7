#include "base/projects/ListaDeProjetos.h"

#include <cerrno>
#include <vector>

#include <QRandomGenerator>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QTimeZone>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/EdicaoDeJson.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "base/history/Texto.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/projects/ProjetoNovo.h"
#include "platform/AssinaturaDoArquivo.h"

namespace {

struct Guardada
{
    // The path too: another home's list, alike to the stat, is not this one.
    QString caminho;
    AssinaturaDoArquivo assinatura;
    QList<QJsonObject> lista;
    // What `todos` makes of the list, once asked: the column and the reference strip ask for
    // it several times at every reload.
    std::optional<QList<ListaDeProjetos::Resumo>> resumos;
};

// The objects are the ones kept (the same data), so what was made of them holds.
bool saoOsGuardados(const Guardada &g, const QList<QJsonObject> &objetos)
{
    return Utils::Strings::mesmaPartilha(g.lista, objetos);
}

QMutex travaDaCasa;
std::optional<QString> casaDosProjetos;

QMutex travaDaGuardada;
std::optional<Guardada> guardada;

// Every read-change-write of the registry, the excluded set and the daemon's list.
QRecursiveMutex travaDeEscrita;

std::optional<QList<QJsonObject>> objetos(const QByteArray &bytes)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<QJsonObject> lista;
    for (const QJsonValue item : doc.array()) {
        if (!item.isObject())
            return std::nullopt;
        lista.append(item.toObject());
    }
    return lista;
}

QByteArray codificarProjetos(const QList<QJsonObject> &lista)
{
    QJsonArray array;
    for (const QJsonObject &o : lista)
        array.append(o);
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

// A missing or empty file is no projects; one that is there and does not decode is its fault.
ListaDeProjetos::Lidos lerArquivo()
{
    // The objects the check decoded are the ones kept: a registry of thousands of projects
    // parsed twice was a good part of opening the overview.
    std::optional<QList<QJsonObject>> decodificados;
    const ArquivoIlegivel::Leitura leitura = ArquivoIlegivel::ler(
        ListaDeProjetos::caminho(), [&decodificados](const QByteArray &bytes) {
            decodificados = objetos(bytes);
            return decodificados.has_value();
        });
    if (leitura.ilegivel())
        return {{}, leitura.falha};
    if (leitura.estado != ArquivoIlegivel::Leitura::Estado::lido)
        return {};
    return {decodificados.value_or(QList<QJsonObject>{}), std::nullopt};
}

// The refusal of a write over a registry that does not read: logged once, and the notice.
QString recusarGravacao(const ArquivoIlegivel::Falha &falha)
{
    ArquivoIlegivel::recusar(QStringLiteral("projetos"), falha);
    return ArquivoIlegivel::aviso(falha);
}

QList<QJsonObject> lerRelvo()
{
    const auto bytes = Utils::IO::readFile(ListaDeProjetos::caminhoDoRelvo());
    if (!bytes)
        return {};
    return objetos(*bytes).value_or(QList<QJsonObject>{});
}

std::optional<QSet<QString>> excluidosDe(const QByteArray &bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isArray())
        return std::nullopt;
    QSet<QString> out;
    for (const QJsonValue item : doc.array()) {
        if (!item.isString())
            return std::nullopt;
        out.insert(item.toString());
    }
    return out;
}

// The excluded folders; a missing or empty file is none, one that is not an array of strings
// its fault.
Result<QSet<QString>> lerExcluidos()
{
    const ArquivoIlegivel::Leitura leitura
        = ArquivoIlegivel::ler(ListaDeProjetos::caminhoDosExcluidos(), [](const QByteArray &bytes) {
              return excluidosDe(bytes).has_value();
          });
    if (leitura.ilegivel()) {
        // Writing over it would bring every earlier exclusion back.
        ArquivoIlegivel::recusar(QStringLiteral("projetos"), *leitura.falha);
        return Result<QSet<QString>>::failure(ArquivoIlegivel::aviso(*leitura.falha));
    }
    return excluidosDe(leitura.bytes).value_or(QSet<QString>{});
}

// Nothing, or the person's notice of a failed write.
std::optional<QString> gravarExcluidos(const QSet<QString> &pastas)
{
    QStringList ordenadas(pastas.begin(), pastas.end());
    ordenadas.sort();
    const QByteArray bytes
        = QJsonDocument(QJsonArray::fromStringList(ordenadas)).toJson(QJsonDocument::Compact);
    const QString caminho = ListaDeProjetos::caminhoDosExcluidos();
    if (!Utils::IO::ensureFolder(QFileInfo(caminho).absolutePath())
        || !Utils::IO::saveToFile(caminho, bytes)) {
        Log::write(QStringLiteral("projetos: não consegui gravar ") + caminho);
        return tr(QStringLiteral("não consegui gravar %@."), QFileInfo(caminho).fileName());
    }
    return std::nullopt;
}

// Writes without taking the lock or calling the hook; the caller holds travaDeEscrita. An
// entry written without an id gets one: the sync and the inbox's picker know projects by it.
std::optional<QString> gravarSemAviso(QList<QJsonObject> lista)
{
    // Whatever the list was built from, it is not what an unreadable file holds.
    if (const auto falha = lerArquivo().falha)
        return recusarGravacao(*falha);
    const int novos = Projetos::darIdsQueFaltam(lista);
    const QString pasta = QFileInfo(ListaDeProjetos::caminho()).absolutePath();
    if (!Utils::IO::ensureFolder(pasta))
        return tr(QStringLiteral("Não consegui criar a pasta da lista de projetos."));
    // Values come from QJsonObject, so they are always valid JSON; the text is kept for a
    // serialiser that may refuse.
    const QByteArray bytes = codificarProjetos(lista);
    if (bytes.isEmpty())
        return tr(QStringLiteral("Não consegui montar o projects.json."));
    const auto escrito = Utils::IO::saveToFile(ListaDeProjetos::caminho(), bytes);
    if (!escrito)
        return tr(QStringLiteral("Não consegui gravar o projects.json: %@"), escrito.message());
    // Told once they are in the file: a write that keeps failing logs nothing new.
    if (novos > 0)
        Log::write(QStringLiteral("projetos: %1 sem id ganharam um ao gravar").arg(novos));
    return std::nullopt;
}

void avisar()
{
    if (const auto hook = ListaDeProjetos::aoGravar)
        hook();
}

// Answers whether it wrote the first registry.
bool semearSePreciso()
{
    {
        QMutexLocker locker(&travaDeEscrita);
        const QString caminho = ListaDeProjetos::caminho();
        if (QFileInfo::exists(caminho))
            return false;
        QList<QJsonObject> relvo = lerRelvo();
        // The copy is the registry's first write: its entries get their ids there too.
        Projetos::darIdsQueFaltam(relvo);
        // Created only where there is no file: a list another process (or another thread,
        // without this lock) writes meanwhile is never replaced by the copy.
        if (!Utils::IO::ensureFolder(QFileInfo(caminho).absolutePath()))
            return false;
        const Result<bool> criado = Utils::IO::createFile(caminho, codificarProjetos(relvo));
        if (!criado) {
            Log::write(QStringLiteral("projetos: não consegui criar %1: %2")
                           .arg(caminho, criado.message()));
            return false;
        }
        if (!criado.value())
            return false;
        Log::write(QStringLiteral("projetos: primeira lista da Quenvar, copiada do Relvo (%1)")
                       .arg(relvo.size()));
    }
    avisar();
    return true;
}

QString ultimoComponente(const QString &pasta)
{
    QString limpo = pasta;
    while (limpo.size() > 1 && limpo.endsWith(QLatin1Char('/')))
        limpo.chop(1);
    return limpo.section(QLatin1Char('/'), -1);
}

QString juntarPorHifen(const QString &texto)
{
    QStringList pedacos;
    QString atual;
    for (const char32_t c : texto.toUcs4()) {
        if (QChar::isLetter(c) || QChar::isDigit(c)) {
            atual += QString::fromUcs4(&c, 1);
        } else if (!atual.isEmpty()) {
            pedacos.append(atual);
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        pedacos.append(atual);
    return pedacos.join(QLatin1Char('-'));
}

} // namespace

QString ListaDeProjetos::casa()
{
    QMutexLocker locker(&travaDaCasa);
    if (!casaDosProjetos)
        casaDosProjetos = QDir::homePath();
    return *casaDosProjetos;
}

void ListaDeProjetos::definirCasa(const QString &pasta)
{
    {
        QMutexLocker locker(&travaDaCasa);
        casaDosProjetos = pasta;
    }
    QMutexLocker locker(&travaDaGuardada);
    guardada.reset();
}

QString ListaDeProjetos::caminho()
{
    return casa() + QStringLiteral("/.config/quenvar/projects.json");
}

QString ListaDeProjetos::caminhoDosExcluidos()
{
    return casa() + QStringLiteral("/.config/quenvar/projetos-excluidos.json");
}

QString ListaDeProjetos::caminhoDoRelvo()
{
    return casa() + QStringLiteral("/.config/relvo/projects.json");
}

namespace {

// The list at `arquivo`, kept while the file keeps the signature.
ListaDeProjetos::Lidos lidosComo(const QString &arquivo, const AssinaturaDoArquivo &assinatura)
{
    {
        QMutexLocker locker(&travaDaGuardada);
        if (guardada && guardada->caminho == arquivo && guardada->assinatura == assinatura)
            return {guardada->lista, std::nullopt};
    }
    ListaDeProjetos::Lidos lidos = lerArquivo();
    if (lidos.falha)
        return lidos;
    QMutexLocker locker(&travaDaGuardada);
    guardada = Guardada{arquivo, assinatura, lidos.objetos, std::nullopt};
    return lidos;
}

} // namespace

ListaDeProjetos::Lidos ListaDeProjetos::lidos()
{
    // Every look-up of a project reads the list: one stat tells it is there, and the same as
    // kept, where the seeding's own look and the signature's cost two more and the time zone.
    const QString arquivo = caminho();
    const std::optional<AssinaturaDoArquivo> agora
        = AssinaturaDoArquivo::de(QFile::encodeName(arquivo));
    if (agora && agora->existe)
        return lidosComo(arquivo, *agora);
    semearSePreciso();
    return lidosSemSemear();
}

ListaDeProjetos::Lidos ListaDeProjetos::lidosSemSemear()
{
    const QString arquivo = caminho();
    const std::optional<AssinaturaDoArquivo> agora
        = AssinaturaDoArquivo::de(QFile::encodeName(arquivo));
    if (!agora)
        return lerArquivo();
    return lidosComo(arquivo, *agora);
}

QList<QJsonObject> ListaDeProjetos::brutos()
{
    return lidos().objetos;
}

QList<ListaDeProjetos::Resumo> ListaDeProjetos::todos()
{
    const QList<QJsonObject> objetos = brutos();
    {
        QMutexLocker locker(&travaDaGuardada);
        if (guardada && guardada->resumos && saoOsGuardados(*guardada, objetos))
            return *guardada->resumos;
    }
    QList<Resumo> resumos = resumosDe(objetos);
    QMutexLocker locker(&travaDaGuardada);
    if (guardada && saoOsGuardados(*guardada, objetos))
        guardada->resumos = resumos;
    return resumos;
}

QList<ListaDeProjetos::Resumo> ListaDeProjetos::resumosDe(const QList<QJsonObject> &objetos)
{
    QList<Resumo> out;
    for (const QJsonObject &o : objetos) {
        const QJsonValue nome = o.value(QLatin1String("name"));
        const QJsonValue pasta = o.value(QLatin1String("directory"));
        if (!nome.isString() || !pasta.isString())
            continue;
        const QJsonValue icone = o.value(QLatin1String("icon"));
        out.append(
            {nome.toString(), pasta.toString(), icone.isString() ? icone.toString() : QString()});
    }
    return out;
}

QString ListaDeProjetos::solto(const QString &texto)
{
    return Texto::dobrar(Texto::aparaEspacos(texto)).toCaseFolded();
}

QString ListaDeProjetos::apelidoDePasta(const QString &texto)
{
    return juntarPorHifen(solto(texto).toLower());
}

namespace {

// The registry as name lookups walk it, each entry's loose forms worked out once and its
// folder's mark read only when a lookup gets that far.
class ConsultaDoRegistro
{
public:
    explicit ConsultaDoRegistro(QList<ListaDeProjetos::Resumo> lista)
        : m_lista(std::move(lista))
        , m_marcas(size_t(m_lista.size()))
    {}

    std::optional<ListaDeProjetos::Resumo> achar(const QString &nome)
    {
        for (const ListaDeProjetos::Resumo &r : std::as_const(m_lista)) {
            if (r.nome == nome)
                return r;
        }
        if (m_soltos.isEmpty()) {
            m_soltos.reserve(m_lista.size());
            for (const ListaDeProjetos::Resumo &r : std::as_const(m_lista))
                m_soltos.append(ListaDeProjetos::solto(r.nome));
        }
        const QString consulta = ListaDeProjetos::solto(nome);
        for (qsizetype i = 0; i < m_lista.size(); ++i) {
            if (m_soltos.at(i) == consulta)
                return m_lista.at(i);
        }
        const QString apelido = ListaDeProjetos::apelidoDePasta(nome);
        if (!apelido.isEmpty()) {
            if (m_apelidos.isEmpty()) {
                m_apelidos.reserve(m_lista.size());
                for (const ListaDeProjetos::Resumo &r : std::as_const(m_lista))
                    m_apelidos.append(ListaDeProjetos::apelidoDePasta(ultimoComponente(r.pasta)));
            }
            for (qsizetype i = 0; i < m_lista.size(); ++i) {
                if (m_apelidos.at(i) == apelido)
                    return m_lista.at(i);
            }
        }
        for (qsizetype i = 0; i < m_lista.size(); ++i) {
            std::optional<std::optional<MarcaDoProjeto>> &marca = m_marcas[size_t(i)];
            if (!marca)
                marca = MarcaDoProjeto::ler(m_lista.at(i).pasta);
            if (!*marca)
                continue;
            for (const QString &anterior : (*marca)->nomesAnteriores) {
                if (ListaDeProjetos::solto(anterior) == consulta)
                    return m_lista.at(i);
            }
        }
        return std::nullopt;
    }

private:
    const QList<ListaDeProjetos::Resumo> m_lista;
    QStringList m_soltos;
    QStringList m_apelidos;
    std::vector<std::optional<std::optional<MarcaDoProjeto>>> m_marcas;
};

} // namespace

std::optional<ListaDeProjetos::Resumo> ListaDeProjetos::registro(const QString &nome)
{
    return ConsultaDoRegistro(todos()).achar(nome);
}

QHash<QString, std::optional<ListaDeProjetos::Resumo>>
ListaDeProjetos::registros(const QSet<QString> &nomes)
{
    ConsultaDoRegistro consulta(todos());
    QHash<QString, std::optional<Resumo>> out;
    out.reserve(nomes.size());
    for (const QString &nome : nomes)
        out.insert(nome, consulta.achar(nome));
    return out;
}

std::optional<QString> ListaDeProjetos::gravar(const QList<QJsonObject> &lista)
{
    std::optional<QString> erro;
    {
        QMutexLocker locker(&travaDeEscrita);
        erro = gravarSemAviso(lista);
    }
    if (!erro)
        avisar();
    return erro;
}

std::optional<QString>
ListaDeProjetos::alterar(const std::function<bool(QList<QJsonObject> &)> &mudar)
{
    semearSePreciso();
    std::optional<QString> erro;
    {
        QMutexLocker locker(&travaDeEscrita);
        // Read past the cache: a write of the same size within the clock's resolution
        // must not hand an older list to this change.
        Lidos lidos = lerArquivo();
        if (lidos.falha)
            return recusarGravacao(*lidos.falha);
        QList<QJsonObject> &lista = lidos.objetos;
        if (!mudar(lista))
            return std::nullopt;
        erro = gravarSemAviso(lista);
    }
    if (!erro)
        avisar();
    return erro;
}

std::optional<QString> ListaDeProjetos::recusa()
{
    if (const auto falha = lerArquivo().falha)
        return recusarGravacao(*falha);
    return std::nullopt;
}

Result<int> ListaDeProjetos::trazerDoRelvo()
{
    // Without the excluded set, projects the person removed would come back.
    const Result<QSet<QString>> fora = lerExcluidos();
    if (!fora)
        return Result<int>::failure(fora.message());
    int trazidos = 0;
    const std::optional<QString> erro = alterar([&trazidos, &fora](QList<QJsonObject> &lista) {
        QSet<QString> conhecidas;
        for (const QJsonObject &o : std::as_const(lista)) {
            const QJsonValue pasta = o.value(QLatin1String("directory"));
            if (pasta.isString())
                conhecidas.insert(pasta.toString());
        }
        for (const QJsonObject &o : lerRelvo()) {
            const QJsonValue pasta = o.value(QLatin1String("directory"));
            if (!pasta.isString() || conhecidas.contains(pasta.toString())
                || fora->contains(pasta.toString()))
                continue;
            lista.append(o);
            ++trazidos;
        }
        return trazidos > 0;
    });
    if (erro)
        return Result<int>::failure(*erro);
    if (trazidos > 0)
        Log::write(QStringLiteral("projetos vindos do Relvo: %1").arg(trazidos));
    return trazidos;
}

QSet<QString> ListaDeProjetos::excluidos()
{
    return lerExcluidos().valueOr(QSet<QString>{});
}

std::optional<QString> ListaDeProjetos::excluirPasta(const QString &pasta)
{
    QMutexLocker locker(&travaDeEscrita);
    const auto lidos = lerExcluidos();
    if (!lidos)
        return lidos.message();
    QSet<QString> set = *lidos;
    if (set.contains(pasta))
        return std::nullopt;
    set.insert(pasta);
    return gravarExcluidos(set);
}

std::optional<QString> ListaDeProjetos::recusaDosExcluidos()
{
    const auto lidos = lerExcluidos();
    return lidos ? std::nullopt : std::optional<QString>(lidos.message());
}

std::optional<QString> ListaDeProjetos::acrescentar(const ProjetoNovo &projeto)
{
    // Refused before anything else changes, so the excluded set is left as it was too.
    if (const auto erro = recusa())
        return erro;
    const QString nome = projeto.titulo.trimmed();
    const QString pasta
        = QDir::homePath() + QStringLiteral("/projects/") + Projetos::slug(projeto.titulo);
    // Its sync id from the start: the inbox's project picker lists only entries that have one.
    const QJsonObject objeto{{QStringLiteral("id"), Projetos::novoId()},
                             {QStringLiteral("name"), nome},
                             {QStringLiteral("icon"), projeto.iconeEfetivo()},
                             {QStringLiteral("directory"), pasta},
                             {QStringLiteral("flags"), Projetos::kFlagsDePadrao},
                             {QStringLiteral("branch"), QString()},
                             {QStringLiteral("category"), QStringLiteral("personal")},
                             {QStringLiteral("open"), false}};
    {
        QMutexLocker locker(&travaDeEscrita);
        // An unreadable set is kept, and the project waits: entered while its folder stays
        // excluded, a later removal and import would not agree on it.
        auto lidos = lerExcluidos();
        if (!lidos)
            return lidos.message();
        if (lidos.value().remove(pasta)) {
            if (const auto erro = gravarExcluidos(*lidos))
                return erro;
        }
    }
    if (const auto erro = alterar([&objeto](QList<QJsonObject> &lista) {
            lista.append(objeto);
            return true;
        }))
        return erro;

    QMutexLocker locker(&travaDeEscrita);
    const QString aviso = QStringLiteral("projetos: %1 entrou na nossa lista, mas não na do Relvo "
                                         "— a sessão terá de ser aberta à mão")
                              .arg(nome);
    // A list that is there but does not read is the daemon's, not ours to replace. The
    // object goes at its end, id included, with every byte before it as it was: numbers,
    // key order and keys of the daemon's own survive.
    QByteArray bytes;
    if (const Result<QByteArray> lidos = Utils::IO::readFile(caminhoDoRelvo()); lidos) {
        bytes = *lidos;
    } else if (lidos.code() != ENOENT) {
        Log::write(aviso + QStringLiteral(" (%1: %2)").arg(caminhoDoRelvo(), lidos.message()));
        return std::nullopt;
    }
    std::optional<QByteArray> novo;
    if (bytes.trimmed().isEmpty()) {
        novo = codificarProjetos({objeto});
    } else if (objetos(bytes)) {
        // The object as the registry's writer indents an element of its array.
        const QByteArray lista = codificarProjetos({objeto});
        const qsizetype de = lista.indexOf('{');
        const qsizetype ate = lista.lastIndexOf('}');
        novo = EdicaoDeJson::acrescentar(bytes, lista.mid(de, ate - de + 1));
    }
    if (!novo) {
        Log::write(aviso
                   + QStringLiteral(" (%1 não é uma lista de projetos)").arg(caminhoDoRelvo()));
        return std::nullopt;
    }
    // The daemon owns its folder: it is not created, and the file keeps its mode.
    if (const Result<void> gravado = Utils::IO::saveToFile(caminhoDoRelvo(), *novo); !gravado)
        Log::write(aviso + QStringLiteral(" (%1: %2)").arg(caminhoDoRelvo(), gravado.message()));
    return std::nullopt;
}

std::optional<QString> ListaDeProjetos::darIdsQueFaltam()
{
    return alterar([](QList<QJsonObject> &lista) {
        for (const QJsonObject &o : std::as_const(lista)) {
            if (!o.contains(QLatin1String("id")))
                return true;
        }
        return false;
    });
}

void ListaDeProjetos::redefinirParaTeste()
{
    {
        QMutexLocker locker(&travaDaCasa);
        casaDosProjetos.reset();
    }
    {
        QMutexLocker locker(&travaDaGuardada);
        guardada.reset();
    }
    aoGravar = {};
}

namespace Projetos {

QString novoId()
{
    static const QString letras = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString id = QStringLiteral("prj-");
    for (int i = 0; i < 10; ++i)
        id += letras.at(QRandomGenerator::system()->bounded(int(letras.size())));
    return id;
}

int darIdsQueFaltam(QList<QJsonObject> &registro)
{
    QHash<QString, QString> idPorPasta;
    for (const QJsonObject &entrada : std::as_const(registro)) {
        const QJsonValue id = entrada.value(QLatin1String("id"));
        const QJsonValue pasta = entrada.value(QLatin1String("directory"));
        if (id.isString() && pasta.isString() && !idPorPasta.contains(pasta.toString()))
            idPorPasta.insert(pasta.toString(), id.toString());
    }
    int novos = 0;
    for (QJsonObject &entrada : registro) {
        if (entrada.contains(QLatin1String("id")))
            continue;
        const QString pasta = entrada.value(QLatin1String("directory")).toString();
        const QString id = idPorPasta.value(pasta, novoId());
        entrada.insert(QStringLiteral("id"), id);
        if (!pasta.isEmpty())
            idPorPasta.insert(pasta, id);
        ++novos;
    }
    return novos;
}

QString slug(const QString &nome)
{
    return juntarPorHifen(Texto::dobrar(nome.trimmed()).toLower());
}

QString flagsDoProjeto(const QString &pasta)
{
    return flagsNoRegistro(ListaDeProjetos::brutos(), pasta);
}

QString flagsNoRegistro(const QList<QJsonObject> &registro, const QString &pasta)
{
    for (const QJsonObject &o : registro) {
        const QJsonValue directory = o.value(QLatin1String("directory"));
        if (!directory.isString() || directory.toString() != pasta)
            continue;
        const QJsonValue flags = o.value(QLatin1String("flags"));
        if (flags.isString())
            return flags.toString();
        break;
    }
    return kFlagsDePadrao;
}

} // namespace Projetos
