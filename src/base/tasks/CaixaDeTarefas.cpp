#include "base/tasks/CaixaDeTarefas.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QVariant>
#include <QWaitCondition>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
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

// One list's text in the last file written. A row that did not change since that write is
// not encoded again (a long note costs its copies only once), and rows that follow one
// another there as here are copied together.
struct TextosDaLista
{
    // The list as the store kept it after the write: what its text reads as, and the rows the
    // next change starts from. A row a change copied without touching still shares its data
    // with these, which tells it apart cheaply; a list the change left alone is these very
    // rows (held here, so they cannot have changed in place) and is written with its whole
    // text without looking at its rows.
    QList<Tarefa> linhas;
    // The file's text; the list's, from "[" to "]", starts at `inicio`.
    QByteArray arquivo;
    qsizetype inicio = 0;
    qsizetype tamanho = 0;
    // Each row's text, from its indentation to its closing brace, from the list's start.
    QList<std::pair<qsizetype, qsizetype>> filas;
};
// List by list, in the file's order.
using TextosDasFilas = QMap<QString, TextosDaLista>;

QMutex g_trava;
// Under g_trava: a write between replacing the file and keeping its map, and its end.
bool g_publicando = false;
QWaitCondition g_publicado;
std::optional<QString> g_url;
std::optional<Guardado> g_guardado;
TextosDasFilas g_textos;
// The size of the text the last write put in the file.
qsizetype g_tamanho = 0;
// Every id of the rows g_textos holds, and perhaps ids of rows deleted since: a new id is
// looked for here instead of among every row. Holding those rows, g_textos keeps their data
// from changing or being reused, so a list of the map that still shares it has only ids here.
QSet<QString> g_ids;

// The open rows of the lists asked for last (the window's, the API's), with the rows they came
// from; the oldest goes first.
struct AbertasGuardadas
{
    QString chave;
    QList<Tarefa> linhas;
    QList<Tarefa> abertas;
};
constexpr size_t kAbertasGuardadas = 4;
QMutex g_travaDasAbertas;
std::vector<AbertasGuardadas> g_abertas;

// The file's owner: the changes in line, and whether someone is writing now (a batch, or a
// caller of comoDono).
std::mutex g_dono;
std::condition_variable g_vez;
std::deque<std::shared_ptr<CaixaDeTarefas::Vez>> g_fila;
bool g_escrevendo = false;
// This thread is the owner (inside comoDono): its changes are written at once.
thread_local bool t_dono = false;
// This thread is applying a batch: a change that called the store would write under it.
thread_local bool t_noLote = false;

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
    // Whether what decoding the bytes gives is the map written with `remendos` applied;
    // otherwise `lida` holds it (or nothing, when the bytes do not read).
    bool fiel = true;
    // The rows that reading gives back otherwise than written: list, index, row as read.
    struct Remendo
    {
        QString chave;
        qsizetype indice;
        Tarefa lida;
    };
    std::vector<Remendo> remendos;
    std::optional<CaixaDeTarefas::Mapa> lida;
    // The ids of the rows encoded anew: the copied ones were in the previous text.
    QList<QString> idsNovos;
};

// Appends to a text with room reserved for it as a plain copy: QByteArray::append takes its
// general insertion path (aliasing, growth) for every piece, a few pieces for each row.
void juntarAoTexto(QByteArray &texto, const char *dados, qsizetype n)
{
    const qsizetype tamanho = texto.size();
    if (texto.capacity() - tamanho < n || !texto.isDetached()) {
        texto.append(dados, n);
        return;
    }
    texto.resize(tamanho + n);
    std::memcpy(texto.data() + tamanho, dados, size_t(n));
}

template <qsizetype N>
void juntarAoTexto(QByteArray &texto, const char (&literal)[N])
{
    juntarAoTexto(texto, literal, N - 1);
}

using Utils::Strings::mesmoTexto;

// The file's text for the map, exactly as the writer puts the object of its lists, with each
// row's text taken from `anteriores` when the row is the one written there.
Montagem montar(const CaixaDeTarefas::Mapa &mapa,
                const TextosDasFilas &anteriores,
                qsizetype tamanhoAnterior = 0)
{
    Montagem m;
    if (mapa.isEmpty()) {
        m.bytes = "{}";
        return m;
    }
    // About the previous file's size and a few new rows: the text is not moved as it grows.
    m.bytes.reserve(tamanhoAnterior + tamanhoAnterior / 64 + 4096);
    bool fiel = true;
    m.bytes.append("{\n");
    // A QMap's keys come in the order the object writer sorts them in.
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        m.bytes.append("  ");
        escreverTexto(m.bytes, it.key(), fiel);
        m.bytes.append(" : ");
        const QList<Tarefa> &rows = it.value();
        const auto lista = anteriores.constFind(it.key());
        const TextosDaLista *antes = lista != anteriores.constEnd() && !lista->arquivo.isEmpty()
                                             && lista->linhas.size() == lista->filas.size()
                                         ? &*lista
                                         : nullptr;
        const qsizetype inicioDaLista = m.bytes.size();
        if (antes && !rows.isEmpty() && antes->linhas.constData() == rows.constData()
            && antes->linhas.size() == rows.size()) {
            juntarAoTexto(m.bytes, antes->arquivo.constData() + antes->inicio, antes->tamanho);
            m.textos.insert(it.key(),
                            TextosDaLista{{}, {}, inicioDaLista, antes->tamanho, antes->filas});
            m.bytes.append(std::next(it) != mapa.end() ? ",\n" : "\n");
            continue;
        }
        static const QList<Tarefa> kNenhuma;
        const QList<Tarefa> &linhas = antes ? antes->linhas : kNenhuma;
        const char *textoAntes = antes ? antes->arquivo.constData() + antes->inicio : nullptr;
        QList<std::pair<qsizetype, qsizetype>> filas;
        filas.reserve(rows.size());
        if (rows.isEmpty()) {
            m.bytes.append("[]");
        } else {
            m.bytes.append("[\n");
            // The previous rows de..ate, which follow one another here as there, waiting to be
            // copied in one piece.
            qsizetype de = -1;
            qsizetype ate = -1;
            const auto soltar = [&] {
                if (de < 0)
                    return;
                const qsizetype desde = antes->filas.at(de).first;
                const qsizetype aqui = m.bytes.size() - inicioDaLista - desde;
                juntarAoTexto(m.bytes, textoAntes + desde, antes->filas.at(ate).second - desde);
                for (qsizetype k = de; k <= ate; ++k)
                    filas.append(
                        {antes->filas.at(k).first + aqui, antes->filas.at(k).second + aqui});
                de = -1;
            };
            // Where the previous write's rows are matched up to: a row is looked for by its
            // id a few places on from there, which finds the rows after any added, changed or
            // deleted without comparing the whole list; past a few misses in a list (many
            // rows gone at once) its ids are indexed once.
            qsizetype seguinte = 0;
            int faltas = 0;
            std::optional<QHash<QString, qsizetype>> posicoes;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const Tarefa &row = rows.at(i);
                qsizetype achado = -1;
                const qsizetype limite = std::min(seguinte + 32, linhas.size());
                for (qsizetype k = seguinte; k < limite && achado < 0; ++k) {
                    const QString &id = linhas.at(k).id;
                    if (mesmoTexto(id, row.id))
                        achado = k;
                }
                if (achado < 0 && ++faltas > 8) {
                    if (!posicoes) {
                        posicoes.emplace();
                        posicoes->reserve(linhas.size());
                        // From the end, so a repeated id keeps its first place.
                        for (qsizetype k = linhas.size() - 1; k >= 0; --k)
                            posicoes->insert(linhas.at(k).id, k);
                    }
                    const auto posicao = posicoes->constFind(row.id);
                    if (posicao != posicoes->constEnd() && *posicao >= seguinte)
                        achado = *posicao;
                }
                if (achado >= 0) {
                    seguinte = achado + 1;
                    if (linhas.at(achado).mesma(row)) {
                        if (de >= 0 && achado == ate + 1) {
                            ate = achado;
                            continue;
                        }
                        soltar();
                        if (i > 0)
                            juntarAoTexto(m.bytes, ",\n");
                        de = ate = achado;
                        continue;
                    }
                }
                soltar();
                if (i > 0)
                    juntarAoTexto(m.bytes, ",\n");
                QByteArray bytes = "    ";
                bool filaFiel = true;
                const QJsonObject objeto = row.toJson();
                escreverValor(bytes, objeto, 2, filaFiel);
                filas.append({m.bytes.size() - inicioDaLista,
                              m.bytes.size() - inicioDaLista + bytes.size()});
                juntarAoTexto(m.bytes, bytes.constData(), bytes.size());
                m.idsNovos.append(row.id);
                // The object is what parsing its text gives back, unless the text lost
                // something; then the whole file is decoded instead.
                const auto deVolta = filaFiel ? Tarefa::fromJson(objeto) : std::nullopt;
                if (!deVolta)
                    fiel = false;
                else if (!(*deVolta == row))
                    m.remendos.push_back({it.key(), i, *deVolta});
            }
            soltar();
            juntarAoTexto(m.bytes, "\n");
            m.bytes.append("  ]");
        }
        // The rows and the file's text are set once the store keeps what the file reads as
        // (`escrever`).
        m.textos.insert(
            it.key(),
            TextosDaLista{{}, {}, inicioDaLista, m.bytes.size() - inicioDaLista, std::move(filas)});
        m.bytes.append(std::next(it) != mapa.end() ? ",\n" : "\n");
    }
    m.bytes.append('}');
    if (!fiel) {
        m.fiel = false;
        m.remendos.clear();
        m.lida = decodificarTarefas(m.bytes);
    }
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

// The signature of the file at `arquivo`; none when it is not there.
std::optional<QString> assinaturaDoCaminho(const QString &arquivo)
{
    struct stat info;
    if (::stat(QFile::encodeName(arquivo).constData(), &info) != 0)
        return std::nullopt;
    return assinaturaDoArquivoDeTarefas(info);
}

CaixaDeTarefas::Mapa atual()
{
    return CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
}

// Works out again, over `mapa`, the open rows kept for each list asked for last; a list the
// map shares with the kept one answers at once.
void colocarAbertasGuardadas(const CaixaDeTarefas::Mapa &mapa)
{
    std::vector<QString> chaves;
    {
        QMutexLocker lock(&g_travaDasAbertas);
        for (const AbertasGuardadas &g : std::as_const(g_abertas))
            chaves.push_back(g.chave);
    }
    for (const QString &chave : chaves) {
        if (mapa.contains(chave))
            (void)CaixaDeTarefas::abertas(mapa, chave);
    }
}

// What a write replaced in the store's state. Letting it go costs a release of every row
// (and, for the rows a change copied, their destruction), so it is let go once the write's
// callers are answered and the line has moved on.
struct Sobras
{
    std::optional<Guardado> guardado;
    TextosDasFilas textos;
};

// "‹file›: ‹why›" of the last write that failed, while none has succeeded since.
std::optional<QString> g_falhaRecente;

// Replaces the file with the map, and keeps what was written as the store's state, so the
// next read does not decode the file. Only the owner calls it.
bool escrever(CaixaDeTarefas::Mapa mapa, Sobras &sobras)
{
    TextosDasFilas anteriores;
    qsizetype tamanho = 0;
    {
        QMutexLocker lock(&g_trava);
        anteriores = g_textos;
        tamanho = g_tamanho;
    }
    Montagem montagem = montar(mapa, anteriores, tamanho);
    Config::ensureDirectory();
    // From the replacing of the file to its map being kept, a reader that finds the new file
    // waits for the map: it would otherwise decode the whole file again on its own thread
    // (the window's, under a burst of agent writes).
    {
        QMutexLocker lock(&g_trava);
        g_publicando = true;
    }
    auto falhou = qScopeGuard([] {
        QMutexLocker lock(&g_trava);
        g_publicando = false;
        g_publicado.wakeAll();
    });
    struct stat escrito;
    if (const Result<void> gravado
        = Utils::IO::saveToFile(CaixaDeTarefas::url(), montagem.bytes, &escrito);
        !gravado) {
        const QString falha = CaixaDeTarefas::url() + QStringLiteral(": ") + gravado.message();
        QMutexLocker lock(&g_trava);
        g_falhaRecente = falha;
        return false;
    }
    {
        QMutexLocker lock(&g_trava);
        g_falhaRecente.reset();
    }
    // The map written becomes what reading the file gives: the few rows that read back
    // otherwise are put as they read.
    std::optional<CaixaDeTarefas::Mapa> lida;
    if (montagem.fiel) {
        for (Montagem::Remendo &remendo : montagem.remendos) {
            montagem.idsNovos.append(remendo.lida.id);
            mapa[remendo.chave][remendo.indice] = std::move(remendo.lida);
        }
        lida = std::move(mapa);
    } else {
        lida = std::move(montagem.lida);
    }
    // A list's whole text stands for the rows the store keeps, which are what that text
    // reads as; with nothing kept, no list is taken whole. The texts point into this file's
    // text only, so no older one is held.
    for (auto it = montagem.textos.begin(); it != montagem.textos.end(); ++it) {
        if (lida && lida->contains(it.key())) {
            it->arquivo = montagem.bytes;
            it->linhas = lida->value(it.key());
        } else {
            it->arquivo.clear();
        }
    }
    // The open rows of the lists read last are placed here, before the map is kept: the
    // window reads them again right after an agent's write, and would otherwise compare and
    // copy the changed list on its own thread. Worked out from these very rows, they are what
    // that reader would work out; a reader of other rows (a file changed since) does not
    // find them.
    if (lida)
        colocarAbertasGuardadas(*lida);
    // The ids the new texts stand for: those of the previous texts, whose rows are the ones
    // copied, and those of the rows encoded anew. Counted again from the rows when the text
    // read back otherwise, when nothing was kept before, or once deleted rows left more
    // stale ids than there are rows.
    std::optional<QSet<QString>> idsContados;
    if (lida) {
        qsizetype linhas = 0;
        for (const QList<Tarefa> &rows : std::as_const(*lida))
            linhas += rows.size();
        bool recontar = !montagem.fiel || anteriores.isEmpty();
        if (!recontar) {
            QMutexLocker lock(&g_trava);
            recontar = g_ids.size() + montagem.idsNovos.size() > 2 * linhas + 256;
        }
        if (recontar) {
            idsContados.emplace();
            idsContados->reserve(linhas);
            for (const QList<Tarefa> &rows : std::as_const(*lida))
                for (const Tarefa &row : rows)
                    idsContados->insert(row.id);
        }
    } else {
        idsContados.emplace();
    }
    {
        QMutexLocker lock(&g_trava);
        if (idsContados) {
            g_ids = std::move(*idsContados);
        } else {
            for (const QString &id : std::as_const(montagem.idsNovos))
                g_ids.insert(id);
        }
        sobras.textos = std::exchange(g_textos, std::move(montagem.textos));
        g_tamanho = montagem.bytes.size();
        sobras.guardado = std::move(g_guardado);
        if (lida)
            g_guardado = Guardado{assinaturaDoArquivoDeTarefas(escrito), std::move(*lida)};
        else
            g_guardado.reset();
        g_publicando = false;
        g_publicado.wakeAll();
    }
    falhou.dismiss();
    if (CaixaDeTarefas::aoGravar)
        CaixaDeTarefas::aoGravar();
    return true;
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
    g_ids.clear();
    g_tamanho = 0;
}

std::optional<QString> CaixaDeTarefas::assinatura()
{
    return assinaturaDoCaminho(url());
}

std::optional<CaixaDeTarefas::Mapa> CaixaDeTarefas::lido()
{
    const QString arquivo = url();
    {
        // Looked at under the lock a write keeps its map under: a file being replaced is read
        // once its map is kept.
        QMutexLocker lock(&g_trava);
        for (;;) {
            if (g_guardado && assinaturaDoCaminho(arquivo) == g_guardado->assinatura)
                return g_guardado->mapa;
            if (!g_publicando)
                break;
            g_publicado.wait(&g_trava);
        }
    }
    LeituraDoArquivo leitura = lerDoArquivo();
    (void)guardarLida(leitura);
    return std::move(leitura.mapa);
}

bool CaixaDeTarefas::emMemoria()
{
    const std::optional<QString> signature = assinatura();
    if (!signature)
        return true;
    QMutexLocker lock(&g_trava);
    return g_guardado && g_guardado->assinatura == *signature;
}

CaixaDeTarefas::LeituraDoArquivo CaixaDeTarefas::lerDoArquivo()
{
    LeituraDoArquivo leitura;
    const std::optional<QString> antes = assinatura();
    const auto bytes = Utils::IO::readFile(url());
    if (!bytes) {
        if (bytes.code() == ENOENT)
            leitura.mapa = Mapa();
        return leitura;
    }
    // A file replaced between the look and the read would keep the new bytes under the old
    // signature.
    const std::optional<QString> depois = assinatura();
    if (antes && antes == depois)
        leitura.assinatura = antes;
    if (bytes.value().isEmpty())
        leitura.mapa = Mapa();
    else
        leitura.mapa = decodificarTarefas(bytes.value());
    return leitura;
}

bool CaixaDeTarefas::guardarLida(const LeituraDoArquivo &leitura)
{
    if (!leitura.assinatura || !leitura.mapa)
        return false;
    const QString arquivo = url();
    // Looked at under the lock a write keeps its map under: a write since the read gave the
    // file another signature, and one landing now keeps its own map after this one.
    QMutexLocker lock(&g_trava);
    struct stat info;
    if (::stat(QFile::encodeName(arquivo).constData(), &info) != 0
        || assinaturaDoArquivoDeTarefas(info) != *leitura.assinatura)
        return false;
    g_guardado = Guardado{*leitura.assinatura, *leitura.mapa};
    return true;
}

void CaixaDeTarefas::prepararEscritas()
{
    std::optional<QString> assinaturaLida;
    Mapa mapa;
    {
        const std::optional<Mapa> lida = lido();
        QMutexLocker lock(&g_trava);
        if (!lida || lida->isEmpty() || !g_textos.isEmpty() || !g_guardado)
            return;
        assinaturaLida = g_guardado->assinatura;
        mapa = g_guardado->mapa;
    }
    // The texts a write makes of these rows. Kept only when every row reads back as it is:
    // a copied row's text must stand for the row the next change starts from.
    Montagem montagem = montar(mapa, {});
    if (!montagem.fiel || !montagem.remendos.empty())
        return;
    for (auto it = montagem.textos.begin(); it != montagem.textos.end(); ++it) {
        it->arquivo = montagem.bytes;
        it->linhas = mapa.value(it.key());
    }
    QSet<QString> ids(montagem.idsNovos.cbegin(), montagem.idsNovos.cend());
    QMutexLocker lock(&g_trava);
    // A write meanwhile kept texts of its own, for another map.
    if (!g_textos.isEmpty() || !g_guardado || g_guardado->assinatura != assinaturaLida)
        return;
    g_textos = std::move(montagem.textos);
    g_ids = std::move(ids);
    g_tamanho = montagem.bytes.size();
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
    return mudar([mapa](Mapa &atual) {
               atual = mapa;
               return true;
           })
           == Desfecho::gravada;
}

// ---- the file's owner --------------------------------------------------------------------

struct CaixaDeTarefas::Vez
{
    Mudanca mudanca;
    // Set under g_dono once the batch that carried it is over.
    bool pronta = false;
    Desfecho desfecho = Desfecho::semMudanca;
};

namespace {

// Applies a batch in order over the file's current map and writes it once; every change's
// outcome, in the batch's order.
std::vector<CaixaDeTarefas::Desfecho>
aplicarLote(const std::vector<std::shared_ptr<CaixaDeTarefas::Vez>> &lote, Sobras &sobras)
{
    using Desfecho = CaixaDeTarefas::Desfecho;
    std::optional<CaixaDeTarefas::Mapa> mapa = CaixaDeTarefas::lido();
    if (!mapa) {
        const auto falha = CaixaDeTarefas::falhaDoArquivo();
        if (falha)
            ArquivoIlegivel::recusar(QStringLiteral("tarefas"), *falha);
        return std::vector<Desfecho>(lote.size(),
                                     falha ? Desfecho::ilegivel : Desfecho::naoGravada);
    }
    std::vector<bool> mudou;
    mudou.reserve(lote.size());
    bool algum = false;
    t_noLote = true;
    for (const auto &vez : lote) {
        mudou.push_back(vez->mudanca && vez->mudanca(*mapa));
        algum = algum || mudou.back();
    }
    t_noLote = false;
    const bool gravou = algum && escrever(std::move(*mapa), sobras);
    std::vector<Desfecho> desfechos;
    desfechos.reserve(lote.size());
    for (const bool m : mudou)
        desfechos.push_back(!m       ? Desfecho::semMudanca
                            : gravou ? Desfecho::gravada
                                     : Desfecho::naoGravada);
    return desfechos;
}

} // namespace

std::shared_ptr<CaixaDeTarefas::Vez> CaixaDeTarefas::entrar(Mudanca mudanca)
{
    auto vez = std::make_shared<Vez>();
    vez->mudanca = std::move(mudanca);
    const std::lock_guard lock(g_dono);
    g_fila.push_back(vez);
    return vez;
}

namespace {

// Applies the batch and answers each of its changes; called with g_dono held, which it lets
// go while the batch is applied and written. Answers what the write replaced, for the caller
// to let go.
[[nodiscard]] Sobras escreverLote(std::unique_lock<std::mutex> &lock,
                                  std::vector<std::shared_ptr<CaixaDeTarefas::Vez>> lote)
{
    lock.unlock();
    Sobras sobras;
    const std::vector<CaixaDeTarefas::Desfecho> desfechos = aplicarLote(lote, sobras);
    lock.lock();
    for (size_t i = 0; i < lote.size(); ++i) {
        lote[i]->desfecho = desfechos[i];
        lote[i]->pronta = true;
        lote[i]->mudanca = nullptr;
    }
    g_vez.notify_all();
    return sobras;
}

} // namespace

CaixaDeTarefas::Desfecho CaixaDeTarefas::aguardar(const std::shared_ptr<Vez> &vez)
{
    Q_ASSERT(!t_noLote);
    std::unique_lock lock(g_dono);
    if (t_dono) {
        // The owner's own change goes in at once; what others handed in meanwhile waits for
        // the owner to finish.
        if (!vez->pronta) {
            g_fila.erase(std::remove(g_fila.begin(), g_fila.end(), vez), g_fila.end());
            (void)escreverLote(lock, {vez});
        }
        return vez->desfecho;
    }
    // Anyone else waits for the writer of the moment, and leads the next batch when its
    // change is still in line after it.
    g_vez.wait(lock, [&] { return vez->pronta || !g_escrevendo; });
    if (vez->pronta)
        return vez->desfecho;
    g_escrevendo = true;
    std::vector<std::shared_ptr<Vez>> lote(g_fila.begin(), g_fila.end());
    g_fila.clear();
    Sobras sobras = escreverLote(lock, std::move(lote));
    g_escrevendo = false;
    g_vez.notify_all();
    // The next batch may start meanwhile; the outcome was set by this thread.
    lock.unlock();
    sobras = {};
    return vez->desfecho;
}

void CaixaDeTarefas::comoDono(const std::function<void()> &funcao)
{
    Q_ASSERT(!t_noLote);
    if (t_dono) {
        funcao();
        return;
    }
    {
        std::unique_lock lock(g_dono);
        g_vez.wait(lock, [] { return !g_escrevendo; });
        g_escrevendo = true;
        // What was handed in before goes in before.
        if (!g_fila.empty()) {
            std::vector<std::shared_ptr<Vez>> lote(g_fila.begin(), g_fila.end());
            g_fila.clear();
            (void)escreverLote(lock, std::move(lote));
        }
    }
    t_dono = true;
    funcao();
    t_dono = false;
    const std::lock_guard lock(g_dono);
    g_escrevendo = false;
    // What came in line meanwhile is written by the first of its waiters.
    g_vez.notify_all();
}

void CaixaDeTarefas::avisarMudaramDeFora(const QObject *remetente)
{
    emit TaskStoreSignals::instance()->mudaramDeFora(remetente);
}

QString CaixaDeTarefas::idUnico(const Mapa &mapa, int digitos)
{
    // A drawn id is nearly always free. A list that still shares its rows with the last write
    // has only ids the store keeps in a table; the lists changed since are looked through
    // row by row (a table of their ids would cost a copy and a hash of each). A store where
    // the first draws are taken goes on with a table of every id.
    std::vector<QString> tiradas;
    for (int attempt = 0; attempt < 4; ++attempt)
        tiradas.push_back(Tarefa::novoId(digitos));
    std::vector<const QList<Tarefa> *> mudadas;
    {
        QMutexLocker lock(&g_trava);
        for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
            const auto escrita = g_textos.constFind(it.key());
            if (it->isEmpty()
                || (escrita != g_textos.cend() && escrita->linhas.constData() == it->constData()
                    && escrita->linhas.size() == it->size()))
                continue;
            mudadas.push_back(&*it);
        }
        tiradas.erase(std::remove_if(tiradas.begin(),
                                     tiradas.end(),
                                     [](const QString &id) { return g_ids.contains(id); }),
                      tiradas.end());
    }
    const auto usado = [&mudadas](const QString &id) {
        for (const QList<Tarefa> *rows : mudadas) {
            for (const Tarefa &row : *rows) {
                if (row.id == id)
                    return true;
            }
        }
        return false;
    };
    for (const QString &id : tiradas) {
        if (!usado(id))
            return id;
    }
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
    g_ids.clear();
    g_tamanho = 0;
    aoGravar = nullptr;
    QMutexLocker abertas(&g_travaDasAbertas);
    g_abertas.clear();
}

// ---- list operations ---------------------------------------------------------------------
//
// Each operation is a change over the map, handed to the file's owner; the file-level form
// answers only once its change is in the file.

QList<Tarefa> CaixaDeTarefas::abertas(const QString &chave)
{
    return abertas(atual(), chave);
}

namespace {

bool antesNasAbertas(const Tarefa &a, const Tarefa &b)
{
    if (a.ordem != b.ordem)
        return a.ordem < b.ordem;
    return a.criadaEm < b.criadaEm;
}

// The open rows of `linhas` from those of `velhas` (`abertas`), when the two lists differ in
// one row at most (one put in, taken out or changed). Nothing when they differ more, or when
// the new row ties in order with others at a place where only their places in the list would
// settle its own.
std::optional<QList<Tarefa>> abertasComUmaMudanca(const QList<Tarefa> &velhas,
                                                  const QList<Tarefa> &abertas,
                                                  const QList<Tarefa> &linhas)
{
    const std::optional<FilaDiferente> diferente = filaDiferente(velhas, linhas);
    if (!diferente)
        return std::nullopt;
    const qsizetype p = diferente->em;
    QList<Tarefa> rows = abertas;
    if (diferente->saiu && !velhas.at(p).migradaEm) {
        const Tarefa &velha = velhas.at(p);
        const auto de
            = std::lower_bound(rows.cbegin(), rows.cend(), velha, antesNasAbertas) - rows.cbegin();
        qsizetype achada = -1;
        for (qsizetype i = de; i < rows.size() && !antesNasAbertas(velha, rows.at(i)); ++i) {
            // Rows equal in every field leave the same list whichever of them goes.
            if (rows.at(i).mesma(velha)) {
                achada = i;
                break;
            }
        }
        if (achada < 0)
            return std::nullopt;
        rows.removeAt(achada);
    }
    if (diferente->entrou && !linhas.at(p).migradaEm) {
        const Tarefa &nova = linhas.at(p);
        const auto de = std::lower_bound(rows.cbegin(), rows.cend(), nova, antesNasAbertas);
        const auto ate = std::upper_bound(de, rows.cend(), nova, antesNasAbertas);
        // Among rows of the same order the list's order stands: the new row goes before them
        // at the list's head, after them at its end, and anywhere else only when there are none.
        qsizetype em = de - rows.cbegin();
        if (de != ate) {
            if (p == linhas.size() - 1)
                em = ate - rows.cbegin();
            else if (p != 0)
                return std::nullopt;
        }
        rows.insert(em, nova);
    }
    return rows;
}

} // namespace

QList<Tarefa> CaixaDeTarefas::abertas(const Mapa &mapa, const QString &chave)
{
    const auto lista = mapa.constFind(chave);
    if (lista == mapa.constEnd())
        return {};
    const QList<Tarefa> &linhas = *lista;
    // A list no write touched is the very list the store kept (a write copies the others
    // whole): its open rows are the ones worked out last time, which the window's column then
    // finds unchanged without comparing a row. The rows kept here hold that data, so it cannot
    // change in place nor be freed and handed to another list.
    std::optional<AbertasGuardadas> anterior;
    {
        QMutexLocker lock(&g_travaDasAbertas);
        for (const AbertasGuardadas &g : std::as_const(g_abertas)) {
            if (g.chave != chave)
                continue;
            if (Utils::Strings::mesmaPartilha(g.linhas, linhas))
                return g.abertas;
            anterior = g;
        }
    }
    // A write that put in, took out or changed one row places that row alone.
    std::optional<QList<Tarefa>> colocadas;
    if (anterior)
        colocadas = abertasComUmaMudanca(anterior->linhas, anterior->abertas, linhas);
    anterior.reset();
    QList<Tarefa> rows;
    if (colocadas) {
        rows = std::move(*colocadas);
    } else {
        const auto antes = [](const Tarefa *a, const Tarefa *b) { return antesNasAbertas(*a, *b); };
        // Sorted through pointers: a row is a few hundred bytes, and moving rows was most of
        // the sort.
        std::vector<const Tarefa *> ordem;
        ordem.reserve(size_t(linhas.size()));
        for (const Tarefa &row : linhas) {
            if (!row.migradaEm)
                ordem.push_back(&row);
        }
        if (qsizetype(ordem.size()) == linhas.size()
            && std::is_sorted(ordem.begin(), ordem.end(), antes)) {
            // Every row open and already in order: the list itself, shared.
            rows = linhas;
        } else {
            std::stable_sort(ordem.begin(), ordem.end(), antes);
            rows.reserve(qsizetype(ordem.size()));
            for (const Tarefa *row : ordem)
                rows.append(*row);
        }
    }
    QMutexLocker lock(&g_travaDasAbertas);
    g_abertas.erase(std::remove_if(g_abertas.begin(),
                                   g_abertas.end(),
                                   [&](const AbertasGuardadas &g) { return g.chave == chave; }),
                    g_abertas.end());
    if (g_abertas.size() >= kAbertasGuardadas)
        g_abertas.erase(g_abertas.begin());
    g_abertas.push_back({chave, linhas, rows});
    return rows;
}

std::optional<Tarefa> CaixaDeTarefas::acrescentar(Mapa &mapa,
                                                  const QString &titulo,
                                                  const QString &em,
                                                  Tarefa::Tipo tipo,
                                                  const std::optional<QString> &depoisDe,
                                                  const std::function<void(Tarefa &)> &moldar)
{
    qint64 maior = 0;
    {
        const QList<Tarefa> &rows = std::as_const(mapa)[em];
        for (qsizetype i = 0; i < rows.size(); ++i)
            maior = i == 0 ? rows[i].ordem : std::max(maior, rows[i].ordem);
    }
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
    mapa[em].prepend(row);

    if (depoisDe && *depoisDe != row.id) {
        QList<Tarefa> sequence = abertas(mapa, em);
        sequence.removeIf([&](const Tarefa &other) { return other.id == row.id; });
        const qsizetype at = primeiro(sequence, *depoisDe);
        if (at >= 0) {
            sequence.insert(at + 1, row);
            renumerar(mapa, sequence, em);
            const QList<Tarefa> &stored = std::as_const(mapa)[em];
            const qsizetype found = primeiro(stored, row.id);
            return found >= 0 ? stored[found] : row;
        }
    }
    return row;
}

std::optional<Tarefa> CaixaDeTarefas::acrescentar(const QString &titulo,
                                                  const QString &em,
                                                  Tarefa::Tipo tipo,
                                                  const std::optional<QString> &depoisDe,
                                                  const std::function<void(Tarefa &)> &moldar)
{
    std::optional<Tarefa> nova;
    const Desfecho desfecho = mudar([&](Mapa &mapa) {
        nova = acrescentar(mapa, titulo, em, tipo, depoisDe, moldar);
        return true;
    });
    if (desfecho != Desfecho::gravada)
        return std::nullopt;
    return nova;
}

CaixaDeTarefas::Alternancia
CaixaDeTarefas::alternarConclusao(Mapa &mapa, const QString &id, const QString &de)
{
    const auto lista = mapa.find(de);
    if (lista == mapa.end())
        return {};
    const qsizetype at = primeiro(*lista, id);
    if (at < 0)
        return {};
    QList<Tarefa> &rows = *lista;
    const bool reaberta = rows[at].concluida();
    const QDateTime agora = Tarefa::agora();
    if (reaberta)
        rows[at].concluidaEm.reset();
    else
        rows[at].concluidaEm = agora;
    const Tarefa concluida = rows[at];
    if (reaberta)
        return {true, std::nullopt};

    const auto repeticao = concluida.repeticao();
    if (!repeticao)
        return {true, std::nullopt};
    const auto proxima = repeticao->proxima(concluida.vence, agora);
    if (!proxima)
        return {true, std::nullopt};

    // The completion and the next occurrence go into the file together: one never stands
    // there without the other.
    Tarefa next = concluida;
    next.id = idUnico(mapa);
    next.criadaEm = agora;
    next.concluidaEm.reset();
    next.vence = proxima;
    next.ordem = concluida.ordem + 1;
    mapa[de].prepend(next);
    renumerar(mapa, abertas(mapa, de), de);
    const QList<Tarefa> &stored = std::as_const(mapa)[de];
    const qsizetype found = primeiro(stored, next.id);
    return {true, found >= 0 ? stored[found] : next};
}

CaixaDeTarefas::Alternancia CaixaDeTarefas::alternarConclusao(const QString &id, const QString &de)
{
    Alternancia alternancia;
    const Desfecho desfecho = mudar([&](Mapa &mapa) {
        alternancia = alternarConclusao(mapa, id, de);
        return alternancia.gravada;
    });
    if (desfecho != Desfecho::gravada)
        return {};
    return alternancia;
}

std::optional<ArquivoIlegivel::Falha> CaixaDeTarefas::falhaDoArquivo()
{
    return ArquivoIlegivel::ler(
               url(), [](const QByteArray &bytes) { return decodificarTarefas(bytes).has_value(); })
        .falha;
}

std::optional<QString> CaixaDeTarefas::falhaRecente()
{
    QMutexLocker lock(&g_trava);
    return g_falhaRecente;
}

QString CaixaDeTarefas::avisoDeFalha()
{
    if (const auto falha = falhaDoArquivo())
        return ArquivoIlegivel::aviso(*falha);
    return ::tr(QStringLiteral("não consegui gravar %@."), QStringLiteral("tarefas.json"));
}

bool CaixaDeTarefas::guardar(Mapa &mapa, const Tarefa &tarefa, const QString &em)
{
    const auto lista = mapa.find(em);
    const qsizetype at = lista != mapa.end() ? primeiro(*lista, tarefa.id) : -1;
    if (at < 0) {
        Log::write(QStringLiteral("tarefas: %1 não está em %2 — nada guardado").arg(tarefa.id, em));
        return false;
    }
    (*lista)[at] = tarefa;
    return true;
}

bool CaixaDeTarefas::guardar(const Tarefa &tarefa, const QString &em)
{
    return mudar([&](Mapa &mapa) { return guardar(mapa, tarefa, em); }) == Desfecho::gravada;
}

bool CaixaDeTarefas::apagar(Mapa &mapa, const QString &id, const QString &de)
{
    const auto lista = mapa.find(de);
    // A list that is not there is not made, empty, by deleting from it: nothing to write.
    return lista != mapa.end()
           && lista->removeIf([&](const Tarefa &row) { return row.id == id; }) > 0;
}

bool CaixaDeTarefas::apagar(const QString &id, const QString &de)
{
    const Desfecho desfecho = mudar([&](Mapa &mapa) { return apagar(mapa, id, de); });
    return desfecho == Desfecho::gravada || desfecho == Desfecho::semMudanca;
}

bool CaixaDeTarefas::renumerar(Mapa &mapa, const QList<Tarefa> &sequencia, const QString &em)
{
    const auto lista = mapa.find(em);
    if (lista == mapa.end())
        return false;
    QList<Tarefa> &rows = *lista;
    for (qsizetype i = 0; i < sequencia.size(); ++i) {
        const qsizetype at = primeiro(rows, sequencia[i].id);
        if (at >= 0)
            rows[at].ordem = (i + 1) * 10;
    }
    return true;
}

void CaixaDeTarefas::renumerar(const QList<Tarefa> &sequencia, const QString &em)
{
    mudar([&](Mapa &mapa) { return renumerar(mapa, sequencia, em); });
}

void CaixaDeTarefas::mover(const QString &id, const QString &antesDe, const QString &de)
{
    if (id == antesDe)
        return;
    mudar([&](Mapa &mapa) {
        QList<Tarefa> sequence = abertas(mapa, de);
        const qsizetype from = primeiro(sequence, id);
        if (from < 0)
            return false;
        const Tarefa moved = sequence.takeAt(from);
        const qsizetype to = primeiro(sequence, antesDe);
        if (to < 0)
            return false;
        sequence.insert(to, moved);
        return renumerar(mapa, sequence, de);
    });
}

void CaixaDeTarefas::mover(const QString &id, const QString &de, qint64 passo)
{
    mudar([&](Mapa &mapa) {
        QList<Tarefa> sequence = abertas(mapa, de);
        const qsizetype from = primeiro(sequence, id);
        if (from < 0)
            return false;
        if (passo < -qint64(sequence.size()) || passo > qint64(sequence.size()))
            return false;
        const qint64 to = from + passo;
        if (to < 0 || to >= sequence.size())
            return false;
        sequence.swapItemsAt(from, to);
        return renumerar(mapa, sequence, de);
    });
}

void CaixaDeTarefas::ordenar(const QStringList &ids, const QString &em)
{
    mudar([&](Mapa &mapa) {
        const QList<Tarefa> sequence = abertas(mapa, em);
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
        return renumerar(mapa, ordered, em);
    });
}

bool CaixaDeTarefas::moverParaProjeto(Mapa &mapa,
                                      const QString &id,
                                      const QString &de,
                                      const QString &para)
{
    if (de == para)
        return false;
    const auto origem = mapa.constFind(de);
    if (origem == mapa.constEnd())
        return false;
    QList<Tarefa> source = *origem;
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
    return true;
}

bool CaixaDeTarefas::moverParaProjeto(const QString &id, const QString &de, const QString &para)
{
    return mudar([&](Mapa &mapa) { return moverParaProjeto(mapa, id, de, para); })
           == Desfecho::gravada;
}

void CaixaDeTarefas::ligarAThread(const QString &id,
                                  const QString &de,
                                  const std::optional<QString> &thread)
{
    if (!thread)
        return;
    mudar([&](Mapa &mapa) {
        const auto lista = mapa.find(de);
        if (lista == mapa.end())
            return false;
        const qsizetype at = primeiro(*lista, id);
        if (at < 0)
            return false;
        (*lista)[at].thread = thread;
        return true;
    });
}

int CaixaDeTarefas::renomearChave(const QString &de, const QString &para)
{
    if (de == para || para.isEmpty())
        return 0;
    int movidas = 0;
    mudar([&](Mapa &mapa) {
        movidas = 0;
        if (mapa.value(de).isEmpty())
            return false;
        const QList<Tarefa> moved = mapa.take(de);
        mapa[para].append(moved);
        movidas = int(moved.size());
        return true;
    });
    return movidas;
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
    int total = 0;
    mudar([&](Mapa &mapa) {
        total = 0;
        for (const QString &key : projetos) {
            const auto found = mapa.constFind(key);
            if (found == mapa.constEnd())
                continue;
            total += int(found->size());
            mapa.erase(found);
        }
        return total > 0;
    });
    return total;
}
