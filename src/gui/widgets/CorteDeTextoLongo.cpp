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
// character's shape follows.
constexpr qsizetype kFolgaDoCorte = 64;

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
            if (semQuebraNemOutraEscrita(c) && face.supportsCharacter(uint(c)))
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
    const QStringView vista(texto);
    for (qsizetype i = 0; i < vista.size(); ++i) {
        char32_t c = vista.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < vista.size() && vista.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(vista.at(i), vista.at(i + 1));
            ++i;
        }
        if ((face.de(c) & pedido) != pedido)
            return false;
    }
    return true;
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
    // Enough characters of each end for the width at four pixels each (a line of the narrowest
    // letters asks the whole text), and the margin.
    const qsizetype pedaco = kFolgaDoCorte + std::max(0, largura) / 4;
    const qsizetype guardados = modo == Qt::ElideMiddle ? 2 * pedaco : pedaco;
    // A left-to-right mark is plain and left to right, but the metrics' cut keeps it from the
    // part it leaves out, beside the ellipsis: only the whole text's cut has it.
    if (modo == Qt::ElideNone || texto.size() <= guardados + kFolgaDoCorte
        || !simples(texto, fonte, true) || texto.contains(QChar(0x200e)))
        return metricas.elidedText(texto, modo, largura);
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
    // A cut that keeps of each end less than its piece, by a margin, kept characters measured
    // with the same neighbours as in the whole text, and so is the whole text's cut. One that
    // reaches near a piece's end (narrow characters), or pieces that fit, ask the whole text.
    const QString deles = metricas.elidedText(pedacos, modo, largura);
    if (!deles.isEmpty() && deles.size() < pedaco - kFolgaDoCorte)
        return deles;
    return metricas.elidedText(texto, modo, largura);
}

} // namespace CorteDeTextoLongo
