#include "base/tasks/CaixaDeTarefas.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include <sys/stat.h>

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRandomGenerator>
#include <QVariant>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/tasks/TaskStoreSignals.h"

namespace {

using ListasDeTarefas::kDiario;
using ListasDeTarefas::kSemProjeto;

// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
constexpr qint64 kReferenceEpoch = 978307200;

struct Guardado
{
    QString assinatura;
    CaixaDeTarefas::Mapa mapa;
};

// A row's text in the file and what reading that text gives: a row that did not change since
// the last write is not encoded again (a long note costs its copies only once).
struct TextoDaFila
{
    Tarefa escrita;
    Tarefa lida;
    QByteArray texto;
};
// Shared, so carrying an unchanged row's text into the next write costs a pointer, not two
// copies of the row.
using TextosDasFilas = QHash<QString, std::shared_ptr<const TextoDaFila>>;

QMutex g_trava;
std::optional<QString> g_url;
std::optional<Guardado> g_guardado;
TextosDasFilas g_textos;

// ---- JSON text: two-space indentation, sorted keys, "/" escaped --------------------------

// `fiel` turns false when the text cannot come back as it was: a lone surrogate has no UTF-8.
void escreverTexto(QByteArray &out, const QString &text, bool &fiel)
{
    // Runs that need no escape go out in one conversion: a long note costs one pass, and a
    // surrogate pair is never split between two conversions.
    out.append('"');
    const QStringView all(text);
    qsizetype inicio = 0;
    auto soltar = [&](qsizetype ate) {
        if (ate > inicio)
            out.append(all.sliced(inicio, ate - inicio).toUtf8());
    };
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char16_t c = all[i].unicode();
        const char *escape = nullptr;
        switch (c) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'/':
            escape = "\\/";
            break;
        case u'\b':
            escape = "\\b";
            break;
        case u'\f':
            escape = "\\f";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        default:
            if (QChar::isHighSurrogate(c) && i + 1 < all.size()
                && QChar::isLowSurrogate(all[i + 1].unicode())) {
                ++i;
                continue;
            }
            if (QChar::isSurrogate(c)) {
                fiel = false;
                continue;
            }
            if (c >= 0x20)
                continue;
        }
        soltar(i);
        inicio = i + 1;
        if (escape) {
            out.append(escape);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            const char u[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(u, sizeof u);
        }
    }
    soltar(all.size());
    out.append('"');
}

void escreverValor(QByteArray &out, const QJsonValue &value, int depth, bool &fiel)
{
    const QByteArray indent((depth + 1) * 2, ' ');
    const QByteArray closing(depth * 2, ' ');
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        if (object.isEmpty()) {
            out.append("{}");
            return;
        }
        QStringList keys = object.keys();
        std::sort(keys.begin(), keys.end());
        out.append("{\n");
        for (qsizetype i = 0; i < keys.size(); ++i) {
            out.append(indent);
            escreverTexto(out, keys[i], fiel);
            out.append(" : ");
            escreverValor(out, object.value(keys[i]), depth + 1, fiel);
            out.append(i + 1 < keys.size() ? ",\n" : "\n");
        }
        out.append(closing).append('}');
        return;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        if (array.isEmpty()) {
            out.append("[]");
            return;
        }
        out.append("[\n");
        for (qsizetype i = 0; i < array.size(); ++i) {
            out.append(indent);
            escreverValor(out, array.at(i), depth + 1, fiel);
            out.append(i + 1 < array.size() ? ",\n" : "\n");
        }
        out.append(closing).append(']');
        return;
    }
    case QJsonValue::String:
        escreverTexto(out, value.toString(), fiel);
        return;
    case QJsonValue::Bool:
        out.append(value.toBool() ? "true" : "false");
        return;
    case QJsonValue::Double: {
        if (value.toVariant().typeId() == QMetaType::LongLong)
            out.append(QByteArray::number(value.toInteger()));
        else
            out.append(QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
        return;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out.append("null");
        return;
    }
}

std::optional<CaixaDeTarefas::Mapa> decodificarTarefas(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    CaixaDeTarefas::Mapa mapa;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isArray())
            return std::nullopt;
        QList<Tarefa> rows;
        for (const QJsonValue &item : it.value().toArray()) {
            auto row = Tarefa::fromJson(item);
            if (!row)
                return std::nullopt;
            rows.append(std::move(*row));
        }
        mapa.insert(it.key(), rows);
    }
    return mapa;
}

struct Montagem
{
    QByteArray bytes;
    TextosDasFilas textos;
    // What decoding the bytes gives.
    std::optional<CaixaDeTarefas::Mapa> lida;
};

// The file's text for the map, exactly as the writer puts the object of its lists, with each
// row's text taken from `anteriores` when the row is the one written there.
Montagem montar(const CaixaDeTarefas::Mapa &mapa, const TextosDasFilas &anteriores)
{
    Montagem m;
    m.textos.reserve(anteriores.size() + 1);
    if (mapa.isEmpty()) {
        m.bytes = "{}";
        m.lida = CaixaDeTarefas::Mapa();
        return m;
    }
    bool fiel = true;
    CaixaDeTarefas::Mapa lida;
    m.bytes.append("{\n");
    // A QMap's keys come in the order the object writer sorts them in.
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        m.bytes.append("  ");
        escreverTexto(m.bytes, it.key(), fiel);
        m.bytes.append(" : ");
        QList<Tarefa> lidas;
        if (it.value().isEmpty()) {
            m.bytes.append("[]");
        } else {
            m.bytes.append("[\n");
            for (qsizetype i = 0; i < it.value().size(); ++i) {
                const Tarefa &row = it.value().at(i);
                m.bytes.append("    ");
                const auto antes = anteriores.constFind(row.id);
                if (antes != anteriores.constEnd() && (*antes)->escrita == row) {
                    m.bytes.append((*antes)->texto);
                    lidas.append((*antes)->lida);
                    m.textos.insert(row.id, *antes);
                } else {
                    QByteArray texto;
                    bool filaFiel = true;
                    const QJsonObject objeto = row.toJson();
                    escreverValor(texto, objeto, 2, filaFiel);
                    m.bytes.append(texto);
                    // The object is what parsing its text gives back, unless the text lost
                    // something; then the whole file is decoded instead.
                    const auto deVolta = filaFiel ? Tarefa::fromJson(objeto) : std::nullopt;
                    if (deVolta) {
                        lidas.append(*deVolta);
                        m.textos.insert(
                            row.id,
                            std::make_shared<const TextoDaFila>(TextoDaFila{row, *deVolta, texto}));
                    } else {
                        fiel = false;
                    }
                }
                m.bytes.append(i + 1 < it.value().size() ? ",\n" : "\n");
            }
            m.bytes.append("  ]");
        }
        lida.insert(it.key(), lidas);
        m.bytes.append(std::next(it) != mapa.end() ? ",\n" : "\n");
    }
    m.bytes.append('}');
    m.lida = fiel ? std::optional(std::move(lida)) : decodificarTarefas(m.bytes);
    return m;
}

// The shortest decimal text that reads back to the same double, with a digit after the point.
QString decimalCurto(double value)
{
    char buffer[64];
    const auto [end, ec]
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text
        = ec == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QStringLiteral("0");
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

// "size-mtime-inode", mtime in seconds since 2001-01-01 UTC.
QString assinaturaDoArquivoDeTarefas(const struct stat &info)
{
    const double seconds = double(qint64(info.st_mtim.tv_sec) - kReferenceEpoch)
                           + double(info.st_mtim.tv_nsec) / 1e9;
    return QStringLiteral("%1-%2-%3")
        .arg(QString::number(qint64(info.st_size)),
             decimalCurto(seconds),
             QString::number(quint64(info.st_ino)));
}

CaixaDeTarefas::Mapa atual()
{
    return CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
}

qsizetype primeiro(const QList<Tarefa> &rows, const QString &id)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].id == id)
            return i;
    }
    return -1;
}

} // namespace

QString CaixaDeTarefas::nomeGuardado(const QString &projeto)
{
    return projeto == traduzido(kSemProjeto) ? kSemProjeto : projeto;
}

QString CaixaDeTarefas::nomeNaTela(const QString &chave)
{
    // The two names the system gives itself are interface texts; a project's name is the user's.
    return chave == kSemProjeto || chave == kDiario ? traduzido(chave) : chave;
}

QString CaixaDeTarefas::url()
{
    QMutexLocker lock(&g_trava);
    if (!g_url)
        g_url = Config::directory() + QStringLiteral("/tarefas.json");
    return *g_url;
}

void CaixaDeTarefas::definirUrl(const QString &arquivo)
{
    QMutexLocker lock(&g_trava);
    g_url = arquivo;
    g_guardado.reset();
    g_textos.clear();
}

std::optional<QString> CaixaDeTarefas::assinatura()
{
    struct stat info;
    if (::stat(QFile::encodeName(url()).constData(), &info) != 0)
        return std::nullopt;
    return assinaturaDoArquivoDeTarefas(info);
}

std::optional<CaixaDeTarefas::Mapa> CaixaDeTarefas::lido()
{
    const std::optional<QString> signature = assinatura();
    {
        QMutexLocker lock(&g_trava);
        if (signature && g_guardado && g_guardado->assinatura == *signature)
            return g_guardado->mapa;
    }
    const auto bytes = Utils::IO::readFile(url());
    if (!bytes) {
        if (bytes.code() == ENOENT)
            return Mapa();
        return std::nullopt;
    }
    if (bytes.value().isEmpty())
        return Mapa();
    auto mapa = decodificarTarefas(bytes.value());
    if (!mapa)
        return std::nullopt;
    if (signature) {
        QMutexLocker lock(&g_trava);
        g_guardado = Guardado{*signature, *mapa};
    }
    return mapa;
}

std::optional<CaixaDeTarefas::Mapa> CaixaDeTarefas::decodificar(const QByteArray &bytes)
{
    return decodificarTarefas(bytes);
}

QByteArray CaixaDeTarefas::codificado(const Mapa &mapa)
{
    return montar(mapa, {}).bytes;
}

QByteArray CaixaDeTarefas::codificado(const QJsonValue &valor)
{
    QByteArray out;
    bool fiel = true;
    escreverValor(out, valor, 0, fiel);
    return out;
}

bool CaixaDeTarefas::gravar(const Mapa &mapa)
{
    if (!lido()) {
        if (const auto falha = falhaDoArquivo())
            ArquivoIlegivel::recusar(QStringLiteral("tarefas"), *falha);
        return false;
    }
    TextosDasFilas anteriores;
    {
        QMutexLocker lock(&g_trava);
        anteriores = g_textos;
    }
    Montagem montagem = montar(mapa, anteriores);
    Config::ensureDirectory();
    struct stat escrito;
    if (!Utils::IO::saveToFile(url(), montagem.bytes, &escrito))
        return false;
    // What was just written is the store's state, so the next read does not decode the file.
    {
        QMutexLocker lock(&g_trava);
        g_textos = std::move(montagem.textos);
        if (montagem.lida)
            g_guardado = Guardado{assinaturaDoArquivoDeTarefas(escrito), std::move(*montagem.lida)};
        else
            g_guardado.reset();
    }
    if (aoGravar)
        aoGravar();
    return true;
}

void CaixaDeTarefas::avisarMudaramDeFora(const QObject *remetente)
{
    emit TaskStoreSignals::instance()->mudaramDeFora(remetente);
}

QString CaixaDeTarefas::idUnico(const Mapa &mapa, int digitos)
{
    QSet<QString> taken;
    for (const QList<Tarefa> &rows : mapa) {
        for (const Tarefa &row : rows)
            taken.insert(row.id);
    }
    return idUnico(taken, digitos);
}

QString CaixaDeTarefas::idUnico(const QSet<QString> &taken, int digitos)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString id = Tarefa::novoId(digitos);
        if (!taken.contains(id))
            return id;
    }
    // A crowded store: walk every id of that length from a random start, so a free one is
    // always found; with none free, longer ids (which readers accept) end the search.
    if (digitos >= 1 && digitos <= 4) {
        const quint32 space = 1u << (4 * digitos);
        const quint32 start = QRandomGenerator::global()->bounded(space);
        for (quint32 k = 0; k < space; ++k) {
            const QString id
                = QStringLiteral("tar-%1").arg((start + k) % space, digitos, 16, QLatin1Char('0'));
            if (!taken.contains(id))
                return id;
        }
    }
    for (;;) {
        const QString id = Tarefa::novoId(8);
        if (!taken.contains(id))
            return id;
    }
}

void CaixaDeTarefas::redefinirParaTeste()
{
    QMutexLocker lock(&g_trava);
    g_url.reset();
    g_guardado.reset();
    g_textos.clear();
    aoGravar = nullptr;
}

// ---- list operations ---------------------------------------------------------------------

QList<Tarefa> CaixaDeTarefas::abertas(const QString &chave)
{
    QList<Tarefa> rows;
    for (const Tarefa &row : atual().value(chave)) {
        if (!row.migradaEm)
            rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Tarefa &a, const Tarefa &b) {
        if (a.ordem != b.ordem)
            return a.ordem < b.ordem;
        return a.criadaEm < b.criadaEm;
    });
    return rows;
}

std::optional<Tarefa> CaixaDeTarefas::acrescentar(const QString &titulo,
                                                  const QString &em,
                                                  Tarefa::Tipo tipo,
                                                  const std::optional<QString> &depoisDe,
                                                  const std::function<void(Tarefa &)> &moldar)
{
    Mapa mapa = atual();
    QList<Tarefa> rows = mapa.value(em);
    qint64 maior = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        maior = i == 0 ? rows[i].ordem : std::max(maior, rows[i].ordem);
    const qint64 ordem = maior + 10;

    Tarefa row;
    if (tipo == Tarefa::Tipo::cabecalho) {
        row.titulo = titulo;
        row.tipo = Tarefa::Tipo::cabecalho;
        row.ordem = ordem;
        row.criadaEm = Tarefa::agora();
    } else {
        row = Tarefa::nova(titulo, ordem, Tarefa::Tipo::tarefa);
    }
    row.id = idUnico(mapa);
    if (moldar)
        moldar(row);
    rows.prepend(row);
    mapa.insert(em, rows);
    if (!gravar(mapa))
        return std::nullopt;

    if (depoisDe && *depoisDe != row.id) {
        QList<Tarefa> sequence = abertas(em);
        sequence.removeIf([&](const Tarefa &other) { return other.id == row.id; });
        const qsizetype at = primeiro(sequence, *depoisDe);
        if (at >= 0) {
            sequence.insert(at + 1, row);
            renumerar(sequence, em);
            const QList<Tarefa> stored = atual().value(em);
            const qsizetype found = primeiro(stored, row.id);
            return found >= 0 ? stored[found] : row;
        }
    }
    return row;
}

CaixaDeTarefas::Alternancia CaixaDeTarefas::alternarConclusao(const QString &id, const QString &de)
{
    Mapa mapa = atual();
    if (!mapa.contains(de))
        return {};
    QList<Tarefa> &rows = mapa[de];
    const qsizetype at = primeiro(rows, id);
    if (at < 0)
        return {};
    const bool reaberta = rows[at].concluida();
    const QDateTime agora = Tarefa::agora();
    if (reaberta)
        rows[at].concluidaEm.reset();
    else
        rows[at].concluidaEm = agora;
    const Tarefa concluida = rows[at];
    // Unwritten, the row is still open in the file: a next occurrence beside it would double it.
    if (!gravar(mapa))
        return {};
    if (reaberta)
        return {true, std::nullopt};

    const auto repeticao = concluida.repeticao();
    if (!repeticao)
        return {true, std::nullopt};
    const auto proxima = repeticao->proxima(concluida.vence, agora);
    if (!proxima)
        return {true, std::nullopt};

    Mapa again = atual();
    Tarefa next = concluida;
    next.id = idUnico(again);
    next.criadaEm = agora;
    next.concluidaEm.reset();
    next.vence = proxima;
    next.ordem = concluida.ordem + 1;
    again[de].prepend(next);
    if (!gravar(again)) {
        Log::write(QStringLiteral("tarefas: %1 concluída, mas não gravei a próxima").arg(id));
        return {true, std::nullopt};
    }
    renumerar(abertas(de), de);
    return {true, next};
}

std::optional<ArquivoIlegivel::Falha> CaixaDeTarefas::falhaDoArquivo()
{
    return ArquivoIlegivel::ler(
               url(), [](const QByteArray &bytes) { return decodificarTarefas(bytes).has_value(); })
        .falha;
}

QString CaixaDeTarefas::avisoDeFalha()
{
    if (const auto falha = falhaDoArquivo())
        return ArquivoIlegivel::aviso(*falha);
    return ::tr(QStringLiteral("não consegui gravar %@."), QStringLiteral("tarefas.json"));
}

bool CaixaDeTarefas::guardar(const Tarefa &tarefa, const QString &em)
{
    Mapa mapa = atual();
    const qsizetype at = mapa.contains(em) ? primeiro(mapa[em], tarefa.id) : -1;
    if (at < 0) {
        Log::write(QStringLiteral("tarefas: %1 não está em %2 — nada guardado").arg(tarefa.id, em));
        return false;
    }
    mapa[em][at] = tarefa;
    return gravar(mapa);
}

bool CaixaDeTarefas::apagar(const QString &id, const QString &de)
{
    Mapa mapa = atual();
    const auto lista = mapa.find(de);
    // A list that is not there is not made, empty, by deleting from it: nothing to write.
    if (lista == mapa.end()
        || lista->removeIf([&](const Tarefa &row) { return row.id == id; }) == 0)
        return lido().has_value();
    return gravar(mapa);
}

void CaixaDeTarefas::renumerar(const QList<Tarefa> &sequencia, const QString &em)
{
    Mapa mapa = atual();
    if (!mapa.contains(em))
        return;
    QList<Tarefa> &rows = mapa[em];
    for (qsizetype i = 0; i < sequencia.size(); ++i) {
        const qsizetype at = primeiro(rows, sequencia[i].id);
        if (at >= 0)
            rows[at].ordem = (i + 1) * 10;
    }
    gravar(mapa);
}

void CaixaDeTarefas::mover(const QString &id, const QString &antesDe, const QString &de)
{
    if (id == antesDe)
        return;
    QList<Tarefa> sequence = abertas(de);
    const qsizetype from = primeiro(sequence, id);
    if (from < 0)
        return;
    const Tarefa moved = sequence.takeAt(from);
    const qsizetype to = primeiro(sequence, antesDe);
    if (to < 0)
        return;
    sequence.insert(to, moved);
    renumerar(sequence, de);
}

void CaixaDeTarefas::mover(const QString &id, const QString &de, qint64 passo)
{
    QList<Tarefa> sequence = abertas(de);
    const qsizetype from = primeiro(sequence, id);
    if (from < 0)
        return;
    if (passo < -qint64(sequence.size()) || passo > qint64(sequence.size()))
        return;
    const qint64 to = from + passo;
    if (to < 0 || to >= sequence.size())
        return;
    sequence.swapItemsAt(from, to);
    renumerar(sequence, de);
}

void CaixaDeTarefas::ordenar(const QStringList &ids, const QString &em)
{
    const QList<Tarefa> sequence = abertas(em);
    const QSet<QString> named(ids.begin(), ids.end());
    QHash<QString, Tarefa> byId;
    QHash<QString, QList<Tarefa>> behind;
    QList<Tarefa> leading;
    std::optional<QString> anchor;
    for (const Tarefa &row : sequence) {
        if (!byId.contains(row.id))
            byId.insert(row.id, row);
        if (named.contains(row.id))
            anchor = row.id;
        else if (anchor)
            behind[*anchor].append(row);
        else
            leading.append(row);
    }
    QList<Tarefa> ordered = leading;
    for (const QString &id : ids) {
        const auto found = byId.constFind(id);
        if (found == byId.constEnd())
            continue;
        ordered.append(*found);
        ordered.append(behind.value(id));
    }
    renumerar(ordered, em);
}

bool CaixaDeTarefas::moverParaProjeto(const QString &id, const QString &de, const QString &para)
{
    if (de == para)
        return false;
    Mapa mapa = atual();
    if (!mapa.contains(de))
        return false;
    QList<Tarefa> source = mapa.value(de);
    const qsizetype at = primeiro(source, id);
    if (at < 0)
        return false;
    Tarefa row = source.takeAt(at);
    QList<Tarefa> destination = mapa.value(para);
    qint64 maior = 0;
    for (qsizetype i = 0; i < destination.size(); ++i)
        maior = i == 0 ? destination[i].ordem : std::max(maior, destination[i].ordem);
    row.ordem = maior + 10;
    row.nivel.reset();
    destination.prepend(row);
    mapa.insert(de, source);
    mapa.insert(para, destination);
    return gravar(mapa);
}

void CaixaDeTarefas::ligarAThread(const QString &id,
                                  const QString &de,
                                  const std::optional<QString> &thread)
{
    if (!thread)
        return;
    Mapa mapa = atual();
    if (!mapa.contains(de))
        return;
    const qsizetype at = primeiro(mapa[de], id);
    if (at < 0)
        return;
    mapa[de][at].thread = thread;
    gravar(mapa);
}

int CaixaDeTarefas::renomearChave(const QString &de, const QString &para)
{
    if (de == para || para.isEmpty())
        return 0;
    Mapa mapa = atual();
    if (mapa.value(de).isEmpty())
        return 0;
    const QList<Tarefa> moved = mapa.take(de);
    mapa[para].append(moved);
    gravar(mapa);
    return int(moved.size());
}

std::optional<QString> CaixaDeTarefas::dono(const QString &id)
{
    const Mapa mapa = atual();
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        for (const Tarefa &row : it.value()) {
            if (row.id == id && !row.migradaEm)
                return it.key();
        }
    }
    return std::nullopt;
}

int CaixaDeTarefas::apagar(const QSet<QString> &projetos)
{
    Mapa mapa = atual();
    int total = 0;
    for (const QString &key : projetos) {
        const auto found = mapa.constFind(key);
        if (found == mapa.constEnd())
            continue;
        total += int(found->size());
        mapa.erase(found);
    }
    if (total > 0)
        gravar(mapa);
    return total;
}
