#include "base/tasks/Etiquetas.h"

#include <algorithm>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/CoresDasEtiquetas.h"

namespace {

std::optional<QMap<QString, QString>> decodificarDescricoes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QMap<QString, QString> descricoes;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        descricoes.insert(it.key(), it.value().toString());
    }
    return descricoes;
}

// The last clean decoding of a file, kept under the file's path and signature: the tasks
// column asks for the tags at every reload. A file that is missing, does not read or does not
// decode is read again every time, so a fault is never kept as an empty reading.
template <typename T>
class LidoGuardado
{
public:
    using Decodifica = std::optional<T> (*)(const QByteArray &);

    std::optional<T> ler(const QString &caminho, Decodifica decodifica)
    {
        const std::optional<QString> antes = Utils::IO::assinatura(caminho);
        if (!antes)
            return std::nullopt;
        const QString chave = caminho + QLatin1Char('|') + *antes;
        {
            QMutexLocker trava(&m_trava);
            if (m_lido && m_lido->first == chave)
                return m_lido->second;
        }
        const auto bytes = Utils::IO::readFile(caminho);
        if (!bytes)
            return std::nullopt;
        std::optional<T> valor = decodifica(bytes.value());
        // Kept only when the file did not change while it was read.
        if (valor && Utils::IO::assinatura(caminho) == antes) {
            QMutexLocker trava(&m_trava);
            m_lido = std::pair{chave, *valor};
        }
        return valor;
    }

private:
    QMutex m_trava;
    std::optional<std::pair<QString, T>> m_lido;
};

QStringList registro()
{
    static LidoGuardado<QStringList> guardado;
    return guardado.ler(Etiquetas::url(), &Etiquetas::decodificarRegistro).value_or(QStringList());
}

QMap<QString, QString> descricoes()
{
    static LidoGuardado<QMap<QString, QString>> guardado;
    return guardado.ler(Etiquetas::urlDasDescricoes(), &decodificarDescricoes)
        .value_or(QMap<QString, QString>());
}

// The tags of a list's unmigrated rows, each with its number of rows, in the order they first
// appear there; kept with the rows they were counted on (held, so the same data is the same
// rows). A write changes one list: the others are not counted again.
struct UsosDaLista
{
    QList<Tarefa> linhas;
    QList<std::pair<QString, int>> usos;
    // Each tag's place in `usos`.
    QHash<QString, qsizetype> onde;

    void contar(const Tarefa &row)
    {
        if (row.migradaEm || !row.tags)
            return;
        for (const QString &tag : *row.tags) {
            const auto it = onde.constFind(tag);
            if (it != onde.constEnd()) {
                ++usos[*it].second;
            } else {
                onde.insert(tag, usos.size());
                usos.append({tag, 1});
            }
        }
    }
};

UsosDaLista usosDe(const QList<Tarefa> &linhas)
{
    UsosDaLista u{linhas, {}, {}};
    for (const Tarefa &row : linhas)
        u.contar(row);
    return u;
}

QStringList tagsContadas(const Tarefa &row)
{
    return row.migradaEm || !row.tags ? QStringList() : *row.tags;
}

// The count of a list from the one kept for it before a write that changed one row: a row
// added at the end counts on top of it (every tag met before keeps its first row), and a row
// put in, taken out or changed without counted tags coming or going leaves the count as it
// was. Else counted anew.
UsosDaLista usosDe(const QList<Tarefa> &linhas, UsosDaLista antes)
{
    const std::optional<FilaDiferente> d = filaDiferente(antes.linhas, linhas);
    if (!d)
        return usosDe(linhas);
    const bool noFim = !d->saiu && d->entrou && d->em == linhas.size() - 1;
    const QStringList sairam = d->saiu ? tagsContadas(antes.linhas.at(d->em)) : QStringList();
    const QStringList entraram = d->entrou ? tagsContadas(linhas.at(d->em)) : QStringList();
    if (!noFim && sairam != entraram)
        return usosDe(linhas);
    antes.linhas = linhas;
    if (noFim)
        antes.contar(linhas.last());
    return antes;
}

QMutex travaDosUsos;
QHash<QString, UsosDaLista> usosGuardados;
// Turns whenever a list's counts change; under the lock.
quint64 versaoDosUsos = 0;
// The last answer of `todas`, with what it came from (the counts' turn, the registry, the
// descriptions and the locale its names were sorted in); under the lock.
struct RespostaDasEtiquetas
{
    quint64 versao = 0;
    QStringList registro;
    QMap<QString, QString> descricoes;
    QLocale local;
    QList<Etiquetas::Etiqueta> etiquetas;
};
std::optional<RespostaDasEtiquetas> ultimaResposta;

// Runs `muda` on the tags of every row that carries `nome`, writes the store when any row
// changed and answers how many did, or why the store could not take it.
template <typename Mudanca>
Result<int> mudarNasTarefas(const QString &nome, Mudanca muda)
{
    int contagem = 0;
    const CaixaDeTarefas::Desfecho desfecho
        = CaixaDeTarefas::mudar([&](CaixaDeTarefas::Mapa &mapa) {
              contagem = 0;
              for (auto it = mapa.begin(); it != mapa.end(); ++it) {
                  for (Tarefa &row : it.value()) {
                      if (!row.tags || !row.tags->contains(nome))
                          continue;
                      QStringList tags = *row.tags;
                      muda(tags);
                      row.tags = tags;
                      ++contagem;
                  }
              }
              return contagem > 0;
          });
    if (desfecho != CaixaDeTarefas::Desfecho::gravada
        && desfecho != CaixaDeTarefas::Desfecho::semMudanca)
        return Result<int>::failure(CaixaDeTarefas::avisoDeFalha());
    return contagem;
}

std::optional<ArquivoIlegivel::Falha> falhaDoRegistro()
{
    return ArquivoIlegivel::recusa(
        QStringLiteral("etiquetas"), Etiquetas::url(), [](const QByteArray &b) {
            return Etiquetas::decodificarRegistro(b).has_value();
        });
}

std::optional<ArquivoIlegivel::Falha> falhaDasDescricoes()
{
    return ArquivoIlegivel::recusa(
        QStringLiteral("descrições"), Etiquetas::urlDasDescricoes(), [](const QByteArray &b) {
            return decodificarDescricoes(b).has_value();
        });
}

// A rename or a deletion touches the tasks, the registry, the descriptions and the colours:
// it starts only when all four read, so none of them is left half-changed.
Result<void> podeMudarEmTudo()
{
    std::optional<ArquivoIlegivel::Falha> falha = CaixaDeTarefas::falhaDoArquivo();
    if (falha)
        ArquivoIlegivel::recusar(QStringLiteral("etiquetas"), *falha);
    if (!falha)
        falha = falhaDoRegistro();
    if (!falha)
        falha = falhaDasDescricoes();
    if (!falha)
        falha = CoresDasEtiquetas::recusa();
    if (falha)
        return Result<void>::failure(ArquivoIlegivel::aviso(*falha));
    return {};
}

Result<void> etiquetasNaoGravadas(const QString &arquivo)
{
    return Result<void>::failure(::tr(QStringLiteral("não consegui gravar %@."), arquivo));
}

} // namespace

QString Etiquetas::url()
{
    return Config::directory() + QStringLiteral("/etiquetas.json");
}

QString Etiquetas::urlDasDescricoes()
{
    return Config::directory() + QStringLiteral("/etiquetas-descricoes.json");
}

QList<Etiquetas::Etiqueta> Etiquetas::todas()
{
    QHash<QString, int> usos;
    QStringList ordem;
    const auto contar = [&](const QString &nome, int mais) {
        auto it = usos.find(nome);
        if (it == usos.end()) {
            usos.insert(nome, mais);
            ordem.append(nome);
        } else {
            it.value() += mais;
        }
    };
    const CaixaDeTarefas::Mapa mapa = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
    const QStringList nomesRegistrados = registro();
    const QMap<QString, QString> textos = descricoes();
    const QLocale local;
    quint64 versao = 0;
    {
        QMutexLocker trava(&travaDosUsos);
        // Every list of the map is kept now: more kept means lists gone from the store, which
        // are let go.
        bool mudou = usosGuardados.size() != mapa.size();
        for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
            const QList<Tarefa> &rows = it.value();
            auto guardado = usosGuardados.find(it.key());
            if (guardado == usosGuardados.end()) {
                usosGuardados.insert(it.key(), usosDe(rows));
                mudou = true;
            } else if (!Utils::Strings::mesmaPartilha(guardado->linhas, rows)) {
                const QList<std::pair<QString, int>> antes = guardado->usos;
                *guardado = usosDe(rows, std::move(*guardado));
                mudou = mudou || guardado->usos != antes;
            }
        }
        if (usosGuardados.size() != mapa.size())
            usosGuardados.removeIf([&mapa](const auto &g) { return !mapa.contains(g.key()); });
        if (mudou)
            ++versaoDosUsos;
        versao = versaoDosUsos;
        // Counts, registry, descriptions and locale as the last answer had them: the same
        // answer, without counting every list again (each task written asked for it).
        if (ultimaResposta && ultimaResposta->versao == versao
            && ultimaResposta->registro == nomesRegistrados && ultimaResposta->descricoes == textos
            && ultimaResposta->local == local)
            return ultimaResposta->etiquetas;
        for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
            for (const auto &[tag, n] : std::as_const(usosGuardados.find(it.key())->usos))
                contar(tag, n);
        }
    }
    for (const QString &nome : nomesRegistrados)
        contar(nome, 0);

    QList<Etiqueta> lista;
    lista.reserve(ordem.size());
    for (const QString &nome : std::as_const(ordem)) {
        const auto texto = textos.constFind(nome);
        lista.append(
            Etiqueta{nome,
                     usos.value(nome),
                     texto == textos.constEnd() ? std::nullopt : std::optional<QString>(*texto)});
    }
    std::stable_sort(lista.begin(), lista.end(), [](const Etiqueta &a, const Etiqueta &b) {
        if (a.usos != b.usos)
            return a.usos > b.usos;
        return Utils::Strings::compareLocalizedCaseInsensitive(a.nome, b.nome) < 0;
    });
    // Counted over lists another caller has changed since, it is not kept.
    QMutexLocker trava(&travaDosUsos);
    if (versao == versaoDosUsos)
        ultimaResposta = RespostaDasEtiquetas{versao, nomesRegistrados, textos, local, lista};
    return lista;
}

QString Etiquetas::normalizado(const QString &texto)
{
    QString nome = texto.trimmed();
    nome.replace(u' ', u'-');
    nome = Utils::Strings::trimmedBy(nome, [](QChar c) { return c == u'#' || c == u'@'; });
    return Utils::Strings::trimmedBy(nome, [](QChar c) { return c.isPunct(); });
}

bool Etiquetas::criar(const QString &texto)
{
    const QString nome = normalizado(texto);
    if (nome.isEmpty())
        return false;
    for (const Etiqueta &tag : todas()) {
        if (tag.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return false;
    }
    QStringList nomes = registro();
    nomes.append(nome);
    if (!gravarRegistro(nomes))
        return false;
    Log::write(QStringLiteral("etiqueta criada: ") + nome);
    return true;
}

Result<int> Etiquetas::renomear(const QString &nome, const QString &para)
{
    const QString novo = normalizado(para);
    if (novo.isEmpty() || novo == nome)
        return 0;
    if (const Result<void> pode = podeMudarEmTudo(); !pode)
        return pode.error();
    // The rows first: they are what the person sees the tag on.
    const Result<int> contagem = mudarNasTarefas(nome, [&](QStringList &tags) {
        QStringList unicas;
        for (const QString &tag : std::as_const(tags)) {
            const QString trocada = tag == nome ? novo : tag;
            if (!unicas.contains(trocada))
                unicas.append(trocada);
        }
        tags = unicas;
    });
    if (!contagem)
        return contagem;
    QStringList nomes = registro();
    nomes.removeAll(nome);
    nomes.append(novo);
    if (!gravarRegistro(nomes))
        return etiquetasNaoGravadas(QStringLiteral("etiquetas.json")).error();
    if (!moverDescricao(nome, novo))
        return etiquetasNaoGravadas(QStringLiteral("etiquetas-descricoes.json")).error();
    if (const Result<void> cor = CoresDasEtiquetas::mover(nome, novo); !cor)
        return cor.error();
    Log::write(QStringLiteral("etiqueta renomeada: %1 → %2 · tarefas: %3")
                   .arg(nome, novo, QString::number(contagem.value())));
    return contagem;
}

Result<int> Etiquetas::apagar(const QString &nome)
{
    if (const Result<void> pode = podeMudarEmTudo(); !pode)
        return pode.error();
    const Result<int> contagem
        = mudarNasTarefas(nome, [&](QStringList &tags) { tags.removeAll(nome); });
    if (!contagem)
        return contagem;
    QStringList nomes = registro();
    nomes.removeAll(nome);
    if (!gravarRegistro(nomes))
        return etiquetasNaoGravadas(QStringLiteral("etiquetas.json")).error();
    if (!moverDescricao(nome, std::nullopt))
        return etiquetasNaoGravadas(QStringLiteral("etiquetas-descricoes.json")).error();
    if (const Result<void> cor = CoresDasEtiquetas::mover(nome, std::nullopt); !cor)
        return cor.error();
    Log::write(QStringLiteral("etiqueta apagada: %1 · tarefas de onde saiu: %2")
                   .arg(nome, QString::number(contagem.value())));
    return contagem;
}

Result<void> Etiquetas::descrever(const QString &nome, const QString &texto)
{
    if (const auto falha = falhaDasDescricoes())
        return Result<void>::failure(ArquivoIlegivel::aviso(*falha));
    QMap<QString, QString> textos = descricoes();
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        textos.remove(nome);
    else
        textos.insert(nome, limpo);
    if (!gravarDescricoes(textos))
        return etiquetasNaoGravadas(QStringLiteral("etiquetas-descricoes.json"));
    return {};
}

bool Etiquetas::moverDescricao(const QString &de, const std::optional<QString> &para)
{
    QMap<QString, QString> textos = descricoes();
    if (!textos.contains(de))
        return true;
    const QString texto = textos.take(de);
    if (para && !textos.contains(*para))
        textos.insert(*para, texto);
    return gravarDescricoes(textos);
}

bool Etiquetas::gravarRegistro(const QStringList &nomes)
{
    if (!ArquivoIlegivel::podeGravar(QStringLiteral("etiquetas"), url(), [](const QByteArray &b) {
            return decodificarRegistro(b).has_value();
        }))
        return false;
    QStringList unicos = nomes;
    std::sort(unicos.begin(), unicos.end());
    unicos.erase(std::unique(unicos.begin(), unicos.end()), unicos.end());
    Config::ensureDirectory();
    if (!Utils::IO::saveToFile(
            url(),
            QJsonDocument(QJsonArray::fromStringList(unicos)).toJson(QJsonDocument::Indented)))
        return false;
    if (aoGravar)
        aoGravar();
    return true;
}

bool Etiquetas::gravarDescricoes(const QMap<QString, QString> &textos)
{
    if (!ArquivoIlegivel::podeGravar(
            QStringLiteral("descrições"), urlDasDescricoes(), [](const QByteArray &b) {
                return decodificarDescricoes(b).has_value();
            }))
        return false;
    QJsonObject object;
    for (auto it = textos.begin(); it != textos.end(); ++it)
        object.insert(it.key(), it.value());
    Config::ensureDirectory();
    return bool(Utils::IO::saveToFile(urlDasDescricoes(),
                                      QJsonDocument(object).toJson(QJsonDocument::Indented)));
}

std::optional<QStringList> Etiquetas::decodificarRegistro(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList nomes;
    for (const QJsonValue &value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        nomes.append(value.toString());
    }
    return nomes;
}
