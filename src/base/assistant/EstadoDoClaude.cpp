#include "base/assistant/EstadoDoClaude.h"

#include <tuple>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include "base/config/Config.h"
#include "base/core/FileIO.h"

namespace {

// The last reading of ~/.claude.json and what the file looked like then. Main thread only.
struct LeituraDoArquivo
{
    QString arquivo;
    bool existia = false;
    qint64 tamanho = -1;
    QDateTime modificado;
    bool conectado = false;
    std::optional<QString> conta;
};

LeituraDoArquivo &ultimaLeitura()
{
    static LeituraDoArquivo leitura;
    return leitura;
}

int &leituras()
{
    static int n = 0;
    return n;
}

} // namespace

std::pair<bool, std::optional<QString>> EstadoDoClaude::lerConta(const QByteArray &json)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return {false, std::nullopt};
    const QJsonObject raiz = doc.object();
    const QJsonValue oauth = raiz.value(QLatin1String("oauthAccount"));
    if (oauth.isObject()) {
        const QJsonValue email = oauth.toObject().value(QLatin1String("emailAddress"));
        return {true, email.isString() ? std::optional<QString>(email.toString()) : std::nullopt};
    }
    const QJsonValue chave = raiz.value(QLatin1String("primaryApiKey"));
    if (chave.isString() && !chave.toString().isEmpty())
        return {true, std::nullopt};
    return {false, std::nullopt};
}

EstadoDoClaude EstadoDoClaude::conferir()
{
    EstadoDoClaude estado;
    estado.caminho = Config::acharClaude();
    if (!estado.caminho)
        return estado;

    const QString arquivo = QDir::homePath() + QStringLiteral("/.claude.json");
    const QFileInfo info(arquivo);
    LeituraDoArquivo &antes = ultimaLeitura();
    const bool existe = info.isFile();
    const bool igual
        = antes.arquivo == arquivo && antes.existia == existe
          && (!existe || (antes.tamanho == info.size() && antes.modificado == info.lastModified()));
    if (!igual) {
        LeituraDoArquivo nova;
        nova.arquivo = arquivo;
        nova.existia = existe;
        if (existe) {
            nova.tamanho = info.size();
            nova.modificado = info.lastModified();
            const Result<QByteArray> conteudo = Utils::IO::readFile(arquivo);
            if (conteudo) {
                ++leituras();
                std::tie(nova.conectado, nova.conta) = lerConta(conteudo.value());
            } else {
                // An unreadable file is read again at the next look.
                nova.arquivo.clear();
            }
        }
        antes = nova;
    }
    estado.conectado = antes.conectado;
    estado.conta = antes.conta;
    return estado;
}

int EstadoDoClaude::leiturasDoArquivo()
{
    return leituras();
}

std::optional<QString> EstadoDoClaude::versaoDe(const QByteArray &saida)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(saida);
    if (utf8.hasError())
        return std::nullopt;
    const QStringList partes = texto.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return std::nullopt;
    return partes.first();
}

EstadoDoClaude EstadoDoClaude::comVersaoDe(EstadoDoClaude fresca, const EstadoDoClaude &anterior)
{
    fresca.versao = fresca.caminho == anterior.caminho ? anterior.versao : std::nullopt;
    return fresca;
}

QString EstadoDoClaude::comandoDeInstalacao()
{
    return QStringLiteral("curl -fsSL https://claude.ai/install.sh | bash");
}
