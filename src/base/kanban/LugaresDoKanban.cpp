#include "base/kanban/LugaresDoKanban.h"

#include <QFuture>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/FileIO.h"
#include "base/core/LeituraDoJson.h"

namespace LugaresDoKanban {

namespace {

// What a worker made of the file: its places, when it read and decoded; nothing otherwise.
struct LidosAoLado
{
    QString caminho;
    std::optional<Mapa> lugares;
};

struct EstadoDosLugares
{
    std::optional<Mapa> cache;
    // The file held something that did not decode: the cache stands for no reading.
    std::optional<Falha> falha;
    std::optional<QFuture<LidosAoLado>> lendo;
};

const QString kArea = QStringLiteral("kanban");

bool decodifica(const QByteArray &bytes)
{
    return decodificado(bytes).has_value();
}

EstadoDosLugares &estadoDosLugares()
{
    static EstadoDosLugares estado;
    return estado;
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
        if (!lerOpcionalDoJson(o, "coluna", lugar.coluna)
            || !lerOpcionalDoJson(o, "posicao", lugar.posicao)
            || !lerOpcionalDoJson(o, "quadro", lugar.quadro)
            || !lerOpcionalDoJson(o, "agente", lugar.agente))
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

void lerAoLado()
{
    EstadoDosLugares &estado = estadoDosLugares();
    if (estado.cache || estado.lendo)
        return;
    // The path is the main thread's to work out; the worker only reads and decodes.
    estado.lendo = QtConcurrent::run([caminho = url()] {
        LidosAoLado lidos{caminho, std::nullopt};
        const Result<QByteArray> bytes = Utils::IO::readFile(caminho);
        if (bytes && !bytes->isEmpty())
            lidos.lugares = decodificado(*bytes);
        return lidos;
    });
}

namespace {

// The worker's places, when it decoded the file this process reads now.
std::optional<Mapa> tomarOsLidosAoLado(EstadoDosLugares &estado)
{
    if (!estado.lendo)
        return std::nullopt;
    LidosAoLado lidos = estado.lendo->result();
    estado.lendo.reset();
    if (!lidos.lugares || lidos.caminho != url())
        return std::nullopt;
    // As a reading of the file's own that decoded: a fault told before is over.
    ArquivoIlegivel::legivel(lidos.caminho);
    return std::move(lidos.lugares);
}

} // namespace

const Mapa &todos()
{
    EstadoDosLugares &estado = estadoDosLugares();
    if (!estado.cache) {
        if (std::optional<Mapa> lidos = tomarOsLidosAoLado(estado)) {
            estado.cache = std::move(lidos);
            estado.falha.reset();
            return *estado.cache;
        }
    }
    // A file that did not read is looked at again: once mended, its places come in.
    if (!estado.cache || estado.falha) {
        // The places the check decoded are the ones kept: a long board's file is decoded once.
        std::optional<Mapa> lidos;
        const ArquivoIlegivel::Leitura lida
            = ArquivoIlegivel::ler(url(), [&lidos](const QByteArray &bytes) {
                  lidos = decodificado(bytes);
                  return lidos.has_value();
              });
        estado.falha = lida.falha;
        if (lida.falha)
            ArquivoIlegivel::recusar(kArea, *lida.falha);
        estado.cache = lida.estado == ArquivoIlegivel::Leitura::Estado::lido
                           ? std::move(lidos).value_or(Mapa{})
                           : Mapa{};
    }
    return *estado.cache;
}

std::optional<Falha> falha()
{
    if (!estadoDosLugares().cache)
        todos();
    return estadoDosLugares().falha;
}

std::optional<Falha> recusa()
{
    todos(); // a file that did not read is looked at again
    if (const std::optional<Falha> lida = estadoDosLugares().falha)
        return lida;
    return ArquivoIlegivel::recusa(kArea, url(), decodifica);
}

QString Recusa::aviso() const
{
    if (ilegivel)
        return ArquivoIlegivel::aviso(*ilegivel);
    return ::tr(QStringLiteral("Não consegui gravar %@ (%@)."), url(), gravacao);
}

std::optional<Recusa> salvar(const Mapa &lugares)
{
    if (const std::optional<Falha> recusada = recusa())
        return Recusa{recusada, {}};
    const Result<void> gravado = Utils::IO::saveToFile(url(), codificado(lugares));
    if (!gravado.ok()) {
        Log::write(QStringLiteral("kanban: não consegui gravar ") + url() + QStringLiteral(" (")
                   + gravado.error().message + QLatin1Char(')'));
        return Recusa{std::nullopt, gravado.error().message};
    }
    estadoDosLugares().cache = lugares;
    return std::nullopt;
}

std::optional<Recusa> prender(const QHash<QString, QString> &colunas)
{
    Mapa mapa = todos();
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        Lugar &lugar = mapa[it.key()];
        lugar.coluna = it.value();
    }
    return salvar(mapa);
}

std::optional<Recusa> trocarColunas(const QStringList &chaves,
                                    const QHash<QString, QString> &renomes,
                                    const QSet<QString> &removidas)
{
    if (renomes.isEmpty() && removidas.isEmpty())
        return std::nullopt;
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
    return salvar(mapa);
}

void redefinirParaTeste()
{
    // A reading still going belongs to the folder of before.
    if (estadoDosLugares().lendo)
        estadoDosLugares().lendo->waitForFinished();
    estadoDosLugares() = EstadoDosLugares{};
}

} // namespace LugaresDoKanban
