#include "gui/widgets/CorteDeTextoLongo.h"

#include <algorithm>
#include <vector>

#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QStringView>

namespace CorteDeTextoLongo {

namespace {

// How far inside the pieces kept of a long text a cut must fall: far past any neighbour a
// character's shape or kerning follows in a line of one face.
constexpr qsizetype kFolgaDoCorte = 24;

// Plain letters, digits and signs of the Latin script and those shared by every script: a line
// of them takes the font's first face alone, when the face has them all.
bool semQuebraNemOutraEscrita(char32_t c)
{
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029)
        return false;
    const QChar::Script escrita = QChar::script(c);
    return escrita == QChar::Script_Common || escrita == QChar::Script_Latin;
}

// Left to right, or neutral beside such characters: no mark or embedding turns the line.
bool daEsquerdaParaADireita(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
        return true;
    default:
        return false;
    }
}

// The first face of one font and what is known of each character of the Basic Multilingual
// Plane in it: whether it was asked, whether it is a plain one the face has, and whether it is
// also left to right.
struct Face
{
    enum : quint8 { visto = 1, simples = 2, daEsquerda = 4 };

    QRawFont face;
    bool temX = false;
    std::vector<quint8> basicos = std::vector<quint8>(0x10000, 0);

    quint8 de(char32_t c)
    {
        if (c >= 0x10000)
            return semQuebraNemOutraEscrita(c) && face.supportsCharacter(uint(c)) ? simples : 0;
        quint8 &sabido = basicos[size_t(c)];
        if (sabido == 0) {
            sabido = visto;
            // Half of a pair is read with its other half.
            if (!QChar::isSurrogate(c) && semQuebraNemOutraEscrita(c)
                && face.supportsCharacter(uint(c)))
                sabido |= simples | (daEsquerdaParaADireita(c) ? daEsquerda : 0);
        }
        return sabido;
    }
};

Face &faceDe(const QFont &fonte)
{
    // Main thread only, as the widgets that ask; a handful of fonts in a run.
    static QHash<QFont, Face *> faces;
    Face *&face = faces[fonte];
    if (!face) {
        face = new Face;
        face->face = QRawFont::fromFont(fonte);
        face->temX = face->face.isValid() && face->face.supportsCharacter(QLatin1Char('x'));
    }
    return *face;
}

bool simples(const QString &texto, const QFont &fonte, bool soDaEsquerda)
{
    Face &face = faceDe(fonte);
    if (!face.temX)
        return false;
    const quint8 pedido = Face::simples | (soDaEsquerda ? Face::daEsquerda : 0);
    // A description is read whole at each new text: a character already known plain takes one
    // look at its answer. Half a surrogate pair or a character never asked is never known plain.
    const quint8 *const sabidos = face.basicos.data();
    const char16_t *c = reinterpret_cast<const char16_t *>(texto.constData());
    const char16_t *const fim = c + texto.size();
    quint8 todos = Face::simples | Face::daEsquerda;
    while (c < fim) {
        if (const quint8 sabido = sabidos[*c]; sabido > Face::visto) {
            todos &= sabido;
            ++c;
            continue;
        }
        char32_t u = *c++;
        if (QChar::isHighSurrogate(u) && c < fim && QChar::isLowSurrogate(*c))
            u = QChar::surrogateToUcs4(char16_t(u), *c++);
        const quint8 sabido = face.de(u);
        if ((sabido & pedido) != pedido)
            return false;
        todos &= sabido;
    }
    return (todos & pedido) == pedido;
}

// How many characters `a` begins, or ends, with as `b` does.
qsizetype comecoComum(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

qsizetype fimComum(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

} // namespace

bool umaLinhaNaPrimeiraFace(const QString &texto, const QFont &fonte)
{
    return simples(texto, fonte, false);
}

bool umaLinhaDaEsquerdaNaPrimeiraFace(const QString &texto, const QFont &fonte)
{
    return simples(texto, fonte, true);
}

QString cortado(const QFontMetrics &metricas,
                const QFont &fonte,
                const QString &texto,
                Qt::TextElideMode modo,
                int largura)
{
    const auto curto = [&](qsizetype pedaco) {
        const qsizetype guardados = modo == Qt::ElideMiddle ? 2 * pedaco : pedaco;
        return texto.size() <= guardados + kFolgaDoCorte;
    };
    // Each end's piece holds what the width shows at four fifths of the font's average
    // character width (each end of a middle cut shows half the width), and the margin; a cut
    // that reaches into the margin (narrow characters) asks a piece twice as long. Shaping
    // pieces sized for the narrowest letters was most of a new row's cost.
    const int mostrada = modo == Qt::ElideMiddle ? std::max(0, largura) / 2 : std::max(0, largura);
    qsizetype pedaco
        = kFolgaDoCorte + qsizetype(mostrada) * 5 / (4 * std::max(1, metricas.averageCharWidth()));
    // A left-to-right mark is plain and left to right, but the metrics' cut keeps it from the
    // part it leaves out, beside the ellipsis: only the whole text's cut has it.
    if (modo == Qt::ElideNone || curto(pedaco) || !simples(texto, fonte, true)
        || texto.contains(QChar(0x200e)))
        return metricas.elidedText(texto, modo, largura);
    for (; !curto(pedaco); pedaco *= 2) {
        QString pedacos;
        switch (modo) {
        case Qt::ElideRight:
            pedacos = texto.left(pedaco);
            break;
        case Qt::ElideLeft:
            pedacos = texto.right(pedaco);
            break;
        case Qt::ElideMiddle:
        case Qt::ElideNone:
            pedacos = texto.left(pedaco) + texto.right(pedaco);
            break;
        }
        // A cut that keeps of each end less than its piece, by a margin, kept characters
        // measured with the same neighbours as in the whole text, and so is the whole text's
        // cut. One that reaches near a piece's end, or pieces that fit, are no answer. What
        // the cut kept of each end is no longer than what it shares with that end.
        QString deles = metricas.elidedText(pedacos, modo, largura);
        const qsizetype limite = pedaco - kFolgaDoCorte;
        const bool dentro = modo == Qt::ElideMiddle ? comecoComum(deles, pedacos) < limite
                                                          && fimComum(deles, pedacos) < limite
                                                    : deles.size() < limite;
        if (!deles.isEmpty() && dentro)
            return deles;
    }
    return metricas.elidedText(texto, modo, largura);
}

} // namespace CorteDeTextoLongo
