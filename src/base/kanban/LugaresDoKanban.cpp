#include "base/kanban/LugaresDoKanban.h"

#include <cerrno>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/core/FileIO.h"

namespace LugaresDoKanban {

namespace {

struct EstadoDosLugares
{
    std::optional<Mapa> cache;
    // The file held something that did not decode: it goes aside before the first write.
    bool ilegivel = false;
};

EstadoDosLugares &estadoDosLugares()
{
    static EstadoDosLugares estado;
    return estado;
}

// A member absent or null is no value; any other type than the expected one fails.
template <typename T>
bool lerMembroDoLugar(const QJsonObject &o, const char *chave, std::optional<T> &em)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isUndefined() || v.isNull())
        return true;
    if constexpr (std::is_same_v<T, double>) {
        if (!v.isDouble())
            return false;
        em = v.toDouble();
    } else {
        if (!v.isString())
            return false;
        em = v.toString();
    }
    return true;
}

// Moves an undecodable file out of the way; false when it is still there.
bool guardarOIlegivel()
{
    const QString nome = QStringLiteral("kanban.json.ilegivel-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString caminho = QFileInfo(url()).absolutePath() + QLatin1Char('/') + nome;
    if (!QFileInfo::exists(url()))
        return true;
    if (!QFileInfo::exists(caminho) && QFile::rename(url(), caminho)) {
        Log::write(QStringLiteral("kanban: kanban.json ilegível — guardado como ") + nome);
        return true;
    }
    Log::write(QStringLiteral(
        "kanban: kanban.json ilegível — não consegui guardá-lo, não gravei por cima"));
    return false;
}

} // namespace

QString url()
{
    return Config::directory() + QStringLiteral("/kanban.json");
}

std::optional<Mapa> decodificado(const QByteArray &bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return std::nullopt;
    Mapa out;
    const QJsonObject raiz = doc.object();
    for (auto it = raiz.begin(); it != raiz.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject o = it.value().toObject();
        Lugar lugar;
        if (!lerMembroDoLugar(o, "coluna", lugar.coluna)
            || !lerMembroDoLugar(o, "posicao", lugar.posicao)
            || !lerMembroDoLugar(o, "quadro", lugar.quadro)
            || !lerMembroDoLugar(o, "agente", lugar.agente))
            return std::nullopt;
        out.insert(it.key(), lugar);
    }
    return out;
}

QByteArray codificado(const Mapa &lugares)
{
    QJsonObject raiz;
    for (auto it = lugares.begin(); it != lugares.end(); ++it) {
        QJsonObject o;
        if (it->coluna)
            o.insert(QStringLiteral("coluna"), *it->coluna);
        if (it->posicao)
            o.insert(QStringLiteral("posicao"), *it->posicao);
        if (it->quadro)
            o.insert(QStringLiteral("quadro"), *it->quadro);
        if (it->agente)
            o.insert(QStringLiteral("agente"), *it->agente);
        raiz.insert(it.key(), o);
    }
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

const Mapa &todos()
{
    EstadoDosLugares &estado = estadoDosLugares();
    if (!estado.cache) {
        const auto bytes = Utils::IO::readFile(url());
        std::optional<Mapa> lido;
        if (bytes)
            lido = bytes->isEmpty() ? Mapa{} : decodificado(*bytes);
        estado.ilegivel = bytes ? !lido.has_value() : bytes.code() != ENOENT;
        estado.cache = lido.value_or(Mapa{});
    }
    return *estado.cache;
}

void salvar(const Mapa &lugares)
{
    todos(); // a file never read may be one to set aside
    EstadoDosLugares &estado = estadoDosLugares();
    estado.cache = lugares;
    if (estado.ilegivel) {
        if (!guardarOIlegivel())
            return;
        estado.ilegivel = false;
    }
    // A failure leaves the previous file; the cache keeps the change for this run.
    (void)Utils::IO::saveToFile(url(), codificado(lugares));
}

void prender(const QHash<QString, QString> &colunas)
{
    Mapa mapa = todos();
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        Lugar &lugar = mapa[it.key()];
        lugar.coluna = it.value();
    }
    salvar(mapa);
}

void trocarColunas(const QStringList &chaves,
                   const QHash<QString, QString> &renomes,
                   const QSet<QString> &removidas)
{
    if (renomes.isEmpty() && removidas.isEmpty())
        return;
    Mapa mapa = todos();
    for (const QString &chave : chaves) {
        const auto it = mapa.find(chave);
        if (it == mapa.end() || !it->coluna)
            continue;
        if (removidas.contains(*it->coluna))
            mapa.erase(it);
        else if (const auto novo = renomes.constFind(*it->coluna); novo != renomes.constEnd())
            it->coluna = *novo;
    }
    salvar(mapa);
}

void redefinirParaTeste()
{
    estadoDosLugares() = EstadoDosLugares{};
}

} // namespace LugaresDoKanban
