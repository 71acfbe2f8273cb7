#include "share/Drophatch.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThreadPool>
#include <QUrl>

namespace {

constexpr int kVezesDeUmNome = 10000;

// The lists of one share, filled from the pool's threads.
struct Colheita
{
    QMutex trava;
    QStringList arquivos;
    QStringList textos;
    // What was shared and could not be staged, so the application can name it.
    QStringList falhas;
};

bool copiarConteudo(const QString &origem, QFile &destino)
{
    QFile fonte(origem);
    if (!fonte.open(QIODevice::ReadOnly))
        return false;
    QByteArray pedaco;
    while (!(pedaco = fonte.read(1 << 20)).isEmpty())
        if (destino.write(pedaco) != pedaco.size())
            return false;
    return fonte.error() == QFileDevice::NoError && destino.flush();
}

// A folder's contents into a folder just made: folders, files, and links as links. What is
// not copied (an unreadable file, a device or pipe) is left out and listed in `falhas`; the
// rest stays staged.
void copiarPasta(const QString &origem, const QString &destino, QStringList &falhas)
{
    QDirIterator it(origem,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(origem);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QFileInfo info = it.fileInfo();
        const QString alvo = destino + u'/' + base.relativeFilePath(caminho);
        bool copiou = false;
        if (info.isSymLink()) {
            copiou = QFile::link(info.symLinkTarget(), alvo);
        } else if (info.isDir()) {
            copiou = QDir().mkpath(alvo);
        } else if (info.isFile()) {
            QFile f(alvo);
            copiou
                = f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && copiarConteudo(caminho, f);
            f.close();
            if (!copiou && f.exists())
                f.remove();
        }
        if (!copiou)
            falhas.append(caminho);
    }
}

// Claims the first free name for `nome` in the staging folder by creating it (a folder for a
// folder), under the share's lock; the path, or nothing.
std::optional<QString>
reivindicar(Colheita &colheita, const QString &preparacao, const QString &nome, bool pasta)
{
    const QMutexLocker trava(&colheita.trava);
    for (int vez = 1; vez <= kVezesDeUmNome; ++vez) {
        const QString caminho = preparacao + u'/' + Drophatch::nomeNaVez(nome, vez);
        if (QFileInfo(caminho).exists() || QFileInfo(caminho).isSymLink())
            continue;
        if (pasta) {
            if (QDir().mkdir(caminho))
                return caminho;
        } else {
            QFile f(caminho);
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return caminho;
        }
        if (!QFileInfo(caminho).exists())
            return std::nullopt;
    }
    return std::nullopt;
}

void anotarArquivo(Colheita &colheita, const QString &caminho)
{
    const QMutexLocker trava(&colheita.trava);
    colheita.arquivos.append(caminho);
}

void anotarFalhas(Colheita &colheita, const QStringList &caminhos)
{
    const QMutexLocker trava(&colheita.trava);
    colheita.falhas += caminhos;
}

void prepararArquivo(Colheita &colheita, const QString &preparacao, const QString &origem)
{
    const QFileInfo info(origem);
    if (!info.exists()) {
        anotarFalhas(colheita, {origem});
        return;
    }
    QString nome = QFileInfo(info.canonicalFilePath()).fileName();
    if (nome.isEmpty() || nome == u'.' || nome == QLatin1String(".."))
        nome = QStringLiteral("arquivo");
    const bool pasta = info.isDir();
    const std::optional<QString> destino = reivindicar(colheita, preparacao, nome, pasta);
    if (!destino) {
        anotarFalhas(colheita, {origem});
        return;
    }
    bool copiou = false;
    if (pasta) {
        QStringList falhas;
        copiarPasta(info.canonicalFilePath(), *destino, falhas);
        anotarFalhas(colheita, falhas);
        copiou = true;
    } else {
        QFile f(*destino);
        copiou = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && copiarConteudo(origem, f);
        f.close();
        if (!copiou)
            QFile::remove(*destino);
    }
    if (copiou)
        anotarArquivo(colheita, *destino);
    else
        anotarFalhas(colheita, {origem});
}

void prepararImagem(Colheita &colheita, const QString &preparacao, const QByteArray &bytes)
{
    const QString nome = QStringLiteral("imagem-")
                         + QString::number(QDateTime::currentMSecsSinceEpoch())
                         + QStringLiteral(".png");
    const std::optional<QString> destino = reivindicar(colheita, preparacao, nome, false);
    if (!destino) {
        anotarFalhas(colheita, {nome});
        return;
    }
    QFile f(*destino);
    const bool gravou = f.open(QIODevice::WriteOnly | QIODevice::Truncate)
                        && f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (!gravou) {
        QFile::remove(*destino);
        anotarFalhas(colheita, {nome});
        return;
    }
    anotarArquivo(colheita, *destino);
}

// This share's own folder inside the staging folder, claimed by creating it: an earlier share
// whose files the application still attaches where they lie (an unsent capture, a saved draft)
// keeps them. Nothing when no folder can be made.
std::optional<QString> pastaDoCompartilhamento(const QString &raiz)
{
    if (!QDir().mkpath(raiz))
        return std::nullopt;
    const QString base = QString::number(QDateTime::currentMSecsSinceEpoch()) + u'-'
                         + QString::number(QCoreApplication::applicationPid());
    for (int vez = 1; vez <= kVezesDeUmNome; ++vez) {
        const QString caminho = raiz + u'/' + Drophatch::nomeNaVez(base, vez);
        if (QDir().mkdir(caminho))
            return caminho;
        if (!QFileInfo(caminho).exists() && !QFileInfo(caminho).isSymLink())
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

Drophatch::Item Drophatch::itemDoArgumento(const QString &argumento)
{
    if (!argumento.isEmpty() && QFileInfo::exists(argumento))
        return {Item::Tipo::arquivo, QFileInfo(argumento).absoluteFilePath(), {}};
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (esquema.match(argumento).hasMatch()) {
        const QUrl url(argumento, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile())
            return {Item::Tipo::arquivo, url.toLocalFile(), {}};
        if (url.isValid() && !url.scheme().isEmpty())
            return {Item::Tipo::endereco, url.toString(QUrl::FullyEncoded), {}};
    }
    // Text goes only through --text: a word that names no file is a file that is not there,
    // which the application names among what could not be shared.
    return {Item::Tipo::arquivo,
            argumento.isEmpty() ? argumento : QFileInfo(argumento).absoluteFilePath(),
            {}};
}

QString Drophatch::nomeNaVez(const QString &nome, int vez)
{
    if (vez <= 1)
        return nome;
    // A leading dot alone starts no extension (".bashrc").
    const qsizetype ponto = nome.lastIndexOf(u'.');
    if (ponto <= 0)
        return nome + u'-' + QString::number(vez);
    return nome.left(ponto) + u'-' + QString::number(vez) + nome.mid(ponto);
}

bool Drophatch::compartilhar(const QList<Item> &itens, const std::optional<QString> &container)
{
    if (!container)
        return false;
    const bool temArquivos = std::any_of(itens.cbegin(), itens.cend(), [](const Item &item) {
        return item.tipo == Item::Tipo::arquivo || item.tipo == Item::Tipo::imagem;
    });
    const std::optional<QString> pasta
        = temArquivos ? pastaDoCompartilhamento(*container + QStringLiteral("/share-staging"))
                      : std::nullopt;
    const QString preparacao = pasta.value_or(QString());

    Colheita colheita;
    QThreadPool cargas;
    for (const Item &item : itens) {
        cargas.start([&colheita, &preparacao, item] {
            switch (item.tipo) {
            case Item::Tipo::arquivo:
                if (preparacao.isEmpty())
                    anotarFalhas(colheita, {item.valor});
                else
                    prepararArquivo(colheita, preparacao, item.valor);
                break;
            case Item::Tipo::imagem:
                if (preparacao.isEmpty())
                    anotarFalhas(colheita, {QStringLiteral("imagem")});
                else
                    prepararImagem(colheita, preparacao, item.bytes);
                break;
            case Item::Tipo::endereco:
            case Item::Tipo::texto: {
                const QMutexLocker trava(&colheita.trava);
                colheita.textos.append(item.valor);
                break;
            }
            }
        });
    }
    cargas.waitForDone();
    // A folder left with nothing staged in it is no one's.
    if (pasta && colheita.arquivos.isEmpty())
        QDir(*pasta).removeRecursively();

    const QJsonObject manifesto{
        {QStringLiteral("files"), QJsonArray::fromStringList(colheita.arquivos)},
        {QStringLiteral("text"), colheita.textos.join(u'\n')},
        {QStringLiteral("at"), double(QDateTime::currentMSecsSinceEpoch()) / 1000.0},
        {QStringLiteral("failed"), QJsonArray::fromStringList(colheita.falhas)},
    };
    // Replaced whole, so the application never reads half a manifest.
    QSaveFile arquivo(*container + QStringLiteral("/share-manifest.json"));
    if (arquivo.open(QIODevice::WriteOnly)) {
        arquivo.write(QJsonDocument(manifesto).toJson(QJsonDocument::Compact));
        arquivo.commit();
    }

    QProcess abrir;
    abrir.start(QStringLiteral("xdg-open"), {QStringLiteral("tvxinboxmac://share")});
    if (abrir.waitForStarted())
        abrir.waitForFinished(30000);
    return true;
}
