#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Config.h"
#include "base/config/Log.h"
#include "base/core/FileIO.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/sync/ArquivosLocais.h"
#include "base/sync/Cifra.h"
#include "base/sync/Sincronia.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Etiquetas.h"
#include "platform/UserDefaults.h"

namespace {

const QString kChaveDaContaDona = QStringLiteral("contaDaSincronia");
const QString kChaveDoRotuloDaConta = QStringLiteral("contaDaSincronia.rotulo");

std::optional<QMap<QString, QString>> soltosDoJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    QMap<QString, QString> soltos;
    const QJsonObject objeto = valor.toObject();
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        soltos.insert(it.key(), it.value().toString());
    }
    return soltos;
}

std::optional<NucleoDaSincronia::Entidades> entidadesDoJson(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    NucleoDaSincronia::Entidades entidades;
    const QJsonObject tipos = valor.toObject();
    for (auto tipo = tipos.begin(); tipo != tipos.end(); ++tipo) {
        if (!tipo.value().isObject())
            return std::nullopt;
        QMap<QString, NucleoDaSincronia::Campos> doTipo;
        const QJsonObject ids = tipo.value().toObject();
        for (auto id = ids.begin(); id != ids.end(); ++id) {
            if (!id.value().isObject())
                return std::nullopt;
            doTipo.insert(id.key(), id.value().toObject());
        }
        entidades.insert(tipo.key(), doTipo);
    }
    return entidades;
}

// A shell word inside single quotes, an apostrophe written as '\''.
QString entreAspasSimples(const QString &texto)
{
    QString escrito = texto;
    escrito.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return u'\'' + escrito + u'\'';
}

int rankDoTipo(const QString &entidade)
{
    if (entidade == u"projeto")
        return 0;
    if (entidade == u"etiqueta")
        return 1;
    return 2;
}

// The state as last read or written, with the file's bytes: a round reads the file every 30 s,
// and while its bytes are the same their decoding (the base of every synced entity) is too.
struct EstadoLembrado
{
    QString caminho;
    QByteArray bytes;
    Sincronia::Estado estado;
};
QMutex g_travaDoLembrado;
std::optional<EstadoLembrado> g_lembrado;

void lembrar(const QString &caminho, const QByteArray &bytes, const Sincronia::Estado &estado)
{
    const QMutexLocker trava(&g_travaDoLembrado);
    g_lembrado = EstadoLembrado{caminho, bytes, estado};
}

void esquecerOEstado()
{
    const QMutexLocker trava(&g_travaDoLembrado);
    g_lembrado.reset();
}

std::optional<Sincronia::Estado> lembrado(const QString &caminho, const QByteArray &bytes)
{
    const QMutexLocker trava(&g_travaDoLembrado);
    if (!g_lembrado || g_lembrado->caminho != caminho || g_lembrado->bytes != bytes)
        return std::nullopt;
    return g_lembrado->estado;
}

} // namespace

// ---- Estado ---------------------------------------------------------------------------------

QString Sincronia::Estado::pasta()
{
    return Config::directory() + QStringLiteral("/sincronia");
}

QString Sincronia::Estado::caminho()
{
    return pasta() + QStringLiteral("/estado.json");
}

QStringList Sincronia::Estado::entidadesSincronizadas()
{
    return {QStringLiteral("projeto"), QStringLiteral("tarefa"), QStringLiteral("etiqueta")};
}

Result<Sincronia::Estado> Sincronia::Estado::ler()
{
    const QString arquivo = caminho();
    // The same bytes as last time decode the same: only a file that reads and differs is
    // decoded (and checked) again. Anything else, a read that fails included, takes the
    // whole road below.
    if (const Result<QByteArray> bytes = Utils::IO::readFile(arquivo); bytes && !bytes->isEmpty())
        if (std::optional<Estado> mesmo = lembrado(arquivo, bytes.value()))
            return std::move(*mesmo);
    esquecerOEstado();

    Estado estado;
    const ArquivoIlegivel::Leitura lida = ArquivoIlegivel::ler(
        arquivo, [](const QByteArray &bytes) { return QJsonDocument::fromJson(bytes).isObject(); });
    if (lida.ilegivel()) {
        ArquivoIlegivel::recusar(QStringLiteral("sincronia"), *lida.falha);
        return Result<Estado>::failure(lida.falha->arquivo + QStringLiteral(" ilegível (")
                                       + lida.falha->motivo + QLatin1Char(')'));
    }
    if (lida.estado != ArquivoIlegivel::Leitura::Estado::lido)
        return estado;
    const QJsonObject objeto = QJsonDocument::fromJson(lida.bytes).object();
    const QJsonValue cursor = objeto.value(QLatin1String("cursor"));
    if (cursor.isDouble() && cursor.toDouble() == double(cursor.toInteger()))
        estado.cursor = cursor.toInteger();
    if (auto soltos = soltosDoJson(objeto.value(QLatin1String("soltos"))))
        estado.soltos = std::move(*soltos);
    if (auto entidades = entidadesDoJson(objeto.value(QLatin1String("entidades"))))
        estado.entidades = std::move(*entidades);
    lembrar(arquivo, lida.bytes, estado);
    return estado;
}

Result<void> Sincronia::Estado::gravar() const
{
    if (!Config::ensureDirectory() || !Utils::IO::ensureFolder(pasta()))
        return Error{0, QStringLiteral("não consegui criar a pasta ") + pasta()};
    QJsonObject soltosJson;
    for (auto it = soltos.begin(); it != soltos.end(); ++it)
        soltosJson.insert(it.key(), it.value());
    QJsonObject entidadesJson;
    for (auto tipo = entidades.begin(); tipo != entidades.end(); ++tipo) {
        QJsonObject ids;
        for (auto id = tipo.value().begin(); id != tipo.value().end(); ++id)
            ids.insert(id.key(), id.value());
        entidadesJson.insert(tipo.key(), ids);
    }
    const QJsonObject objeto{{QStringLiteral("cursor"), cursor},
                             {QStringLiteral("soltos"), soltosJson},
                             {QStringLiteral("entidades"), entidadesJson}};
    const QString arquivo = caminho();
    const QByteArray bytes = QJsonDocument(objeto).toJson(QJsonDocument::Compact);
    Result<void> gravado = Utils::IO::saveToFile(arquivo, bytes);
    // What was just written reads back as this state: the next round need not decode it.
    if (gravado)
        lembrar(arquivo, bytes, *this);
    else
        esquecerOEstado();
    return gravado;
}

// ---- Remote items and the wire form ---------------------------------------------------------

Result<Sincronia::ItemRemoto> Sincronia::ItemRemoto::de(const QJsonObject &item,
                                                        const std::optional<QByteArray> &chave)
{
    ItemRemoto remoto;
    remoto.entidade = item.value(QLatin1String("entidade")).toString();
    remoto.id = item.value(QLatin1String("id")).toString();
    const QJsonValue apagado = item.value(QLatin1String("apagado"));
    if (apagado.isBool() && apagado.toBool())
        return remoto;
    QJsonObject campos = item.value(QLatin1String("campos")).toObject();
    for (auto it = campos.begin(); it != campos.end(); ++it) {
        if (!it.value().isString() || !it.value().toString().startsWith(QLatin1String("c1:")))
            continue;
        if (!chave)
            return falha(Falha::semChave);
        const Result<QJsonValue> aberto = Cifra::decifrar(it.value().toString(), *chave);
        if (!aberto)
            return falha(Falha::naoDecifra, remoto.entidade + u' ' + remoto.id);
        it.value() = aberto.value();
    }
    if (remoto.entidade == u"tarefa")
        campos = ArquivosLocais::datasNoFormatoDoApp(campos);
    remoto.campos = campos;
    return remoto;
}

Result<QJsonObject> Sincronia::json(const NucleoDaSincronia::Mudanca &mudanca,
                                    const std::optional<QByteArray> &cifrarCom)
{
    QJsonObject objeto = mudanca.paraJson();
    if (mudanca.apagar || !cifrarCom)
        return objeto;
    QJsonObject selados;
    for (auto it = mudanca.campos.begin(); it != mudanca.campos.end(); ++it) {
        if (it.value().isNull()) {
            selados.insert(it.key(), QJsonValue::Null);
            continue;
        }
        const Result<QString> selado = Cifra::cifrar(it.value(), *cifrarCom);
        if (!selado)
            return selado.error();
        selados.insert(it.key(), selado.value());
    }
    objeto.insert(QStringLiteral("campos"), selados);
    return objeto;
}

// ---- Project ids and the first-sync copy ----------------------------------------------------

QString Sincronia::novoIdDeProjeto()
{
    return Projetos::novoId();
}

void Sincronia::garantirIds()
{
    QList<QJsonObject> registro = ListaDeProjetos::brutos();
    const int novos = Projetos::darIdsQueFaltam(registro);
    if (novos == 0)
        return;
    aplicando = true;
    const std::optional<QString> erro = ListaDeProjetos::gravar(registro);
    aplicando = false;
    QString linha = QStringLiteral("sincronia: projetos que ganharam id: %1").arg(novos);
    if (erro)
        linha += QStringLiteral(" — mas falhou: ") + *erro;
    Log::write(linha);
}

QString Sincronia::pastaDaCopia()
{
    return Estado::pasta() + QStringLiteral("/copia-antes-da-sincronia");
}

void Sincronia::guardarCopiaInicialSePrecisar()
{
    const QString pasta = pastaDaCopia();
    if (QFileInfo(pasta).isDir())
        return;
    Config::ensureDirectory();
    (void)Utils::IO::ensureFolder(pasta);
    QStringList linhas{
        QStringLiteral("#!/bin/sh"),
        QStringLiteral("# Devolve os arquivos como estavam antes da primeira sincronia."),
        QStringLiteral("# Feche o Tarvix antes, e apague ~/.quenvar/sincronia/estado.json depois."),
        QStringLiteral("set -e"),
        QStringLiteral("cd \"$(dirname \"$0\")\""),
    };
    for (const QString &origem :
         {ListaDeProjetos::caminho(), CaixaDeTarefas::url(), Etiquetas::url()}) {
        if (!QFileInfo::exists(origem))
            continue;
        const QString nome = QFileInfo(origem).fileName();
        (void)QFile::copy(origem, pasta + u'/' + nome);
        linhas.append(QStringLiteral("cp ") + entreAspasSimples(nome) + u' '
                      + entreAspasSimples(origem));
    }
    const QString script = pasta + QStringLiteral("/desfazer.sh");
    if (Utils::IO::saveToFile(script, (linhas.join(u'\n') + u'\n').toUtf8()))
        QFile::setPermissions(script,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                  | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther);
    Log::write(QStringLiteral("sincronia: cópia dos arquivos em ") + pasta);
}

// ---- Applying remote items ------------------------------------------------------------------

Result<int> Sincronia::aplicarRemotos(const QList<ItemRemoto> &itens, Estado &estado)
{
    if (itens.isEmpty())
        return 0;
    // The task file is read, merged and written back whole: no other write may fall between.
    std::optional<Result<int>> aplicados;
    CaixaDeTarefas::comoDono([&] { aplicados = aplicarRemotosComoDono(itens, estado); });
    return std::move(*aplicados);
}

Result<int> Sincronia::aplicarRemotosComoDono(const QList<ItemRemoto> &itens, Estado &estado)
{
    Result<ArquivosLocais> lidos = ArquivosLocais::ler();
    if (!lidos)
        return falha(Falha::arquivoIlegivel, lidos.message());
    ArquivosLocais &arquivos = lidos.value();
    ArquivosLocais::Retrato retrato = arquivos.retrato(estado.soltos);

    QList<ItemRemoto> ordenados = itens;
    std::stable_sort(
        ordenados.begin(), ordenados.end(), [](const ItemRemoto &a, const ItemRemoto &b) {
            return rankDoTipo(a.entidade) < rankDoTipo(b.entidade);
        });
    const QStringList sincronizadas = Estado::entidadesSincronizadas();
    // What each written item's base was before the merge, for a file that then fails to write.
    struct Antes
    {
        QString entidade;
        QString id;
        std::optional<QJsonObject> base;
    };
    QList<Antes> escritos;
    for (const ItemRemoto &item : std::as_const(ordenados)) {
        if (!sincronizadas.contains(item.entidade))
            continue;
        auto &doRetrato = retrato.entidades[item.entidade];
        auto &daBase = estado.entidades[item.entidade];
        std::optional<QJsonObject> local;
        if (doRetrato.contains(item.id))
            local = doRetrato.value(item.id);
        std::optional<QJsonObject> base;
        if (daBase.contains(item.id))
            base = daBase.value(item.id);
        const auto [mesclado, novaBase] = NucleoDaSincronia::mesclar(local, base, item.campos);
        if (novaBase)
            daBase.insert(item.id, *novaBase);
        else
            daBase.remove(item.id);
        const auto comoValor
            = [](const std::optional<QJsonObject> &o) -> std::optional<QJsonValue> {
            if (!o)
                return std::nullopt;
            return QJsonValue(*o);
        };
        if (NucleoDaSincronia::igual(comoValor(mesclado), comoValor(local)))
            continue;
        bool escrito = false;
        if (item.entidade == u"tarefa")
            escrito = arquivos.escreverTarefa(item.id, mesclado, retrato, estado.soltos);
        else if (item.entidade == u"projeto")
            escrito = arquivos.escreverProjeto(item.id, mesclado, retrato, estado.soltos);
        else
            escrito = arquivos.escreverEtiqueta(item.id, mesclado);
        if (escrito) {
            // retrato.entidades may have been touched by the writer; look the kind up again.
            auto &atual = retrato.entidades[item.entidade];
            if (mesclado)
                atual.insert(item.id, *mesclado);
            else
                atual.remove(item.id);
            escritos.append({item.entidade, item.id, base});
        } else {
            auto &daBaseDeNovo = estado.entidades[item.entidade];
            if (base)
                daBaseDeNovo.insert(item.id, *base);
            else
                daBaseDeNovo.remove(item.id);
        }
    }
    aplicando = true;
    const ArquivosLocais::NaoGravados naoGravados = arquivos.gravar();
    aplicando = false;
    if (naoGravados.isEmpty())
        return int(escritos.size());
    // The base of a kind whose file was not written stays as it was, so the next round neither
    // takes the missing items for local deletions nor skips them as already applied.
    for (const Antes &antes : std::as_const(escritos)) {
        if (!naoGravados.contains(antes.entidade))
            continue;
        auto &daBase = estado.entidades[antes.entidade];
        if (antes.base)
            daBase.insert(antes.id, *antes.base);
        else
            daBase.remove(antes.id);
    }
    return falha(Falha::naoGravou, naoGravados.values().join(QStringLiteral("; ")));
}

// ---- The owner account ----------------------------------------------------------------------

void Sincronia::conferirConta(const QString &conta,
                              const Estado &estado,
                              const Credenciais &credenciais,
                              QObject *contexto,
                              std::function<void(const Result<void> &)> pronto)
{
    const auto adotar = [conta, pronto] {
        UserDefaults::setString(kChaveDaContaDona, conta);
        if (const auto sessao = fonteDaConta()->sessao())
            UserDefaults::setString(kChaveDoRotuloDaConta, sessao->rotulo());
        else
            UserDefaults::remove(kChaveDoRotuloDaConta);
        Log::write(QStringLiteral("sincronia: os dados deste computador são da conta ") + conta);
        pronto(Result<void>::success());
    };
    if (const auto dona = UserDefaults::string(kChaveDaContaDona)) {
        if (*dona == conta)
            pronto(Result<void>::success());
        else
            pronto(falha(Falha::contaDiferente));
        return;
    }
    if (estado.cursor <= 0) {
        adotar();
        return;
    }
    pedir(credenciais,
          QStringLiteral("mudancas?desde=0&limite=1"),
          std::nullopt,
          contexto,
          [adotar, pronto](const Result<QJsonObject> &resposta) {
              if (!resposta) {
                  pronto(resposta.error());
                  return;
              }
              const QJsonValue cursor = resposta->value(QLatin1String("cursor"));
              if (cursor.isDouble() && cursor.toDouble() == double(cursor.toInteger())
                  && cursor.toInteger() > 0)
                  adotar();
              else
                  pronto(falha(Falha::contaDiferente));
          });
}
