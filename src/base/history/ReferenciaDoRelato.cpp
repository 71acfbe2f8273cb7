#include "base/history/ReferenciaDoRelato.h"

#include <algorithm>
#include <cstring>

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

// Where `c` next stands at or after `i`; -1 when it does not.
qsizetype proximoByte(QByteArrayView texto, qsizetype i, char c)
{
    if (i >= texto.size())
        return -1;
    const void *p = std::memchr(texto.data() + i, c, size_t(texto.size() - i));
    return p ? static_cast<const char *>(p) - texto.data() : -1;
}

// "http://" or "https://" and what runs on, left to right, each after the one before. Every
// address holds a ':', rare in prose, so the scan jumps from one to the next.
template <typename Achado>
void enderecosWeb(QByteArrayView texto, Achado &&achado)
{
    qsizetype i = 0;
    for (qsizetype c = proximoByte(texto, i, ':'); c >= 0; c = proximoByte(texto, i, ':')) {
        qsizetype inicio = c - 5;
        qsizetype fim = inicio >= i ? fimCom(texto, inicio, "https://") : -1;
        if (fim < 0) {
            inicio = c - 4;
            fim = inicio >= i ? fimCom(texto, inicio, "http://") : -1;
        }
        if (fim < 0) {
            i = c + 1;
            continue;
        }
        achado(texto.sliced(inicio, fim - inicio));
        i = fim;
    }
}

// The real home folder with a '/' after it, as report paths begin with it; empty for "/" and
// "/Users", which the other prefixes cover. Kept per thread for the HOME it came from.
QByteArrayView prefixoDaCasa()
{
    struct Casa
    {
        QByteArray home;
        QByteArray prefixo;
    };
    thread_local Casa casa{QByteArray(), QByteArray()};
    thread_local bool feita = false;
    QByteArray home = qgetenv("HOME");
    if (!feita || home != casa.home) {
        const QString caminho = QDir::homePath();
        casa.prefixo = caminho.size() > 1 && caminho != QLatin1String("/Users")
                           ? caminho.toUtf8() + '/'
                           : QByteArray();
        casa.home = std::move(home);
        feita = true;
    }
    return casa.prefixo;
}

// Whether a path begins at `i`; the end of its run when it does, -1 when not.
qsizetype fimDoCaminho(QByteArrayView texto, qsizetype i, QByteArrayView daCasa)
{
    const char c = texto[i];
    qsizetype fim = -1;
    if (c == '~')
        fim = fimCom(texto, i, "~/");
    else if (c == '/')
        fim = fimCom(texto, i, "/Users/");
    if (fim < 0 && !daCasa.isEmpty() && c == daCasa.front())
        fim = fimCom(texto, i, daCasa);
    return fim;
}

// Paths under "~", "/Users" (reports written on the Mac name it) or the real home folder,
// left to right. Each prefix holds a '/' within its first bytes, so only the few starts
// before each '/' are tried.
template <typename Achado>
void caminhos(QByteArrayView texto, Achado &&achado)
{
    const QByteArrayView daCasa = prefixoDaCasa();
    // How far before its first '/' a prefix may begin.
    const qsizetype recuo = std::max<qsizetype>(1, daCasa.isEmpty() ? 0 : daCasa.indexOf('/'));
    qsizetype i = 0;
    for (qsizetype barra = proximoByte(texto, i, '/'); barra >= 0;
         barra = proximoByte(texto, i, '/')) {
        qsizetype fim = -1;
        qsizetype inicio = std::max(i, barra - recuo);
        for (; inicio <= barra && fim < 0; ++inicio)
            fim = fimDoCaminho(texto, inicio, daCasa);
        if (fim < 0) {
            i = barra + 1;
            continue;
        }
        --inicio;
        achado(texto.sliced(inicio, fim - inicio));
        i = fim;
    }
}

// Each address once, in first-seen order. A report names few, so they are compared in turn
// until there are enough to be worth a set.
class EnderecosVistos
{
public:
    void tomar(const QString &endereco)
    {
        if (endereco.isEmpty() || visto(endereco))
            return;
        if (!m_vistos.isEmpty() || m_out.size() >= kAteUmConjunto) {
            if (m_vistos.isEmpty()) {
                for (const ReferenciaDoRelato &r : std::as_const(m_out))
                    m_vistos.insert(r.endereco);
            }
            m_vistos.insert(endereco);
        }
        m_out.append(ReferenciaDoRelato{endereco});
    }
    QList<ReferenciaDoRelato> lista() && { return std::move(m_out); }

private:
    static constexpr qsizetype kAteUmConjunto = 16;

    bool visto(const QString &endereco) const
    {
        if (!m_vistos.isEmpty())
            return m_vistos.contains(endereco);
        return std::any_of(m_out.cbegin(), m_out.cend(), [&](const ReferenciaDoRelato &r) {
            return r.endereco == endereco;
        });
    }

    QList<ReferenciaDoRelato> m_out;
    QSet<QString> m_vistos;
};

} // namespace

QList<ReferenciaDoRelato> ReferenciaDoRelato::extrair(const QStringList &declaradas,
                                                      const TextoUtf8 &texto)
{
    EnderecosVistos enderecos;
    for (const QString &link : declaradas)
        enderecos.tomar(Utils::Strings::trimmedOf(link, kTrimSet));
    const QByteArray codificado = texto.emUtf8() ? QByteArray() : texto.toString().toUtf8();
    const QByteArrayView bytes = texto.emUtf8() ? texto.utf8() : QByteArrayView(codificado);
    // Every address and path holds a '/'.
    if (!bytes.contains('/'))
        return std::move(enderecos).lista();
    enderecosWeb(bytes, [&](QByteArrayView achado) {
        enderecos.tomar(
            QString::fromUtf8(semAsPontas(semAsPontas(achado, kPunctuation), kTrimSetUtf8)));
    });
    caminhos(bytes, [&](QByteArrayView achado) {
        const QByteArrayView found = semAsPontas(achado, kPunctuation);
        if (QFileInfo::exists(expand(QString::fromUtf8(found))))
            enderecos.tomar(QString::fromUtf8(semAsPontas(found, kTrimSetUtf8)));
    });
    return std::move(enderecos).lista();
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
