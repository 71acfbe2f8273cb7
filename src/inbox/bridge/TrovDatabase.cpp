#include "inbox/bridge/TrovDatabase.h"

#include <optional>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QTextBoundaryFinder>
#include <QVariant>

namespace {

const char *const kBuscaDoDiaNoTrov = "SELECT id FROM projects\nWHERE title = ? AND project_type = "
                                      "'journal' AND archived = 0 LIMIT 1";
const char *const kInsercaoDoDiaNoTrov = "INSERT INTO projects (title, project_type, start_date, "
                                         "end_date)\nVALUES (?, 'journal', ?, ?)";
const char *const kLeituraDoDiarioNoTrov
    = "SELECT COALESCE(description, '') FROM projects WHERE id = ?";
const char *const kGravacaoDoDiarioNoTrov
    = "UPDATE projects SET description = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?";

constexpr int kEsperaPeloTrovMs = 3000;

using LinhaDoTrov = QList<std::optional<QVariant>>;

// Position i + 1 takes parameter i: a 64-bit integer, a text (copied by SQLite at once), or
// NULL for anything else.
void ligarParametrosDoTrov(sqlite3_stmt *comando, const QVariantList &parametros)
{
    for (int i = 0; i < parametros.size(); ++i) {
        const QVariant &p = parametros.at(i);
        if (p.typeId() == QMetaType::LongLong || p.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(comando, i + 1, p.toLongLong());
        } else if (p.typeId() == QMetaType::QString) {
            const QByteArray texto = p.toString().toUtf8();
            sqlite3_bind_text(comando, i + 1, texto.constData(), -1, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(comando, i + 1);
        }
    }
}

// The rows of a query, each value an integer, a text or nothing; nothing at all when the
// statement fails.
std::optional<QList<LinhaDoTrov>>
consultarTrov(sqlite3 *db, const char *sql, const QVariantList &parametros)
{
    sqlite3_stmt *comando = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &comando, nullptr) != SQLITE_OK || !comando) {
        sqlite3_finalize(comando);
        return std::nullopt;
    }
    ligarParametrosDoTrov(comando, parametros);
    QList<LinhaDoTrov> linhas;
    int passo = SQLITE_ROW;
    while ((passo = sqlite3_step(comando)) == SQLITE_ROW) {
        LinhaDoTrov linha;
        const int colunas = sqlite3_column_count(comando);
        for (int c = 0; c < colunas; ++c) {
            switch (sqlite3_column_type(comando, c)) {
            case SQLITE_INTEGER:
                linha.append(QVariant(qint64(sqlite3_column_int64(comando, c))));
                break;
            case SQLITE_TEXT:
                linha.append(QVariant(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(comando, c)))));
                break;
            default:
                linha.append(std::nullopt);
                break;
            }
        }
        linhas.append(linha);
    }
    sqlite3_finalize(comando);
    if (passo != SQLITE_DONE)
        return std::nullopt;
    return linhas;
}

// One step of the statement: the connection's last inserted row id when it finishes, -1 when
// it fails.
qint64 rodarNoTrov(sqlite3 *db, const char *sql, const QVariantList &parametros)
{
    sqlite3_stmt *comando = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &comando, nullptr) != SQLITE_OK || !comando) {
        sqlite3_finalize(comando);
        return -1;
    }
    ligarParametrosDoTrov(comando, parametros);
    const int passo = sqlite3_step(comando);
    const qint64 id = passo == SQLITE_DONE ? qint64(sqlite3_last_insert_rowid(db)) : -1;
    sqlite3_finalize(comando);
    return id;
}

std::optional<qint64> inteiroDaPrimeiraLinha(const std::optional<QList<LinhaDoTrov>> &linhas)
{
    if (!linhas || linhas->isEmpty() || linhas->first().isEmpty())
        return std::nullopt;
    const std::optional<QVariant> &v = linhas->first().first();
    if (!v || v->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v->toLongLong();
}

// The day's row id and the description with the entry appended, inside the open transaction;
// false on any failure.
bool acrescentarNoDiaDoTrov(sqlite3 *db, const QDate &dia, const QString &entrada)
{
    const QString titulo = dia.toString(QStringLiteral("dd/MM/yyyy"));
    const QString data = dia.toString(QStringLiteral("yyyy-MM-dd"));

    const auto achados = consultarTrov(db, kBuscaDoDiaNoTrov, {titulo});
    if (!achados)
        return false;
    qint64 id = inteiroDaPrimeiraLinha(achados).value_or(0);
    if (id <= 0) {
        id = rodarNoTrov(db, kInsercaoDoDiaNoTrov, {titulo, data, data});
        if (id <= 0)
            return false;
    }

    const auto atuais = consultarTrov(db, kLeituraDoDiarioNoTrov, {id});
    // Without the current text, writing would replace the day's entries.
    if (!atuais)
        return false;
    QString atual;
    if (!atuais->isEmpty() && !atuais->first().isEmpty()) {
        const std::optional<QVariant> &v = atuais->first().first();
        if (v && v->typeId() == QMetaType::QString)
            atual = v->toString();
    }
    const QString nova = atual.isEmpty() ? entrada : atual + QLatin1Char('\n') + entrada;
    return rodarNoTrov(db, kGravacaoDoDiarioNoTrov, {nova, id}) >= 0;
}

} // namespace

QString TrovDatabase::dbPath()
{
    if (qEnvironmentVariableIsSet("TROV_DB_PATH"))
        return qEnvironmentVariable("TROV_DB_PATH");
    return QDir::homePath() + QStringLiteral("/.trovbase/trovbase.db");
}

bool TrovDatabase::appendJournal(const QDateTime &dia, const QString &entrada)
{
    const QDate data = dia.toLocalTime().date();
    sqlite3 *db = nullptr;
    const QByteArray caminho = QFile::encodeName(dbPath());
    if (sqlite3_open(caminho.constData(), &db) != SQLITE_OK || !db) {
        sqlite3_close(db);
        return false;
    }
    // Waits for the project manager's own writes, the BEGIN included.
    sqlite3_busy_timeout(db, kEsperaPeloTrovMs);
    bool ok = rodarNoTrov(db, "BEGIN IMMEDIATE", {}) >= 0;
    if (ok) {
        ok = acrescentarNoDiaDoTrov(db, data, entrada) && rodarNoTrov(db, "COMMIT", {}) >= 0;
        if (!ok)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return ok;
}

QString TrovDatabase::sanitize(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = limites.toNextBoundary();
        if (fim <= inicio)
            fim = texto.size();
        const QString grafema = texto.mid(inicio, fim - inicio);
        const char32_t base = grafema.toUcs4().value(0);
        const bool mantem = QChar::isLetterOrNumber(base) || grafema == QLatin1String(".")
                            || grafema == QLatin1String("-");
        resultado += mantem ? grafema : QStringLiteral("_");
        inicio = fim;
    }
    return resultado;
}
