#include "base/history/DemandsStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include <simdjson.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/EmPedacos.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "base/core/TabelaDeTextos.h"
#include "base/history/ChavesDasLinhas.h"
#include "base/history/History.h"
#include "base/history/ProjetoPadrao.h"
#include "base/history/Texto.h"
#include "base/history/TextoUtf8.h"

using Linha = DemandsStore::Linha;

namespace {

// One counter for every file's reader: a version never names two different line lists.
quint64 novaVersao()
{
    static std::atomic<quint64> contador = 0;
    return ++contador;
}

// How many bytes of the file's start and of the end of what was read tell a file that only
// grew from one rewritten, cut or put in its place: a few lines, with their times.
constexpr qsizetype kMarca = 4096;

bool mesmoInstante(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Up to `n` bytes at `desde`, fewer at the file's end; nothing when the read fails.
std::optional<QByteArray> bytesEm(int fd, qint64 desde, qsizetype n)
{
    QByteArray out(n, Qt::Uninitialized);
    qsizetype cheio = 0;
    while (cheio < n) {
        const ssize_t lidos = ::pread(fd, out.data() + cheio, size_t(n - cheio), desde + cheio);
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0)
            return std::nullopt;
        if (lidos == 0)
            break;
        cheio += qsizetype(lidos);
    }
    out.truncate(cheio);
    return out;
}

// What the reader keeps of one history file between calls.
struct EstadoDoLeitor
{
    QMutex cadeado;
    quint64 bytesLidos = 0;
    QByteArray sobra;
    QList<std::shared_ptr<std::vector<Linha>>> blocos;
    qsizetype total = 0;
    // The complete lines read, and the numbers (from 1) of those that do not read as a record.
    qint64 linhas = 0;
    QList<qint64> ilegiveis;
    quint64 versao = 0;
    quint64 geracao = 0;
    // Which file the bytes read came from and the bytes that mark them: its first ones and
    // the last ones read.
    dev_t dispositivo = 0;
    ino_t inode = 0;
    QByteArray inicio;
    QByteArray fim;
    // The file's status when it was last found to hold just the bytes read, while that status
    // is settled; nothing otherwise.
    std::optional<struct stat> conferido;

    // Forgets every line: the next read starts at the file's first byte.
    void recomecar()
    {
        versao = novaVersao();
        geracao = novaVersao();
        blocos.clear();
        total = 0;
        linhas = 0;
        ilegiveis.clear();
        bytesLidos = 0;
        sobra.clear();
        inicio.clear();
        fim.clear();
        conferido.reset();
    }
    // Keeps the marks of bytes just read at offset `bytesLidos`.
    void lembrar(const char *bytes, qsizetype n)
    {
        if (qsizetype(bytesLidos) < kMarca)
            inicio.append(bytes, std::min<qsizetype>(n, kMarca - qsizetype(bytesLidos)));
        if (n >= kMarca) {
            fim = QByteArray(bytes + n - kMarca, kMarca);
        } else {
            fim.append(bytes, n);
            if (fim.size() > kMarca)
                fim.remove(0, fim.size() - kMarca);
        }
    }
    // Whether the status shows the file as it was when its bytes were last checked.
    bool intocado(const struct stat &st) const
    {
        return conferido && st.st_dev == conferido->st_dev && st.st_ino == conferido->st_ino
               && st.st_size == conferido->st_size && mesmoInstante(st.st_mtim, conferido->st_mtim)
               && mesmoInstante(st.st_ctim, conferido->st_ctim);
    }
    // Whether the open file is the one read, with the bytes read where they were: it may
    // have grown since, but nothing read changed. Nothing when its bytes could not be read.
    std::optional<bool> soCresceu(int fd, const struct stat &st) const
    {
        if (st.st_dev != dispositivo || st.st_ino != inode || quint64(st.st_size) < bytesLidos)
            return false;
        const std::optional<QByteArray> comeco = bytesEm(fd, 0, inicio.size());
        const std::optional<QByteArray> final
            = bytesEm(fd, qint64(bytesLidos) - fim.size(), fim.size());
        if (!comeco || !final)
            return std::nullopt;
        return *comeco == inicio && *final == fim;
    }

    // What a read from the start replaces, put back when that read fails.
    struct Anterior
    {
        quint64 bytesLidos;
        QByteArray sobra;
        QList<std::shared_ptr<std::vector<Linha>>> blocos;
        qsizetype total;
        qint64 linhas;
        QList<qint64> ilegiveis;
        quint64 versao;
        quint64 geracao;
        dev_t dispositivo;
        ino_t inode;
        QByteArray inicio;
        QByteArray fim;
    };
    Anterior anterior() const
    {
        return {bytesLidos,
                sobra,
                blocos,
                total,
                linhas,
                ilegiveis,
                versao,
                geracao,
                dispositivo,
                inode,
                inicio,
                fim};
    }
    void voltar(Anterior &&a)
    {
        bytesLidos = a.bytesLidos;
        sobra = std::move(a.sobra);
        blocos = std::move(a.blocos);
        total = a.total;
        linhas = a.linhas;
        ilegiveis = std::move(a.ilegiveis);
        versao = a.versao;
        geracao = a.geracao;
        dispositivo = a.dispositivo;
        inode = a.inode;
        inicio = std::move(a.inicio);
        fim = std::move(a.fim);
        conferido.reset();
    }
};

// Keyed by the file's path, so a test's scratch home never sees another's cache.
std::shared_ptr<EstadoDoLeitor> leitorDe(const QString &path)
{
    static QMutex lock;
    static QHash<QString, std::shared_ptr<EstadoDoLeitor>> leitores;
    const QMutexLocker locker(&lock);
    auto &estado = leitores[path];
    if (!estado)
        estado = std::make_shared<EstadoDoLeitor>();
    return estado;
}

// Adds one line at the end of the cache. `ultimoProprio` tells whether the last block is
// known to be the reader's alone during this read.
void anexar(EstadoDoLeitor &estado, Linha &&linha, qsizetype bloco, bool &ultimoProprio)
{
    if (estado.blocos.isEmpty() || qsizetype(estado.blocos.last()->size()) >= bloco) {
        auto novo = std::make_shared<std::vector<Linha>>();
        novo->reserve(size_t(bloco));
        estado.blocos.append(std::move(novo));
        ultimoProprio = true;
    } else if (!ultimoProprio) {
        // A snapshot handed out may still hold the last block: change a copy.
        if (estado.blocos.last().use_count() > 1)
            estado.blocos.last() = std::make_shared<std::vector<Linha>>(*estado.blocos.last());
        ultimoProprio = true;
    }
    estado.blocos.last()->push_back(std::move(linha));
    ++estado.total;
}

QString dataFile(const QString &name)
{
    return Config::directory() + QLatin1Char('/') + name;
}

QMutex &reviewsLock()
{
    static QMutex lock;
    return lock;
}

// Qt indents by four; the file is written with two.
QByteArray comDoisEspacos(const QByteArray &indented)
{
    QByteArray out;
    out.reserve(indented.size());
    qsizetype i = 0;
    while (i < indented.size()) {
        qsizetype spaces = 0;
        while (i + spaces < indented.size() && indented.at(i + spaces) == ' ')
            ++spaces;
        out.append(spaces / 2, ' ');
        i += spaces;
        const qsizetype eol = indented.indexOf('\n', i);
        const qsizetype end = eol < 0 ? indented.size() : eol + 1;
        out.append(indented.constData() + i, end - i);
        i = end;
    }
    return out;
}

constexpr qsizetype kMaximoDaChave = 128;

} // namespace

bool Linha::ehPedido() const
{
    return kind != QLatin1String("report") && kind != QLatin1String("ack");
}

QList<Linha> DemandsStore::Historico::toList() const
{
    QList<Linha> out;
    out.reserve(m_tamanho);
    for (const Linha &l : *this)
        out.append(l);
    return out;
}

// ---------------------------------------------------------------- reader

namespace {

// The members of one history line that the reader takes, as `T` (views into the parser's
// buffer on the fast path, decoded texts on the fallback). A member of another type, or null,
// is absent; when a key occurs twice the later one counts, as the JSON reader does.
enum CampoDaLinha {
    cAt,
    cTranscript,
    cSession,
    cKind,
    cTitle,
    cSource,
    cParent,
    cThread,
    cDemandaId,
    cDemanda,
    cThreadDoRelato,
    cTituloDaThread,
    kCampos
};

template <class T>
struct CamposDaLinha
{
    std::array<std::optional<T>, kCampos> texto;
    std::optional<bool> delivered;
    QStringList links;
};

int campoDeTexto(std::string_view chave)
{
    static constexpr std::string_view nomes[kCampos] = {
        "at",
        "transcript",
        "session",
        "kind",
        "title",
        "source",
        "parent",
        "thread",
        "demandaId",
        "demanda",
        "threadDoRelato",
        "tituloDaThread",
    };
    for (int i = 0; i < kCampos; ++i) {
        if (nomes[i] == chave)
            return i;
    }
    return -1;
}

QString deUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The fast path: false when simdjson refuses the line, which then goes to QJsonDocument.
// The views stay valid until the parser's next line.
bool camposPorSimdjson(simdjson::dom::parser &parser,
                       std::string &copia,
                       QByteArrayView linha,
                       bool comFolga,
                       std::optional<CamposDaLinha<std::string_view>> &saida)
{
    // The parser reads a little past the end (whatever is there): a line with too little
    // readable after it goes into a padded buffer.
    const size_t n = size_t(linha.size());
    const char *bytes = linha.data();
    if (!comFolga) {
        if (copia.size() < n + simdjson::SIMDJSON_PADDING)
            copia.resize(n + simdjson::SIMDJSON_PADDING);
        std::memcpy(copia.data(), linha.data(), n);
        bytes = copia.data();
    }
    simdjson::dom::element raiz;
    if (parser.parse(bytes, n, false).get(raiz) != simdjson::SUCCESS)
        return false;
    simdjson::dom::object objeto;
    if (raiz.get_object().get(objeto) != simdjson::SUCCESS) {
        saida.reset();
        return true;
    }
    CamposDaLinha<std::string_view> &c = saida.emplace();
    for (const simdjson::dom::key_value_pair membro : objeto) {
        const simdjson::dom::element v = membro.value;
        if (const int campo = campoDeTexto(membro.key); campo >= 0) {
            std::string_view s;
            if (v.get_string().get(s) == simdjson::SUCCESS)
                c.texto[size_t(campo)] = s;
            else
                c.texto[size_t(campo)].reset();
        } else if (membro.key == "delivered") {
            bool b = false;
            if (v.get_bool().get(b) == simdjson::SUCCESS)
                c.delivered = b;
            else
                c.delivered.reset();
        } else if (membro.key == "links") {
            c.links.clear();
            simdjson::dom::array lista;
            if (v.get_array().get(lista) != simdjson::SUCCESS)
                continue;
            for (const simdjson::dom::element item : lista) {
                std::string_view s;
                if (item.get_string().get(s) != simdjson::SUCCESS) {
                    c.links.clear();
                    break;
                }
                c.links.append(deUtf8(s));
            }
        }
    }
    return true;
}

// The same members through QJsonDocument, for what simdjson refuses (invalid UTF-8, which
// is replaced, control characters in strings, a byte order mark, lone surrogates).
std::optional<CamposDaLinha<QString>> camposPorQt(QByteArrayView piece)
{
    QJsonParseError error;
    QJsonDocument doc
        = QJsonDocument::fromJson(QByteArray::fromRawData(piece.data(), piece.size()), &error);
    if (error.error == QJsonParseError::IllegalUTF8String)
        doc = QJsonDocument::fromJson(QString::fromUtf8(piece).toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    CamposDaLinha<QString> c;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QByteArray chave = it.key().toUtf8();
        const QJsonValue v = it.value();
        if (const int campo
            = campoDeTexto(std::string_view(chave.constData(), size_t(chave.size())));
            campo >= 0) {
            if (v.isString())
                c.texto[size_t(campo)] = v.toString();
        } else if (chave == "delivered") {
            if (v.isBool())
                c.delivered = v.toBool();
        } else if (chave == "links" && v.isArray()) {
            for (const QJsonValue &item : v.toArray()) {
                if (!item.isString()) {
                    c.links.clear();
                    break;
                }
                c.links.append(item.toString());
            }
        }
    }
    return c;
}

// The texts one read meets again and again (sessions, kinds, sources, thread keys, the
// projects of titles), decoded once per read and shared by the lines that carry them.
class TextosRepetidos
{
public:
    explicit TextosRepetidos(const QString &fallback)
        : m_fallback(fallback)
    {}

    QString texto(std::string_view s)
    {
        return m_textos.valor(s, [&] { return deUtf8(s); });
    }
    QString texto(const QString &s) { return s; }

    QString projeto(std::string_view titulo)
    {
        return m_projetosPorBytes.valor(titulo, [&] { return projeto(deUtf8(titulo)); });
    }
    QString projeto(const QString &titulo)
    {
        auto it = m_projetos.constFind(titulo);
        if (it == m_projetos.constEnd())
            it = m_projetos.insert(titulo, ProjetoPadrao::normalizado(titulo, m_fallback));
        return *it;
    }

private:
    const QString &m_fallback;
    Utils::Tabela::TabelaDeTextos<std::string, QString> m_textos;
    Utils::Tabela::TabelaDeTextos<std::string, QString> m_projetosPorBytes;
    QHash<QString, QString> m_projetos;
};

std::optional<QDateTime> dataDe(std::string_view at)
{
    return History::lerData(QByteArrayView(at.data(), qsizetype(at.size())));
}
std::optional<QDateTime> dataDe(const QString &at)
{
    return History::lerData(QStringView(at));
}

// The transcript as read: the parser's bytes are valid UTF-8; a fallback line keeps the text
// QJsonDocument gave (replacement characters, lone surrogates).
TextoUtf8 transcritoDe(std::string_view s)
{
    return TextoUtf8::deUtf8Valido(QByteArrayView(s.data(), qsizetype(s.size())));
}
TextoUtf8 transcritoDe(const QString &s)
{
    return TextoUtf8(s);
}

QString decodificado(std::string_view s)
{
    return deUtf8(s);
}
QString decodificado(const QString &s)
{
    return s;
}

template <class T>
std::optional<QString> decodificado(const std::optional<T> &v)
{
    if (!v)
        return std::nullopt;
    return decodificado(*v);
}

template <class T>
std::optional<Linha> linhaDe(CamposDaLinha<T> &c, TextosRepetidos &repetidos)
{
    const auto &at = c.texto[cAt];
    const auto &transcript = c.texto[cTranscript];
    if (!at || !transcript)
        return std::nullopt;
    const auto date = dataDe(*at);
    if (!date)
        return std::nullopt;
    Linha l;
    l.id = decodificado(*at);
    l.at = *date;
    l.texto = transcritoDe(*transcript);
    const auto &session = c.texto[cSession];
    l.sessao = session ? repetidos.texto(*session) : QStringLiteral("?");
    const auto &kind = c.texto[cKind];
    l.kind = kind ? repetidos.texto(*kind) : QStringLiteral("command");
    const auto &title = c.texto[cTitle];
    l.projeto = title ? repetidos.projeto(*title)
                      : (session ? repetidos.projeto(*session) : repetidos.projeto(l.sessao));
    l.entregue = c.delivered.value_or(true);
    const auto &source = c.texto[cSource];
    l.origem = source ? repetidos.texto(*source) : QStringLiteral("voz");
    l.pai = decodificado(c.texto[cParent]);
    if (const auto &thread = c.texto[cThread])
        l.thread = repetidos.texto(*thread);
    l.demandaId = decodificado(c.texto[cDemandaId]);
    l.alvo = decodificado(c.texto[cDemanda]);
    if (const auto &alvoThread = c.texto[cThreadDoRelato])
        l.alvoThread = repetidos.texto(*alvoThread);
    l.links = std::move(c.links);
    if (const auto &titulo = c.texto[cTituloDaThread]) {
        const QString trimmed = decodificado(*titulo).trimmed();
        if (!trimmed.isEmpty())
            l.tituloDaThread = trimmed;
    }
    return l;
}

} // namespace

namespace {

// One piece's parser and repeated texts, kept across the chunks of one read: a text repeated
// through the history is decoded once a piece, not once a chunk.
struct LeitorDePedaco
{
    explicit LeitorDePedaco(const QString &fallback)
        : repetidos(fallback)
    {}
    TextosRepetidos repetidos;
    simdjson::dom::parser parser;
    std::string copia;
};

// Complete lines of text to the lines that parse, handed to `guardar` in order; the place
// (from 0) of each other line that is not empty goes to `ilegiveis`. Answers how many line
// feeds the text holds. `legiveisDepois` bytes past the end of `texto` may be read (the
// parser's padding).
template <class Guardar>
qint64 interpretarPedaco(LeitorDePedaco &leitor,
                         QByteArrayView texto,
                         qsizetype legiveisDepois,
                         const Guardar &guardar,
                         std::vector<qint64> &ilegiveis)
{
    std::optional<CamposDaLinha<std::string_view>> rapido;
    qint64 quebras = 0;
    qsizetype start = 0;
    while (start < texto.size()) {
        const char *lf = static_cast<const char *>(
            std::memchr(texto.data() + start, '\n', size_t(texto.size() - start)));
        const qsizetype end = lf ? lf - texto.data() : texto.size();
        const QByteArrayView piece = texto.sliced(start, end - start);
        start = end + 1;
        const qint64 esta = quebras;
        if (lf)
            ++quebras;
        if (piece.isEmpty())
            continue;
        std::optional<Linha> linha;
        const bool comFolga
            = texto.size() - (end + 1) + legiveisDepois >= qsizetype(simdjson::SIMDJSON_PADDING);
        if (camposPorSimdjson(leitor.parser, leitor.copia, piece, comFolga, rapido)) {
            if (rapido)
                linha = linhaDe(*rapido, leitor.repetidos);
        } else if (std::optional<CamposDaLinha<QString>> lento = camposPorQt(piece)) {
            linha = linhaDe(*lento, leitor.repetidos);
        }
        if (linha)
            guardar(std::move(*linha));
        else
            ilegiveis.push_back(esta);
    }
    return quebras;
}

} // namespace

// One read of the log, chunk after chunk. Lines are independent of one another until the
// threads are built, so a long chunk is cut at line feeds into pieces parsed at once, each by a
// parser of its own; the previous chunk's lines are handed on, in file order, beside them.
struct DemandsStore::Leitura
{
    Leitura(const QString &fallback, int pedacos, qsizetype minimoDoPedaco)
        : fallback(fallback)
        , pedacos(std::max(1, pedacos))
        , minimoDoPedaco(std::max<qsizetype>(1, minimoDoPedaco))
    {}

    // Parses `texto` while handing on the lines of the text before it and running `aoLado`
    // (when given); its own lines wait for the next call or `encerrar`. `legiveisDepois` bytes
    // past its end may be read (the parser's padding).
    void interpretar(QByteArrayView texto,
                     qsizetype legiveisDepois,
                     const std::function<void(Linha &&)> &guardar,
                     const std::function<void()> &aoLado = {});
    // Hands on the lines still waiting.
    void encerrar(const std::function<void(Linha &&)> &guardar) { entregar(guardar, vez); }
    // Hears, in file order, the number (from 1, counted from the first text given) of each line
    // that is not empty and does not read as a record, as its piece's lines are handed on.
    std::function<void(qint64)> aoIlegivel;
    // The lines of the texts handed on so far, each text's last line ended by its end.
    qint64 linhasEntregues() const { return entregues; }

private:
    struct Pedaco
    {
        QByteArrayView texto;
        qsizetype legiveisDepois = 0;
        // Whether it opens a line: the pieces past a text with fewer line feeds than pieces
        // hold nothing.
        bool abreLinha = true;
        // Its lines, until they are handed on; how many it holds, and those that do not read.
        std::vector<Linha> linhas;
        qint64 contadas = 0;
        std::vector<qint64> ilegiveis;
    };
    void entregar(const std::function<void(Linha &&)> &guardar, int qual);
    LeitorDePedaco &leitor(int k)
    {
        while (int(leitores.size()) <= k)
            leitores.push_back(std::make_unique<LeitorDePedaco>(fallback));
        return *leitores[size_t(k)];
    }

    // The default destination's name, which folds its session variants.
    const QString fallback;
    const int pedacos;
    // A shorter text is not worth a piece of its own: a few appended lines stay on the
    // calling thread.
    const qsizetype minimoDoPedaco;
    std::vector<std::unique_ptr<LeitorDePedaco>> leitores;
    // The pieces of the text being parsed and of the one before it, taking turns.
    std::array<std::vector<Pedaco>, 2> vezes;
    int vez = 0;
    qint64 entregues = 0;
};

void DemandsStore::Leitura::interpretar(QByteArrayView texto,
                                        qsizetype legiveisDepois,
                                        const std::function<void(Linha &&)> &guardar,
                                        const std::function<void()> &aoLado)
{
    const int anterior = vez;
    vez = 1 - vez;
    std::vector<Pedaco> &pedacosDaVez = vezes[size_t(vez)];
    const int n = int(std::clamp<qsizetype>(texto.size() / minimoDoPedaco, 1, pedacos));
    pedacosDaVez.resize(size_t(n));
    // Each piece starts after a line feed: every line is parsed whole, by one piece.
    qsizetype inicio = 0;
    bool abreLinha = true;
    for (int k = 0; k < n; ++k) {
        qsizetype fim = texto.size();
        if (k + 1 < n) {
            const qsizetype lf = texto.indexOf('\n', std::max(inicio, texto.size() / n * (k + 1)));
            fim = lf < 0 ? texto.size() : lf;
        }
        Pedaco &p = pedacosDaVez[size_t(k)];
        p.texto = texto.sliced(inicio, fim - inicio);
        p.legiveisDepois = texto.size() - fim + legiveisDepois;
        p.abreLinha = abreLinha;
        p.linhas.clear();
        p.contadas = 0;
        p.ilegiveis.clear();
        leitor(k);
        inicio = std::min(texto.size(), fim + 1);
        abreLinha = fim < texto.size();
    }
    // Each piece counts its own line feeds while it parses: the numbers of the lines cost no
    // pass of their own.
    auto parse = [&](int k) {
        Pedaco &p = pedacosDaVez[size_t(k)];
        const qint64 quebras = interpretarPedaco(
            *leitores[size_t(k)],
            p.texto,
            p.legiveisDepois,
            [&p](Linha &&linha) { p.linhas.push_back(std::move(linha)); },
            p.ilegiveis);
        p.contadas = p.abreLinha ? quebras + 1 : 0;
    };
    if (n == 1) {
        entregar(guardar, anterior);
        parse(0);
        if (aoLado)
            aoLado();
        return;
    }
    // The hand-over and the next read come first, so that they start at once; a thread of the
    // pool that starts late finds nothing left rather than holding the caller up.
    Utils::Async::emPedacos(n + 2, 1, [&](qsizetype de, qsizetype, qsizetype) {
        if (de == 0)
            entregar(guardar, anterior);
        else if (de == 1 && aoLado)
            aoLado();
        else if (de >= 2)
            parse(int(de - 2));
    });
}

void DemandsStore::Leitura::entregar(const std::function<void(Linha &&)> &guardar, int qual)
{
    for (Pedaco &p : vezes[size_t(qual)]) {
        for (Linha &linha : p.linhas)
            guardar(std::move(linha));
        p.linhas.clear();
        if (aoIlegivel) {
            for (const qint64 lugar : p.ilegiveis)
                aoIlegivel(entregues + lugar + 1);
        }
        entregues += p.contadas;
    }
    vezes[size_t(qual)].clear();
}

namespace {

QMutex &travaDoGancho()
{
    static QMutex trava;
    return trava;
}

DemandsStore::AoAcharIlegiveis &ganchoDosIlegiveis()
{
    static DemandsStore::AoAcharIlegiveis gancho;
    return gancho;
}

// The first numbers of a long list, and how many more: a file of garbage is not a log of
// garbage.
QString numerosDe(const QList<qint64> &linhas, qsizetype ate)
{
    QStringList numeros;
    for (qsizetype i = 0; i < std::min(ate, linhas.size()); ++i)
        numeros.append(QString::number(linhas[i]));
    QString texto = numeros.join(QStringLiteral(", "));
    if (linhas.size() > ate)
        texto += QStringLiteral(" (+%1)").arg(linhas.size() - ate);
    return texto;
}

} // namespace

void DemandsStore::setAoAcharIlegiveis(AoAcharIlegiveis gancho)
{
    const QMutexLocker locker(&travaDoGancho());
    ganchoDosIlegiveis() = std::move(gancho);
}

QString DemandsStore::avisoDeIlegiveis(const QString &arquivo, const QList<qint64> &linhas)
{
    return trPlural(int(linhas.size()),
                    QStringLiteral("%@: a linha %@ não se lê como registro e ficou fora das "
                                   "threads. O arquivo continua como está."),
                    QStringLiteral("%@: as linhas %@ não se leem como registros e ficaram fora "
                                   "das threads. O arquivo continua como está."),
                    arquivo,
                    numerosDe(linhas, 10));
}

void DemandsStore::contarIlegiveis(const QString &arquivo, const QList<qint64> &linhas)
{
    Log::write(QStringLiteral("%1: %2 não se lê como registro — mantida como está, fora das "
                              "threads")
                   .arg(arquivo,
                        (linhas.size() == 1 ? QStringLiteral("linha ") : QStringLiteral("linhas "))
                            + numerosDe(linhas, 50)));
    AoAcharIlegiveis gancho;
    {
        const QMutexLocker locker(&travaDoGancho());
        gancho = ganchoDosIlegiveis();
    }
    if (gancho)
        gancho(arquivo, linhas);
}

QList<Linha> DemandsStore::lerLinhas(QByteArrayView texto, int pedacos, QList<qint64> *ilegiveis)
{
    Leitura leitura(Texto::aparaEspacos(Config::lerSemGravar().session), pedacos, 1);
    if (ilegiveis)
        leitura.aoIlegivel = [ilegiveis](qint64 numero) { ilegiveis->append(numero); };
    std::string copia(texto.data(), size_t(texto.size()));
    copia.resize(copia.size() + simdjson::SIMDJSON_PADDING);
    QList<Linha> out;
    const auto guardar = [&](Linha &&linha) { out.append(std::move(linha)); };
    leitura.interpretar(
        QByteArrayView(copia.data(), texto.size()), qsizetype(simdjson::SIMDJSON_PADDING), guardar);
    leitura.encerrar(guardar);
    return out;
}

DemandsStore::Historico DemandsStore::lerHistorico()
{
    const QString path = History::caminho();
    const auto estado = leitorDe(path);
    const QMutexLocker locker(&estado->cadeado);

    if (estado->versao == 0) {
        estado->versao = novaVersao();
        estado->geracao = novaVersao();
    }
    const auto snapshot = [&] {
        Historico h;
        h.m_blocos.reserve(estado->blocos.size());
        for (const auto &bloco : std::as_const(estado->blocos))
            h.m_blocos.append(bloco);
        h.m_tamanho = estado->total;
        h.m_ilegiveis = estado->ilegiveis;
        h.m_versao = estado->versao;
        h.m_geracao = estado->geracao;
        return h;
    };
    const auto ausente = [&] {
        if (estado->bytesLidos > 0)
            estado->recomecar();
        return snapshot();
    };

    // A history that is there and cannot be read keeps what was read: an empty one would
    // show every thread gone.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ausente() : snapshot();
    if (!S_ISREG(st.st_mode) || estado->intocado(st))
        return snapshot();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? snapshot() : ausente();
    // The open file's own status: the path may have been given another file since.
    timespec agora = {};
    ::clock_gettime(CLOCK_REALTIME, &agora);
    if (::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode))
        return snapshot();
    // A file put in the path's place, cut, or rewritten before it grew past what was read is
    // read again from its start: going on from the old offset would misread its lines.
    std::optional<EstadoDoLeitor::Anterior> anterior;
    if (estado->bytesLidos > 0) {
        const std::optional<bool> soCresceu = estado->soCresceu(file.handle(), st);
        if (!soCresceu)
            return snapshot();
        if (!*soCresceu) {
            anterior = estado->anterior();
            estado->recomecar();
        }
    }
    estado->dispositivo = st.st_dev;
    estado->inode = st.st_ino;
    const quint64 size = quint64(st.st_size);
    if (size > estado->bytesLidos) {
        if (file.seek(qint64(estado->bytesLidos))) {
            // Read in chunks after the unfinished tail, parsing the complete lines of each in
            // place while the next one is read: a long history never sits in memory twice.
            // Two buffers take turns, with room past their data for the parser's padding; the
            // unfinished tail of one opens the other.
            constexpr qsizetype kPedaco = 4 * 1024 * 1024;
            constexpr qsizetype kFolga = qsizetype(simdjson::SIMDJSON_PADDING);
            // Below this, a chunk's lines are parsed on the calling thread alone.
            constexpr qsizetype kMinimoDoPedaco = 256 * 1024;
            std::optional<Leitura> leitura;
            bool ultimoProprio = false;
            const qsizetype antesDaLeitura = estado->total;
            const qint64 linhasAntes = estado->linhas;
            const qsizetype ilegiveisAntes = estado->ilegiveis.size();
            bool falhou = false;
            auto guardar = [&](Linha &&linha) {
                anexar(*estado, std::move(linha), Historico::kBloco, ultimoProprio);
            };
            auto ler = [&](std::string &buffer, qsizetype desde) {
                const qint64 faltam = qint64(size) - qint64(estado->bytesLidos);
                const qsizetype pedaco = qsizetype(qBound<qint64>(4096, faltam, kPedaco));
                if (qsizetype(buffer.size()) < desde + pedaco + kFolga)
                    buffer.resize(size_t(desde + pedaco + kFolga));
                const qint64 lidos = file.read(buffer.data() + desde, pedaco);
                if (lidos < 0)
                    falhou = true;
                if (lidos > 0) {
                    estado->lembrar(buffer.data() + desde, qsizetype(lidos));
                    estado->bytesLidos += quint64(lidos);
                }
                return qsizetype(std::max<qint64>(0, lidos));
            };
            std::string buffer(estado->sobra.constData(), size_t(estado->sobra.size()));
            std::string proximo;
            qsizetype cheio = qsizetype(buffer.size());
            qsizetype lidos = ler(buffer, cheio);
            cheio += lidos;
            while (lidos > 0) {
                const qsizetype antes = cheio - lidos;
                // The tail held no line feed before this chunk.
                const qsizetype novo
                    = QByteArrayView(buffer.data(), cheio).sliced(antes).lastIndexOf('\n');
                if (novo < 0) {
                    lidos = ler(buffer, cheio);
                    cheio += lidos;
                    continue;
                }
                const qsizetype ultimo = antes + novo;
                if (!leitura) {
                    leitura.emplace(Texto::aparaEspacos(Config::lerSemGravar().session),
                                    std::clamp(QThread::idealThreadCount(), 1, 8),
                                    kMinimoDoPedaco);
                    leitura->aoIlegivel
                        = [&](qint64 numero) { estado->ilegiveis.append(linhasAntes + numero); };
                }
                const qsizetype resto = cheio - ultimo - 1;
                if (qsizetype(proximo.size()) < resto + kFolga)
                    proximo.resize(size_t(resto + kFolga));
                std::memcpy(proximo.data(), buffer.data() + ultimo + 1, size_t(resto));
                qsizetype lidosDepois = 0;
                leitura->interpretar(QByteArrayView(buffer.data(), ultimo),
                                     qsizetype(buffer.size()) - ultimo,
                                     guardar,
                                     [&] { lidosDepois = ler(proximo, resto); });
                std::swap(buffer, proximo);
                lidos = lidosDepois;
                cheio = resto + lidos;
            }
            if (leitura) {
                leitura->encerrar(guardar);
                estado->linhas = linhasAntes + leitura->linhasEntregues();
            }
            if (estado->total != antesDaLeitura)
                estado->versao = novaVersao();
            estado->sobra = QByteArray(buffer.data(), cheio);
            // Half of another file's lines is not a view of it: keep the one before.
            if (falhou && anterior) {
                estado->voltar(std::move(*anterior));
                return snapshot();
            }
            if (estado->ilegiveis.size() > ilegiveisAntes)
                contarIlegiveis(path, estado->ilegiveis.sliced(ilegiveisAntes));
        } else if (anterior) {
            estado->voltar(std::move(*anterior));
            return snapshot();
        }
    }
    // Settled and read to its end, the status alone tells the next call nothing changed. A
    // read that found more than the status told waits for the next one's check.
    const qint64 idade = (qint64(agora.tv_sec) - qint64(st.st_ctim.tv_sec)) * 1'000'000'000
                         + (qint64(agora.tv_nsec) - qint64(st.st_ctim.tv_nsec));
    if (estado->bytesLidos == size
        && (idade >= Utils::IO::kAssentadoNs
            || (idade >= Utils::IO::kAssentadoNoDiscoNs
                && idade >= Utils::IO::assentadoNs(file.handle()))))
        estado->conferido = st;
    else
        estado->conferido.reset();
    return snapshot();
}

// ---------------------------------------------------------------- review state

std::optional<DemandsStore::Review> DemandsStore::Review::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    bool ok = true;
    auto required = [&](QLatin1String key) {
        const QJsonValue v = o.value(key);
        if (!v.isString())
            ok = false;
        return v.toString();
    };
    auto optionalText = [&](QLatin1String key) -> std::optional<QString> {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isString())
            ok = false;
        return v.toString();
    };
    auto optionalBool = [&](QLatin1String key) -> std::optional<bool> {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isBool())
            ok = false;
        return v.toBool();
    };
    Review r;
    r.estado = required(QLatin1String("estado"));
    r.retrabalho = optionalText(QLatin1String("retrabalho"));
    r.revisadoEm = required(QLatin1String("revisadoEm"));
    r.arquivada = optionalBool(QLatin1String("arquivada"));
    r.titulo = optionalText(QLatin1String("titulo"));
    r.tituloDoAgente = optionalText(QLatin1String("tituloDoAgente"));
    r.foraDoGeral = optionalBool(QLatin1String("foraDoGeral"));
    r.texto = optionalText(QLatin1String("texto"));
    r.paraIA = optionalBool(QLatin1String("paraIA"));
    r.em = optionalText(QLatin1String("em"));
    r.ordemManual = optionalBool(QLatin1String("ordemManual"));
    const QJsonValue ordem = o.value(QLatin1String("ordem"));
    if (ordem.isArray()) {
        QStringList keys;
        for (const QJsonValue &v : ordem.toArray()) {
            if (!v.isString())
                ok = false;
            keys.append(v.toString());
        }
        r.ordem = keys;
    } else if (!ordem.isUndefined() && !ordem.isNull()) {
        ok = false;
    }
    r.ordemDecrescente = optionalBool(QLatin1String("ordemDecrescente"));
    if (!ok)
        return std::nullopt;
    return r;
}

QJsonObject DemandsStore::Review::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1String("estado"), estado);
    o.insert(QLatin1String("revisadoEm"), revisadoEm);
    auto put = [&](QLatin1String key, const auto &value) {
        if (value)
            o.insert(key, *value);
    };
    put(QLatin1String("retrabalho"), retrabalho);
    put(QLatin1String("arquivada"), arquivada);
    put(QLatin1String("titulo"), titulo);
    put(QLatin1String("tituloDoAgente"), tituloDoAgente);
    put(QLatin1String("foraDoGeral"), foraDoGeral);
    put(QLatin1String("texto"), texto);
    put(QLatin1String("paraIA"), paraIA);
    put(QLatin1String("em"), em);
    put(QLatin1String("ordemManual"), ordemManual);
    if (ordem)
        o.insert(QLatin1String("ordem"), QJsonArray::fromStringList(*ordem));
    put(QLatin1String("ordemDecrescente"), ordemDecrescente);
    return o;
}

QString DemandsStore::caminhoDasReviews()
{
    return dataFile(QStringLiteral("reviews.json"));
}

namespace {

// reviews.json told apart: absent and empty are no reviews; unreadable is its fault.
ArquivoIlegivel::Leitura leituraDasReviews()
{
    return ArquivoIlegivel::ler(DemandsStore::caminhoDasReviews(), [](const QByteArray &bytes) {
        return DemandsStore::decodificarReviews(bytes).has_value();
    });
}

} // namespace

std::optional<DemandsStore::Reviews> DemandsStore::lerReviews()
{
    const ArquivoIlegivel::Leitura lida = leituraDasReviews();
    if (lida.ilegivel())
        return std::nullopt;
    if (lida.estado != ArquivoIlegivel::Leitura::Estado::lido)
        return Reviews{};
    return decodificarReviews(lida.bytes);
}

std::optional<DemandsStore::Reviews> DemandsStore::decodificarReviews(const QByteArray &bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return std::nullopt;
    Reviews reviews;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        auto review = Review::fromJson(it.value());
        if (!review)
            return std::nullopt;
        reviews.insert(it.key(), std::move(*review));
    }
    return reviews;
}

Result<void> DemandsStore::save(const Reviews &reviews)
{
    QJsonObject o;
    for (auto it = reviews.begin(); it != reviews.end(); ++it)
        o.insert(it.key(), it.value().toJson());
    const QByteArray bytes = comDoisEspacos(QJsonDocument(o).toJson(QJsonDocument::Indented));
    Config::ensureDirectory();
    return Utils::IO::saveToFile(caminhoDasReviews(), bytes);
}

DemandsStore::Review &DemandsStore::entradaDe(Reviews &reviews,
                                              const QString &chave,
                                              const QString &agora,
                                              const QString &estado)
{
    auto it = reviews.find(chave);
    if (it == reviews.end()) {
        Review nova;
        nova.estado = estado;
        nova.revisadoEm = agora;
        it = reviews.insert(chave, nova);
    }
    return *it;
}

void DemandsStore::marcarArquivadas(Reviews &reviews,
                                    const QStringList &chaves,
                                    const QString &agora)
{
    for (const QString &chave : chaves) {
        Review &e = entradaDe(reviews, chave, agora);
        e.arquivada = true;
        e.revisadoEm = agora;
    }
}

Result<void> DemandsStore::alterarReviews(const std::function<bool(Reviews &)> &mudar)
{
    const QMutexLocker locker(&reviewsLock());
    const ArquivoIlegivel::Leitura lida = leituraDasReviews();
    if (lida.ilegivel()) {
        ArquivoIlegivel::recusar(QStringLiteral("demandas"), *lida.falha);
        return Result<void>::failure(ArquivoIlegivel::aviso(*lida.falha), kReviewsIlegiveis);
    }
    auto reviews = lida.estado == ArquivoIlegivel::Leitura::Estado::lido
                       ? decodificarReviews(lida.bytes)
                       : std::optional<Reviews>(Reviews{});
    if (!reviews || !mudar(*reviews))
        return {};
    return save(*reviews);
}

Result<void> DemandsStore::gravarTituloDoAgente(const QString &titulo, const QString &thread)
{
    // A title is one line of plain text, whatever the agent sent.
    const QString t
        = Utils::Strings::trimmedOf(Utils::Strings::umaLinha(titulo).trimmed(), u"\"'#*");
    if (t.isEmpty() || Texto::caracteres(t) > 120)
        return {};
    bool aceita = thread.size() <= kMaximoDaChave && pareceChaveDeThread(thread);
    if (!aceita && !thread.isEmpty() && thread.size() <= kMaximoDaChave) {
        const Historico historico = lerHistorico();
        ChavesDasLinhas chaves(ChavesDasLinhas::pedidosDe(historico));
        for (const Linha *l : chaves.pedidos()) {
            if (chaves.chave(*l) == thread) {
                aceita = true;
                break;
            }
        }
    }
    if (!aceita) {
        Log::write(QStringLiteral("título do agente: thread desconhecida, ignorado: ")
                   + Texto::primeiros(thread, 80));
        return {};
    }
    bool mudou = false;
    const auto gravado = alterarReviews([&](Reviews &reviews) {
        auto it = reviews.find(thread);
        if (it != reviews.end()) {
            if (it->tituloDoAgente == t)
                return false;
            it->tituloDoAgente = t;
        } else {
            Review r;
            r.revisadoEm = History::formatarData(QDateTime::currentDateTimeUtc());
            r.tituloDoAgente = t;
            reviews.insert(thread, r);
        }
        mudou = true;
        return true;
    });
    if (!gravado) {
        Log::write(QStringLiteral("título do agente para %1 não gravado (%2)")
                       .arg(thread, gravado.message()));
        // The unreadable file's notice names it already; a failed write is named here.
        return Error{gravado.code(),
                     gravado.code() == kReviewsIlegiveis
                         ? gravado.message()
                         : QStringLiteral("%1: %2").arg(caminhoDasReviews(), gravado.message())};
    }
    if (mudou)
        Log::write(QStringLiteral("título do agente para ") + thread + QStringLiteral(": ") + t);
    return {};
}

// ---------------------------------------------------------------- keys

QString DemandsStore::slug(const QString &projeto)
{
    const QString folded = Texto::dobrar(projeto).toLower();
    QStringList pieces;
    QString current;
    for (const char32_t u : folded.toUcs4()) {
        if (QChar::isLetterOrNumber(u) || QChar::isMark(u)) {
            current += QString::fromUcs4(&u, 1);
        } else if (!current.isEmpty()) {
            pieces.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty())
        pieces.append(current);
    const QString joined = Texto::primeiros(pieces.join(QLatin1Char('-')), 24);
    return joined.isEmpty() ? QStringLiteral("projeto") : joined;
}

QString DemandsStore::novaThread(const QString &projeto)
{
    return novaThread(projeto, [] { return QRandomGenerator::system()->bounded(0x10000u); });
}

QString DemandsStore::novaThread(const QString &projeto, const std::function<quint32()> &sorteio)
{
    // Four hex digits are few for a busy project: draw again while the key is taken.
    QSet<QString> usadas;
    const Historico historico = lerHistorico();
    ChavesDasLinhas chaves(ChavesDasLinhas::pedidosDe(historico));
    for (const Linha *l : chaves.pedidos())
        usadas.insert(chaves.chave(*l));
    if (const auto reviews = lerReviews()) {
        for (auto it = reviews->keyBegin(); it != reviews->keyEnd(); ++it)
            usadas.insert(*it);
    }
    const QString base = slug(projeto) + QLatin1Char('-');
    QString chave;
    for (int tentativa = 0; tentativa < 64; ++tentativa) {
        const quint32 n = sorteio() & 0xFFFFu;
        chave = base + QStringLiteral("%1").arg(n, 4, 16, QLatin1Char('0'));
        if (!usadas.contains(chave))
            break;
    }
    return chave;
}

bool DemandsStore::pareceChaveDeThread(const QString &chave)
{
    static const QRegularExpression shape(QStringLiteral(
        R"(^(?:dia-[0-9A-Za-z-]{1,40}|[\p{L}\p{N}][\p{L}\p{M}\p{N}-]{0,31}-[0-9a-f]{4})\z)"));
    return chave.size() <= kMaximoDaChave && shape.match(chave).hasMatch();
}

QString DemandsStore::assinatura(const QString &registro)
{
    QStringList parts;
    for (const QString &path : {History::caminho(), caminhoDasReviews(), registro})
        parts.append(Utils::IO::assinatura(path).value_or(QStringLiteral("0:0")));
    return parts.join(QLatin1Char('|'));
}

namespace {

// What a line's thread and the next reference need of the history, brought up from where the
// previous snapshot ended while the reader's generation holds (its first lines never change
// then): the first request line of each identity, the request lines of each key they carry,
// and the ones that carry none, whose key comes from their chain of parents when asked. The
// answers are the ones a walk of every request line gives.
class IndiceDasDemandas
{
public:
    using Historico = DemandsStore::Historico;

    static IndiceDasDemandas &unico()
    {
        static IndiceDasDemandas indice;
        return indice;
    }

    QMutex cadeado;

    void trazerAte(const Historico &historico)
    {
        if (historico.geracao() != m_geracao || historico.size() < m_lidas) {
            m_geracao = historico.geracao();
            m_lidas = 0;
            m_primeiro.clear();
            m_comChave.clear();
            m_semChave.clear();
            m_raizes.clear();
            m_esperando.clear();
        }
        for (qsizetype i = m_lidas; i < historico.size(); ++i) {
            const Linha &l = historico[i];
            if (!l.ehPedido())
                continue;
            if (!m_primeiro.contains(l.id)) {
                m_primeiro.insert(l.id, i);
                // The keyed lines that named this one as their parent before it came are no
                // longer the start of anything.
                const auto filhas = m_esperando.constFind(l.id);
                if (filhas != m_esperando.constEnd()) {
                    for (const qsizetype f : *filhas)
                        --m_raizes[*historico[f].thread];
                    m_esperando.erase(filhas);
                }
            }
            if (!l.thread) {
                m_semChave.push_back(i);
                continue;
            }
            m_comChave[*l.thread].push_back(i);
            if (!l.pai) {
                ++m_raizes[*l.thread];
            } else if (!m_primeiro.contains(*l.pai)) {
                ++m_raizes[*l.thread];
                m_esperando[*l.pai].push_back(i);
            }
        }
        m_lidas = historico.size();
    }

    // The request lines of `chave` with no parent among the request lines, as the walk counts
    // them for a new reference.
    qsizetype raizes(const Historico &historico, const QString &chave)
    {
        qsizetype n = m_raizes.value(chave);
        for (const qsizetype i : m_semChave) {
            const Linha &l = historico[i];
            if ((!l.pai || !contemId(*l.pai)) && this->chave(historico, l) == chave)
                ++n;
        }
        return n;
    }

    const Linha *porId(const Historico &historico, const QString &id) const
    {
        const auto achado = m_primeiro.constFind(id);
        return achado == m_primeiro.constEnd() ? nullptr : &historico[*achado];
    }
    bool contemId(const QString &id) const { return m_primeiro.contains(id); }

    // As ChavesDasLinhas::chave.
    QString chave(const Historico &historico, const Linha &linha)
    {
        if (linha.thread)
            return *linha.thread;
        const Linha *atual = &linha;
        for (int passos = 0; passos < 50 && atual->pai; ++passos) {
            const Linha *acima = porId(historico, *atual->pai);
            if (!acima)
                break;
            atual = acima;
        }
        return ChavesDasLinhas::sintetica(*atual, m_slugs);
    }

    // The request lines whose key is `chave`, in file order.
    std::vector<const Linha *> daThread(const Historico &historico, const QString &chave)
    {
        std::vector<const Linha *> linhas;
        const auto comChave = m_comChave.constFind(chave);
        const std::vector<qsizetype> nenhuma;
        const std::vector<qsizetype> &a = comChave != m_comChave.constEnd() ? *comChave : nenhuma;
        linhas.reserve(a.size());
        size_t j = 0;
        for (const qsizetype i : m_semChave) {
            if (this->chave(historico, historico[i]) != chave)
                continue;
            for (; j < a.size() && a[j] < i; ++j)
                linhas.push_back(&historico[a[j]]);
            linhas.push_back(&historico[i]);
        }
        for (; j < a.size(); ++j)
            linhas.push_back(&historico[a[j]]);
        return linhas;
    }

private:
    quint64 m_geracao = 0;
    qsizetype m_lidas = 0;
    QHash<QString, qsizetype> m_primeiro;
    QHash<QString, std::vector<qsizetype>> m_comChave;
    std::vector<qsizetype> m_semChave;
    // Per key, its keyed lines with no parent or one not (yet) among the request lines; and
    // the keyed lines waiting for a parent, by the parent's identity.
    QHash<QString, qsizetype> m_raizes;
    QHash<QString, std::vector<qsizetype>> m_esperando;
    QHash<QString, QString> m_slugs;
};

} // namespace

std::optional<QString> DemandsStore::threadDaLinha(const QString &idDaLinha)
{
    IndiceDasDemandas &indice = IndiceDasDemandas::unico();
    // The snapshot is taken under the index's lock, so the index only ever moves forward.
    const QMutexLocker locker(&indice.cadeado);
    const Historico historico = lerHistorico();
    indice.trazerAte(historico);
    if (const Linha *l = indice.porId(historico, idDaLinha))
        return indice.chave(historico, *l);
    return std::nullopt;
}

QString DemandsStore::proximaDemanda(const QString &naThread, const std::optional<QString> &pai)
{
    IndiceDasDemandas &indice = IndiceDasDemandas::unico();
    // The snapshot is taken under the index's lock, so the index only ever moves forward.
    const QMutexLocker locker(&indice.cadeado);
    const Historico historico = lerHistorico();
    indice.trazerAte(historico);
    if (!pai)
        return naThread + QLatin1Char('.')
               + QString::number(indice.raizes(historico, naThread) + 1);
    const std::vector<const Linha *> daThread = indice.daThread(historico, naThread);
    std::optional<QString> base;
    for (const Linha *l : daThread) {
        if (l->id == *pai) {
            base = l->demandaId;
            break;
        }
    }
    qsizetype count = 0;
    for (const Linha *l : daThread) {
        if (l->pai == pai)
            ++count;
    }
    return base.value_or(naThread + QStringLiteral(".1")) + QLatin1Char('.')
           + QString::number(count + 1);
}

// ---------------------------------------------------------------- line keys

ChavesDasLinhas::ChavesDasLinhas(QList<const Linha *> pedidos)
    : m_pedidos(std::move(pedidos))
{
    m_indice.reserve(m_pedidos.size());
    for (const Linha *l : std::as_const(m_pedidos)) {
        if (!m_indice.contains(l->id))
            m_indice.insert(l->id, l);
    }
}

QList<const Linha *> ChavesDasLinhas::pedidosDe(const DemandsStore::Historico &historico)
{
    QList<const Linha *> out;
    out.reserve(historico.size());
    for (const Linha &l : historico) {
        if (l.ehPedido())
            out.append(&l);
    }
    return out;
}

const Linha *ChavesDasLinhas::raiz(const Linha *linha) const
{
    const Linha *atual = linha;
    for (int passos = 0; passos < 50 && atual->pai; ++passos) {
        const Linha *acima = porId(*atual->pai);
        if (!acima)
            break;
        atual = acima;
    }
    return atual;
}

QString ChavesDasLinhas::idSintetico(const Linha &raiz)
{
    return sintetica(raiz, m_slugs);
}

QString ChavesDasLinhas::sintetica(const Linha &raiz, QHash<QString, QString> &slugs)
{
    quint16 hash = 0;
    for (const char b : raiz.id.toUtf8())
        hash = quint16(hash * 31 + quint8(b));
    auto slug = slugs.constFind(raiz.projeto);
    if (slug == slugs.constEnd())
        slug = slugs.insert(raiz.projeto, DemandsStore::slug(raiz.projeto));
    return *slug + QLatin1Char('-') + QStringLiteral("%1").arg(hash, 4, 16, QLatin1Char('0'));
}

QString ChavesDasLinhas::chave(const Linha &linha)
{
    if (linha.thread)
        return *linha.thread;
    const Linha *r = raiz(&linha);
    auto known = m_sinteticos.constFind(r);
    if (known == m_sinteticos.constEnd())
        known = m_sinteticos.insert(r, idSintetico(*r));
    return *known;
}
