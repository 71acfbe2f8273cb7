#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/FileIO.h"
#include "base/core/InicioEmUtf8.h"
#include "base/net/HttpClient.h"
#include "base/sync/Cifra.h"
#include "inbox/bridge/Quenvar.h"
#include "inbox/bridge/TrovDatabase.h"
#include "inbox/clients/Transporte.h"
#include "inbox/settings/AppSettings.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"

namespace {

constexpr int kEsperaDoRegistroDeMudancaMs = 20000;
constexpr qsizetype kBytesDaRespostaNaFalha = 120;

Error falhaDaPonte(Quenvar::Falha falha, const QString &texto)
{
    return Error{int(falha), texto};
}

// A name taken by a file, a folder or a link (even one pointing nowhere).
bool nomeOcupado(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.exists() || info.isSymLink();
}

QString pastaDeReferencia(const Quenvar::Projeto &projeto)
{
    return projeto.pasta + QStringLiteral("/reference");
}

bool dentroDe(const QString &caminho, const QString &raiz)
{
    return caminho == raiz || caminho.startsWith(raiz + u'/');
}

// The reference folder or its subfolder, created when missing; nothing when the subfolder
// leads out of the reference folder ("..", or a link that points away).
std::optional<QString> pastaDestino(const Quenvar::Projeto &projeto,
                                    const std::optional<QString> &subpasta)
{
    const QString raiz = QDir::cleanPath(pastaDeReferencia(projeto));
    QString destino = raiz;
    if (subpasta && !subpasta->isEmpty()) {
        destino = QDir::cleanPath(raiz + u'/' + *subpasta);
        if (!dentroDe(destino, raiz))
            return std::nullopt;
    }
    QDir().mkpath(destino); // a failure shows in the write or copy that follows
    const QString raizReal = QFileInfo(raiz).canonicalFilePath();
    const QString destinoReal = QFileInfo(destino).canonicalFilePath();
    if (!raizReal.isEmpty() && !destinoReal.isEmpty() && !dentroDe(destinoReal, raizReal))
        return std::nullopt;
    return destino;
}

// The file's bytes with one more block, a line feed put between when it lacks its last one; a
// missing file starts as `inicioNovo`. The bytes are kept as they are (whatever their
// encoding). A file that is there and cannot be read is never replaced: the failure is the
// notice naming it and why.
Result<QByteArray>
comAcrescimo(const QString &arquivo, const QString &inicioNovo, const QString &bloco)
{
    QByteArray texto = inicioNovo.toUtf8();
    const Result<QByteArray> lido = Utils::IO::readFile(arquivo);
    if (lido) {
        texto = lido.value();
    } else if (lido.code() != ENOENT) {
        const ArquivoIlegivel::Falha falha{arquivo, lido.message()};
        ArquivoIlegivel::recusar(QStringLiteral("inbox"), falha);
        return Result<QByteArray>::failure(ArquivoIlegivel::aviso(falha),
                                           int(Quenvar::Falha::escrita));
    }
    if (!texto.isEmpty() && !texto.endsWith('\n'))
        texto += '\n';
    return texto + bloco.toUtf8();
}

QString novoIdDaPonte(const QString &prefixo, int tamanho)
{
    static const QString kAlfabetoDoId = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString id = prefixo;
    for (int i = 0; i < tamanho; ++i)
        id += kAlfabetoDoId.at(
            int(QRandomGenerator::system()->bounded(quint32(kAlfabetoDoId.size()))));
    return id;
}

QString isoSemFracao(const QDateTime &momento)
{
    return momento.toUTC().toString(Qt::ISODate);
}

bool sincroniaCifrada()
{
    return UserDefaults::value(QStringLiteral("sincronizarCifrado")).toBool();
}

struct AjustesDoRegistro
{
    QString url;
    QString token;
    bool cifrar = false;
};

// Runs on a worker: seals the fields when asked, posts the record, reads the answer.
Result<void> enviarRegistro(const AjustesDoRegistro &ajustes,
                            const QString &entidade,
                            const QString &entidadeId,
                            QJsonObject campos)
{
    if (ajustes.cifrar) {
        const std::optional<QByteArray> chave = Quenvar::chave();
        if (!chave)
            return falhaDaPonte(
                Quenvar::Falha::semChave,
                QStringLiteral(
                    "Sincronia cifrada ligada sem a chave — gere ou cole em Ajustes › Sistema"));
        for (auto it = campos.begin(); it != campos.end(); ++it) {
            if (it.value().isNull())
                continue;
            Result<QString> selado = Cifra::cifrar(it.value(), *chave);
            if (!selado)
                return falhaDaPonte(Quenvar::Falha::cifra, selado.error().message);
            it.value() = selado.value();
        }
    }
    const QUrl url
        = TransporteDoInbox::enderecoParaToken(ajustes.url + QStringLiteral("/api/v1/mudancas"));
    if (url.isEmpty())
        return falhaDaPonte(
            Quenvar::Falha::enderecoInvalido,
            HttpClient::recusaDoToken(ajustes.url)
                .value_or(
                    QStringLiteral("Endereço do servidor de tarefas inválido em Ajustes › Inbox")));

    const QJsonObject mudanca{
        {QStringLiteral("id"),
         QStringLiteral("tvxmac-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower()},
        {QStringLiteral("entidade"), entidade},
        {QStringLiteral("entidadeId"), entidadeId},
        {QStringLiteral("campos"), campos},
        {QStringLiteral("em"), TransporteDoInbox::agora().toUTC().toString(Qt::ISODateWithMs)},
    };
    HttpRequest pedido;
    pedido.method = QByteArrayLiteral("POST");
    pedido.url = url.toString(QUrl::FullyEncoded);
    pedido.timeoutMs = kEsperaDoRegistroDeMudancaMs;
    pedido.headers = {{QByteArrayLiteral("Authorization"), "Bearer " + ajustes.token.toUtf8()},
                      {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    pedido.body = QJsonDocument(QJsonObject{{QStringLiteral("mudancas"), QJsonArray{mudanca}}})
                      .toJson(QJsonDocument::Compact);
    Result<HttpResponse> enviado = HttpClient::send(pedido);
    if (!enviado)
        return falhaDaPonte(Quenvar::Falha::rede, enviado.error().message);
    const HttpResponse &resposta = enviado.value();
    if (!resposta.error.isEmpty())
        return falhaDaPonte(Quenvar::Falha::rede, resposta.error);
    if (resposta.status != 200)
        return falhaDaPonte(
            Quenvar::Falha::servidor,
            QStringLiteral("O servidor respondeu %1 ").arg(resposta.status)
                + Utils::Strings::inicioEmUtf8(resposta.body, kBytesDaRespostaNaFalha));
    return {};
}

// Checks what needs no wait on the calling thread, then sends from a worker.
QFuture<Result<void>>
registrar(const QString &entidade, const QString &entidadeId, const QJsonObject &campos)
{
    const AppSettings::Valores valores = AppSettings::shared().valores();
    if (valores.quenvarToken.isEmpty())
        return QtFuture::makeReadyFuture(Result<void>(falhaDaPonte(
            Quenvar::Falha::semToken,
            QStringLiteral("Falta o token de tarefas e projetos em Ajustes › Inbox"))));
    const AjustesDoRegistro ajustes{valores.quenvarUrl, valores.quenvarToken, sincroniaCifrada()};
    return QtConcurrent::run(QThreadPool::globalInstance(),
                             [ajustes, entidade, entidadeId, campos] {
                                 return enviarRegistro(ajustes, entidade, entidadeId, campos);
                             });
}

} // namespace

namespace Quenvar {

std::optional<QString>
escreverNota(const Projeto &projeto, const QString &titulo, const QString &corpo)
{
    const std::optional<QString> pasta = pastaDestino(projeto, std::nullopt);
    if (!pasta)
        return std::nullopt;
    const QString base = *pasta + u'/' + TrovDatabase::sanitize(titulo);
    QString caminho = base + QStringLiteral(".md");
    for (int n = 2; nomeOcupado(caminho); ++n)
        caminho = base + u'-' + QString::number(n) + QStringLiteral(".md");
    const QString texto = QStringLiteral("# ") + titulo + QStringLiteral("\n\n") + corpo + u'\n';
    if (!Utils::IO::saveToFile(caminho, texto.toUtf8()))
        return std::nullopt;
    return caminho;
}

Result<void> acrescentarLink(const QString &nome,
                             const QString &url,
                             const Projeto &projeto,
                             const std::optional<QString> &subpasta)
{
    const std::optional<QString> pasta = pastaDestino(projeto, subpasta);
    if (!pasta)
        return falhaDaPonte(Falha::escrita, QStringLiteral("Não foi possível gravar o arquivo."));
    const QString arquivo = *pasta + QStringLiteral("/links.md");
    const QString linha
        = QStringLiteral("- [") + nome + QStringLiteral("](") + url + QStringLiteral(")\n");
    const Result<QByteArray> texto = comAcrescimo(arquivo, QStringLiteral("# Links\n\n"), linha);
    if (!texto)
        return texto.error();
    if (!Utils::IO::saveToFile(arquivo, texto.value()))
        return falhaDaPonte(Falha::escrita, QStringLiteral("Não foi possível gravar o arquivo."));
    return {};
}

Result<void> acrescentarContato(const QString &nome,
                                const QString &valor,
                                const QString &meio,
                                const std::optional<Projeto> &projeto)
{
    const std::optional<Projeto> alvo
        = projeto ? projeto : Quenvar::projeto(QStringLiteral("Contatos"));
    if (!alvo)
        return falhaDaPonte(Falha::projetoFaltando,
                            QStringLiteral("Projeto Contatos não está no Tarvix"));
    QStringList detalhes;
    if (!valor.isEmpty())
        detalhes << valor;
    if (!meio.isEmpty())
        detalhes << meio;
    const QString entrada = QStringLiteral("## ") + nome + QStringLiteral("\n\n")
                            + detalhes.join(QStringLiteral(" · ")) + QStringLiteral("\n\n");
    const std::optional<QString> pasta = pastaDestino(*alvo, std::nullopt);
    const QString arquivo
        = pasta.value_or(pastaDeReferencia(*alvo)) + QStringLiteral("/contatos.md");
    const Result<QByteArray> texto
        = comAcrescimo(arquivo, QStringLiteral("# Contatos\n\n"), entrada);
    if (!texto)
        return texto.error();
    if (!Utils::IO::saveToFile(arquivo, texto.value()))
        return falhaDaPonte(Falha::escrita, QStringLiteral("Não foi possível gravar o arquivo."));
    return {};
}

std::optional<QString> criarPasta(const Projeto &projeto, const QString &nome)
{
    QStringList pecas;
    for (const QString &peca : nome.split(u'/', Qt::SkipEmptyParts)) {
        const QString limpa = TrovDatabase::sanitize(peca);
        // "." and ".." would name this folder or lead out of the reference folder.
        if (!limpa.isEmpty() && limpa != u"." && limpa != u"..")
            pecas << limpa;
    }
    const QString relativo = pecas.join(u'/');
    if (relativo.isEmpty())
        return std::nullopt;
    const std::optional<QString> pasta = pastaDestino(projeto, relativo);
    if (!pasta || !QFileInfo(*pasta).isDir())
        return std::nullopt;
    return relativo;
}

std::optional<QString>
copiar(const QString &origem, const Projeto &projeto, const std::optional<QString> &subpasta)
{
    const std::optional<QString> pasta = pastaDestino(projeto, subpasta);
    if (!pasta || !QFileInfo(origem).isFile())
        return std::nullopt;
    const QString nome = QFileInfo(origem).fileName();
    // A leading dot starts a hidden name, not an extension.
    const qsizetype ponto = nome.lastIndexOf(u'.');
    const bool temExtensao = ponto > 0;
    const QString base = temExtensao ? nome.left(ponto) : nome;
    const QString extensao = temExtensao ? nome.mid(ponto) : QString();
    QString caminho = *pasta + u'/' + nome;
    for (int n = 2; nomeOcupado(caminho); ++n)
        caminho = *pasta + u'/' + base + u'-' + QString::number(n) + extensao;
    if (!QFile::copy(origem, caminho))
        return std::nullopt;
    return caminho;
}

std::optional<QString> anexar(const QString &origem, qint64 itemId)
{
    const QString pasta = casa() + QStringLiteral("/.quenvar/anexos");
    QDir().mkpath(pasta);
    const QString alvo = pasta + QStringLiteral("/tvx-") + QString::number(itemId) + u'-'
                         + QFileInfo(origem).fileName();
    if (nomeOcupado(alvo))
        return alvo;
    if (!QFile::copy(origem, alvo))
        return std::nullopt;
    return alvo;
}

QFuture<Result<void>>
criarProjeto(const QString &nome, const QString &categoria, const QString &descricao)
{
    QJsonObject campos{{QStringLiteral("nome"), nome}, {QStringLiteral("categoria"), categoria}};
    if (!descricao.isEmpty())
        campos.insert(QStringLiteral("descricao"), descricao);
    return registrar(QStringLiteral("projeto"), novoIdDaPonte(QStringLiteral("prj-"), 10), campos);
}

QFuture<Result<void>> criarTarefa(const QString &titulo,
                                  const QString &projeto,
                                  const std::optional<DateParser::ComHora> &vence,
                                  const QSet<QString> &tags,
                                  const QString &link,
                                  const QString &notas)
{
    QJsonObject campos{{QStringLiteral("titulo"), titulo}, {QStringLiteral("projeto"), projeto}};
    campos.insert(QStringLiteral("ordem"), TransporteDoInbox::agora().toSecsSinceEpoch());
    campos.insert(QStringLiteral("criadaEm"), isoSemFracao(TransporteDoInbox::agora()));
    if (!notas.isEmpty())
        campos.insert(QStringLiteral("notas"), notas);
    if (!link.isEmpty())
        campos.insert(QStringLiteral("link"), link);
    if (vence) {
        if (vence->hasTime) {
            campos.insert(QStringLiteral("vence"), isoSemFracao(vence->date));
            campos.insert(QStringLiteral("comHora"), true);
        } else {
            const QDateTime inicioDoDia(
                vence->date.toLocalTime().date(), QTime(0, 0), Qt::LocalTime);
            campos.insert(QStringLiteral("vence"), isoSemFracao(inicioDoDia));
        }
    }
    if (!tags.isEmpty()) {
        QStringList ordenadas(tags.begin(), tags.end());
        std::sort(ordenadas.begin(), ordenadas.end());
        campos.insert(QStringLiteral("tags"), QJsonArray::fromStringList(ordenadas));
    }
    return registrar(QStringLiteral("tarefa"), novoIdDaPonte(QStringLiteral("tar-"), 8), campos);
}

std::optional<QByteArray> chave()
{
    // This machine has one keychain: the copy a cloud keychain would hold is the same item.
    const Keychain::Leitura lida = Keychain::lerAgora(
        QStringLiteral("com.halvorn.quenvar.sincronia"), QStringLiteral("chave-c1"));
    if (lida.status != Keychain::Status::ok || lida.dados.size() != 32)
        return std::nullopt;
    return lida.dados;
}

} // namespace Quenvar
