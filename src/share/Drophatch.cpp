#include "share/Drophatch.h"

#include <algorithm>

#include <dirent.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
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
    // What was shared and could not be staged, so the application can name it, and why
    // when it is known (a motivo* code by path).
    QStringList falhas;
    QJsonObject motivos;
};

// Why a path could not be staged, as the manifest names it.
const QString kPastaIlegivel = QStringLiteral("pastaIlegivel");
const QString kArquivoIlegivel = QStringLiteral("arquivoIlegivel");
const QString kNaoRegular = QStringLiteral("naoRegular");

using Falhas = QList<std::pair<QString, QString>>;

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

// Whether the folder's entries can be listed: a listing of a folder that cannot be opened is
// empty, which would lose its files without a word.
bool pastaLegivel(const QString &pasta)
{
    DIR *d = ::opendir(QFile::encodeName(pasta).constData());
    if (!d)
        return false;
    ::closedir(d);
    return true;
}

// A folder's contents into a folder just made: folders, files, and links as links. What is
// not copied (an unreadable folder or file, a device or pipe) is left out and listed in
// `falhas` with why; the rest stays staged.
void copiarPasta(const QString &origem, const QString &destino, Falhas &falhas)
{
    if (!pastaLegivel(origem)) {
        falhas.append({origem, kPastaIlegivel});
        return;
    }
    const QFileInfoList entradas = QDir(origem).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : entradas) {
        const QString caminho = info.filePath();
        const QString alvo = destino + u'/' + info.fileName();
        if (info.isSymLink()) {
            if (!QFile::link(info.symLinkTarget(), alvo))
                falhas.append({caminho, QString()});
        } else if (info.isDir()) {
            if (QDir().mkpath(alvo))
                copiarPasta(caminho, alvo, falhas);
            else
                falhas.append({caminho, QString()});
        } else if (info.isFile()) {
            QFile f(alvo);
            const bool aberto = f.open(QIODevice::WriteOnly | QIODevice::NewOnly);
            const bool copiou = aberto && copiarConteudo(caminho, f);
            f.close();
            if (!copiou && f.exists())
                f.remove();
            if (!copiou)
                falhas.append({caminho, aberto && !info.isReadable() ? kArquivoIlegivel : QString()});
        } else {
            falhas.append({caminho, kNaoRegular});
        }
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

void anotarFalhas(Colheita &colheita, const Falhas &falhas)
{
    const QMutexLocker trava(&colheita.trava);
    for (const auto &[caminho, motivo] : falhas) {
        colheita.falhas.append(caminho);
        if (!motivo.isEmpty())
            colheita.motivos.insert(caminho, motivo);
    }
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
    if (pasta && !pastaLegivel(info.canonicalFilePath())) {
        anotarFalhas(colheita, Falhas{{origem, kPastaIlegivel}});
        return;
    }
    if (!pasta && !info.isFile()) {
        anotarFalhas(colheita, Falhas{{origem, kNaoRegular}});
        return;
    }
    const std::optional<QString> destino = reivindicar(colheita, preparacao, nome, pasta);
    if (!destino) {
        anotarFalhas(colheita, {origem});
        return;
    }
    bool copiou = false;
    if (pasta) {
        Falhas falhas;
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
        anotarFalhas(colheita, Falhas{{origem, info.isReadable() ? QString() : kArquivoIlegivel}});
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

    QJsonObject manifesto{
        {QStringLiteral("files"), QJsonArray::fromStringList(colheita.arquivos)},
        {QStringLiteral("text"), colheita.textos.join(u'\n')},
        {QStringLiteral("at"), double(QDateTime::currentMSecsSinceEpoch()) / 1000.0},
        {QStringLiteral("failed"), QJsonArray::fromStringList(colheita.falhas)},
    };
    // Why, for the failures whose reason is known.
    if (!colheita.motivos.isEmpty())
        manifesto.insert(QStringLiteral("motivos"), colheita.motivos);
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
