// Previews, renaming and name parts of the reference-material screen's items.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "base/config/Traducao.h"
#include "base/core/Collation.h"
#include "base/core/Strings.h"
#include "base/history/Texto.h"
#include "base/references/AnexosDaThread.h"

namespace {

constexpr qint64 kLimiteDaPrevia = 200000;

Result<QUrl> recusaDoNome(AnexosDaThread::ErroDoNome erro, const QString &valor = QString())
{
    return Result<QUrl>::failure(AnexosDaThread::texto(erro, valor), int(erro));
}

} // namespace

QString AnexosDaThread::texto(ErroDoNome erro, const QString &valor)
{
    switch (erro) {
    case ErroDoNome::jaExiste:
        return ::tr(QStringLiteral("Já existe %@ nesta pasta."), valor);
    case ErroDoNome::sistema:
        return valor;
    case ErroDoNome::invalido:
        return traduzido(QStringLiteral("Nome vazio, com barra ou começando com ponto não serve."));
    }
    return valor;
}

QString AnexosDaThread::previa(const QUrl &arquivo)
{
    QFile f(arquivo.toLocalFile());
    if (!f.open(QIODevice::ReadOnly))
        return traduzido(QStringLiteral("(não consegui ler)"));
    QByteArray bytes = f.read(kLimiteDaPrevia);
    if (f.error() != QFileDevice::NoError)
        bytes.clear();
    f.close();
    // Invalid and cut sequences each become U+FFFD; no other encoding is guessed.
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8(bytes);
}

bool AnexosDaThread::podeRenomear(const Anexo &anexo)
{
    return !anexo.conteudo && !anexo.contato;
}

std::pair<QString, QString> AnexosDaThread::partesDoNome(const QString &nome, bool pasta)
{
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString extensao = ponto >= 0 ? nome.mid(ponto + 1) : QString();
    if (!pasta && !extensao.isEmpty() && Texto::caracteres(extensao) + 1 < Texto::caracteres(nome))
        return {nome.left(ponto), extensao};
    return {nome, QString()};
}

Result<QUrl> AnexosDaThread::renomearArquivo(const QUrl &url, const QString &nome)
{
    const QString novo = nome.trimmed();
    bool quebra = false;
    for (const QChar c : novo)
        quebra = quebra || Utils::Strings::isLineBreak(c) || c.isNull();
    if (novo.isEmpty() || novo.contains(QLatin1Char('/')) || novo.startsWith(QLatin1Char('.'))
        || quebra)
        return recusaDoNome(ErroDoNome::invalido);
    const QFileInfo atual(url.toLocalFile());
    if (atual.fileName() == novo)
        return url;
    const QString alvo = QDir(atual.path()).filePath(novo);
    const QByteArray de = QFile::encodeName(atual.filePath());
    const QByteArray para = QFile::encodeName(alvo);
    // Only a change of letter case on a volume that ignores case finds the item itself at the
    // new name; there the plain rename is the one way to rename it. Anywhere else the target
    // must not exist, and RENAME_NOREPLACE keeps that true up to the rename itself.
    struct stat fonte;
    struct stat destino;
    const bool mesmo = atual.fileName().compare(novo, Qt::CaseInsensitive) == 0
                       && ::lstat(de.constData(), &fonte) == 0
                       && ::lstat(para.constData(), &destino) == 0 && fonte.st_dev == destino.st_dev
                       && fonte.st_ino == destino.st_ino;
    int r
        = mesmo
              ? ::rename(de.constData(), para.constData())
              : ::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE);
    if (r != 0 && !mesmo && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the flag: test, then rename.
        struct stat existente;
        if (::lstat(para.constData(), &existente) == 0)
            errno = EEXIST;
        else
            r = ::rename(de.constData(), para.constData());
    }
    if (r != 0) {
        if (errno == EEXIST)
            return recusaDoNome(ErroDoNome::jaExiste, novo);
        return recusaDoNome(ErroDoNome::sistema, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return QUrl::fromLocalFile(alvo);
}

bool AnexosDaThread::antesNaPrevia(const EntradaDaPasta &a, const EntradaDaPasta &b)
{
    if (a.ehPasta != b.ehPasta)
        return a.ehPasta;
    return Utils::Strings::naturalLess(QFileInfo(a.url.toLocalFile()).fileName(),
                                       QFileInfo(b.url.toLocalFile()).fileName());
}

const QStringList &AnexosDaThread::extensoesDeTexto()
{
    static const QStringList lista{
        QStringLiteral("txt"),   QStringLiteral("md"),   QStringLiteral("markdown"),
        QStringLiteral("csv"),   QStringLiteral("tsv"),  QStringLiteral("json"),
        QStringLiteral("yml"),   QStringLiteral("yaml"), QStringLiteral("toml"),
        QStringLiteral("xml"),   QStringLiteral("html"), QStringLiteral("css"),
        QStringLiteral("js"),    QStringLiteral("mjs"),  QStringLiteral("ts"),
        QStringLiteral("tsx"),   QStringLiteral("jsx"),  QStringLiteral("swift"),
        QStringLiteral("py"),    QStringLiteral("rb"),   QStringLiteral("sh"),
        QStringLiteral("zsh"),   QStringLiteral("sql"),  QStringLiteral("log"),
        QStringLiteral("env"),   QStringLiteral("ini"),  QStringLiteral("conf"),
        QStringLiteral("plist"), QStringLiteral("go"),   QStringLiteral("rs"),
        QStringLiteral("java"),  QStringLiteral("kt"),   QStringLiteral("c"),
        QStringLiteral("h"),     QStringLiteral("m"),    QStringLiteral("cpp"),
        QStringLiteral("php"),   QStringLiteral("vue"),  QStringLiteral("svg")};
    return lista;
}

const QStringList &AnexosDaThread::extensoesDeImagem()
{
    static const QStringList lista{QStringLiteral("png"),
                                   QStringLiteral("jpg"),
                                   QStringLiteral("jpeg"),
                                   QStringLiteral("gif"),
                                   QStringLiteral("heic"),
                                   QStringLiteral("heif"),
                                   QStringLiteral("webp"),
                                   QStringLiteral("tiff"),
                                   QStringLiteral("tif"),
                                   QStringLiteral("bmp")};
    return lista;
}
