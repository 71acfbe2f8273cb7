#include "gui/mainwindow/thread/timeline/IconeAgente.h"

#include <cmath>

#include <QFontDatabase>
#include <QPainter>
#include <QRawFont>

#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

const char32_t kGlifo = 0xF16A6;
const QString kFonte = QStringLiteral("Symbols Nerd Font");

QFont fonteDoGlifo(qreal tamanho)
{
    QFont f(kFonte);
    f.setPointSizeF((tamanho + 2) * 0.75);
    return f;
}

bool fonteTemOGlifo(qreal tamanho)
{
    if (!QFontDatabase::families().contains(kFonte))
        return false;
    return QRawFont::fromFont(fonteDoGlifo(tamanho)).supportsCharacter(uint(kGlifo));
}

} // namespace

IconeAgente::IconeAgente(qreal tamanho, QWidget *parent)
    : QWidget(parent)
    , m_tamanho(tamanho)
    , m_comFonte(fonteTemOGlifo(tamanho))
{
    setObjectName(QStringLiteral("iconeAgente"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int lado = int(std::ceil(tamanho + (m_comFonte ? 2 : 0)));
    setFixedSize(lado, lado);
}

QSize IconeAgente::sizeHint() const
{
    return size();
}

void IconeAgente::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = EstiloDaThread::cor(VistaDaLista::Cor::secundaria, this);
    if (m_comFonte) {
        p.setFont(fonteDoGlifo(m_tamanho));
        p.setPen(cor);
        p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&kGlifo, 1));
        return;
    }
    SimbolosDaJanela::desenhar(p, QRectF(rect()), QStringLiteral("apple.terminal.fill"), cor);
}
