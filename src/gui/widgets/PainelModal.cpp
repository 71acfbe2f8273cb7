#include "gui/widgets/PainelModal.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "gui/widgets/PapelAcessivel.h"

namespace {

// A frameless window gets no border or shadow from the window manager: without an edge of its
// own the panel runs into the window under it, whose lines seem to stop where it begins.
class MolduraDoPainel final : public QWidget
{
public:
    explicit MolduraDoPainel(QWidget *pai)
        : QWidget(pai, Qt::Tool | Qt::FramelessWindowHint)
    {}

    static constexpr int kBorda = 1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setPen(QPen(palette().color(QPalette::Mid), kBorda));
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

} // namespace

PainelModal::PainelModal(QObject *parent)
    : QObject(parent)
{}

PainelModal::~PainelModal()
{
    delete m_painel;
}

QString PainelModal::identificador()
{
    return QStringLiteral("modal-sem-animacao");
}

QRect PainelModal::posicaoSobre(const QRect &pai, const QSize &tamanho)
{
    const double descida = std::min(0.18 * pai.height(), 120.0);
    const int x = int(std::lround(pai.x() + pai.width() / 2.0 - tamanho.width() / 2.0));
    const int y = int(std::lround(pai.y() + descida));
    return QRect(QPoint(x, y), tamanho);
}

namespace {

// A panel's title to a screen reader: the one its content was given, else its first line.
QString tituloDoPainel(const QWidget *conteudo)
{
    if (!conteudo->windowTitle().isEmpty())
        return conteudo->windowTitle();
    if (!conteudo->accessibleName().isEmpty())
        return conteudo->accessibleName();
    for (const QLabel *l : conteudo->findChildren<QLabel *>()) {
        if (l->isHidden())
            continue;
        QString texto = l->text();
        if (Qt::mightBeRichText(texto)) {
            QTextDocument doc;
            doc.setHtml(texto);
            texto = doc.toPlainText();
        }
        texto = texto.simplified();
        if (!texto.isEmpty())
            return texto;
    }
    return {};
}

} // namespace

void PainelModal::mostrar(QWidget *conteudo, QWidget *janela)
{
    fechar();
    QWidget *pai = janela;
    if (!pai)
        pai = QApplication::activeWindow();
    m_ultimaAltura.reset();

    // A child window of its parent: it stays over it and moves with it; frameless, so the
    // window manager has no opening animation to play.
    auto *painel = new MolduraDoPainel(pai ? pai->window() : nullptr);
    painel->setObjectName(identificador());
    painel->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(painel);
    const int borda = MolduraDoPainel::kBorda;
    layout->setContentsMargins(borda, borda, borda, borda);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    conteudo->setParent(painel);
    layout->addWidget(conteudo);
    conteudo->installEventFilter(this);
    PapelAcessivel::definir(painel, QAccessible::Dialog, tituloDoPainel(conteudo));

    const QSize tamanho = painel->sizeHint().expandedTo(QSize(1, 1));
    if (pai) {
        painel->setGeometry(posicaoSobre(pai->window()->frameGeometry(), tamanho));
    } else {
        QScreen *tela = QGuiApplication::primaryScreen();
        const QRect area
            = tela ? tela->availableGeometry() : QRect(0, 0, tamanho.width(), tamanho.height());
        QRect r(QPoint(0, 0), tamanho);
        r.moveCenter(area.center());
        painel->setGeometry(r);
    }
    painel->show();
    painel->raise();
    painel->activateWindow();

    m_painel = painel;
    m_conteudo = conteudo;
    m_dona = pai ? pai->window() : nullptr;
}

void PainelModal::fechar()
{
    if (!m_painel)
        return;
    QWidget *painel = m_painel;
    m_painel = nullptr;
    m_conteudo = nullptr;
    painel->hide();
    painel->deleteLater();
    if (m_dona)
        m_dona->activateWindow();
}

void PainelModal::acompanhar(double altura)
{
    if (altura <= 0)
        return;
    if (!m_ultimaAltura) {
        m_ultimaAltura = altura;
        return;
    }
    const double diferenca = altura - *m_ultimaAltura;
    if (std::abs(diferenca) < 0.5)
        return;
    m_ultimaAltura = altura;
    QPointer<PainelModal> eu(this);
    QTimer::singleShot(0, this, [eu, diferenca] {
        if (!eu || !eu->m_painel)
            return;
        // The top edge stays; the bottom edge follows the content.
        QRect r = eu->m_painel->geometry();
        r.setHeight(int(std::lround(r.height() + diferenca)));
        eu->m_painel->setGeometry(r);
    });
}

bool PainelModal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_conteudo && m_conteudo
        && (evento->type() == QEvent::LayoutRequest || evento->type() == QEvent::Show)) {
        const int altura = m_conteudo->hasHeightForWidth()
                               ? m_conteudo->heightForWidth(m_conteudo->width())
                               : m_conteudo->sizeHint().height();
        acompanhar(altura);
    }
    return QObject::eventFilter(objeto, evento);
}

PainelDaVez::Troca PainelDaVez::trocar(const QString &qual,
                                       const QString &identidade,
                                       const std::function<QWidget *()> &criar,
                                       QWidget *janela)
{
    if (identidade == m_identidade)
        return Troca::nenhuma;
    const bool fechou = !m_identidade.isEmpty();
    m_identidade = identidade;
    m_qual = qual;
    if (fechou) {
        m_painel.fechar();
        m_conteudo = nullptr;
    }
    if (!qual.isEmpty()) {
        m_conteudo = criar();
        m_painel.mostrar(m_conteudo, janela);
        return Troca::abriu;
    }
    return fechou ? Troca::fechou : Troca::nenhuma;
}
