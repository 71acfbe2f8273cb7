#include "base/history/ReferenciaDoRelato.h"

#include <functional>

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include "base/core/Strings.h"
#include "platform/DesktopOpener.h"

namespace {

const QString kTrimSet = QStringLiteral(" \n\t.,;:)]}>\"'`");
constexpr QByteArrayView kTrimSetUtf8 = " \n\t.,;:)]}>\"'`";
constexpr QByteArrayView kPunctuation = ".,;:";

QString expand(const QString &path)
{
    if (path.startsWith(QLatin1Char('~')))
        return QDir::homePath() + path.mid(1);
    return path;
}

// The bytes an address or path runs through in a report's text: all but ASCII blanks,
// quotes, angle brackets, backquote, ")" and "]". Every byte of a multi-byte character runs.
bool corre(char c)
{
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case '"':
    case '\'':
    case '<':
    case '>':
    case '`':
    case ')':
    case ']':
        return false;
    default:
        return true;
    }
}

qsizetype fimDaCorrida(QByteArrayView texto, qsizetype i)
{
    while (i < texto.size() && corre(texto[i]))
        ++i;
    return i;
}

// The end of an address that begins at `i` with `prefixo` and runs on for at least one byte;
// -1 when there is none. The set holds ASCII only, so the ends stay on character boundaries.
qsizetype fimCom(QByteArrayView texto, qsizetype i, QByteArrayView prefixo)
{
    if (!texto.sliced(i).startsWith(prefixo))
        return -1;
    const qsizetype fim = fimDaCorrida(texto, i + prefixo.size());
    return fim > i + prefixo.size() ? fim : -1;
}

QByteArrayView semAsPontas(QByteArrayView texto, QByteArrayView conjunto)
{
    while (!texto.isEmpty() && conjunto.contains(texto.front()))
        texto = texto.sliced(1);
    while (!texto.isEmpty() && conjunto.contains(texto.back()))
        texto.chop(1);
    return texto;
}

// "http://" or "https://" and what runs on, left to right, each after the one before.
void enderecosWeb(QByteArrayView texto, const std::function<void(QByteArrayView)> &achado)
{
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype p = texto.indexOf("http", i);
        if (p < 0)
            return;
        qsizetype fim = fimCom(texto, p, "https://");
        if (fim < 0)
            fim = fimCom(texto, p, "http://");
        if (fim < 0) {
            i = p + 1;
            continue;
        }
        achado(texto.sliced(p, fim - p));
        i = fim;
    }
}

// Paths under "~", "/Users" (reports written on the Mac name it) or the real home folder.
void caminhos(QByteArrayView texto, const std::function<void(QByteArrayView)> &achado)
{
    const QString home = QDir::homePath();
    const QByteArray daCasa
        = home.size() > 1 && home != QLatin1String("/Users") ? home.toUtf8() + '/' : QByteArray();
    qsizetype i = 0;
    while (i < texto.size()) {
        const char c = texto[i];
        qsizetype fim = -1;
        if (c == '~')
            fim = fimCom(texto, i, "~/");
        else if (c == '/')
            fim = fimCom(texto, i, "/Users/");
        if (fim < 0 && !daCasa.isEmpty() && c == daCasa.front())
            fim = fimCom(texto, i, daCasa);
        if (fim < 0) {
            ++i;
            continue;
        }
        achado(texto.sliced(i, fim - i));
        i = fim;
    }
}

} // namespace

QList<ReferenciaDoRelato> ReferenciaDoRelato::extrair(const QStringList &declaradas,
                                                      const TextoUtf8 &texto)
{
    QList<ReferenciaDoRelato> out;
    QSet<QString> taken;
    auto take = [&](const QString &address) {
        if (address.isEmpty() || taken.contains(address))
            return;
        taken.insert(address);
        out.append(ReferenciaDoRelato{address});
    };
    for (const QString &link : declaradas)
        take(Utils::Strings::trimmedOf(link, kTrimSet));
    const QByteArray codificado = texto.emUtf8() ? QByteArray() : texto.toString().toUtf8();
    const QByteArrayView bytes = texto.emUtf8() ? texto.utf8() : QByteArrayView(codificado);
    enderecosWeb(bytes, [&](QByteArrayView achado) {
        take(QString::fromUtf8(semAsPontas(semAsPontas(achado, kPunctuation), kTrimSetUtf8)));
    });
    if (bytes.contains('/')) {
        caminhos(bytes, [&](QByteArrayView achado) {
            const QByteArrayView found = semAsPontas(achado, kPunctuation);
            if (QFileInfo::exists(expand(QString::fromUtf8(found))))
                take(QString::fromUtf8(semAsPontas(found, kTrimSetUtf8)));
        });
    }
    return out;
}

bool ReferenciaDoRelato::web() const
{
    return endereco.toLower().startsWith(QLatin1String("http"));
}

QString ReferenciaDoRelato::caminho() const
{
    return expand(endereco);
}

QString ReferenciaDoRelato::rotulo() const
{
    if (!web()) {
        QString path = caminho();
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        const QString name = QFileInfo(path).fileName();
        return name.isEmpty() ? path : name;
    }
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid())
        return endereco;
    QString label = url.host().isEmpty() ? endereco : url.host();
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        label += QLatin1Char('/') + parts.mid(qMax<qsizetype>(0, parts.size() - 2)).join(u'/');
    return label;
}

QString ReferenciaDoRelato::simbolo() const
{
    if (web())
        return QStringLiteral("globe");
    const QFileInfo info(caminho());
    if (info.isDir())
        return QStringLiteral("folder");
    const QString ext = info.suffix().toLower();
    static const QStringList photos{QStringLiteral("png"),
                                    QStringLiteral("jpg"),
                                    QStringLiteral("jpeg"),
                                    QStringLiteral("gif"),
                                    QStringLiteral("heic"),
                                    QStringLiteral("webp")};
    if (photos.contains(ext))
        return QStringLiteral("photo");
    if (ext == QLatin1String("pdf"))
        return QStringLiteral("doc.richtext");
    if (ext == QLatin1String("mp4") || ext == QLatin1String("mov") || ext == QLatin1String("m4v"))
        return QStringLiteral("film");
    if (ext == QLatin1String("md") || ext == QLatin1String("txt"))
        return QStringLiteral("doc.text");
    return QStringLiteral("doc");
}

bool ReferenciaDoRelato::existe() const
{
    return web() || QFileInfo::exists(caminho());
}

void ReferenciaDoRelato::abrir() const
{
    DesktopOpener::open(DesktopOpener::fromText(endereco));
}

void ReferenciaDoRelato::mostrarNoFinder() const
{
    DesktopOpener::reveal(endereco);
}
