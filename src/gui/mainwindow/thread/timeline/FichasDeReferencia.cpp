#include "gui/mainwindow/thread/timeline/FichasDeReferencia.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/tasks/PecasDaEdicao.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;

const int kLarguraMaxima = 320;

QFont monoespacadaDaFicha(qreal pontos, QFont::Weight peso = QFont::Normal)
{
    QFont f = fonte(pontos, peso);
    f.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    f.setFamily(QStringLiteral("monospace"));
    return f;
}

// A small label on a rounded ground: the link number on yellow, the key hint on grey.
QLabel *plaquinha(const QString &texto, const QFont &f, QColor letra, QColor fundo, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(f);
    l->setContentsMargins(4, 1, 4, 1);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 3px; }")
                         .arg(letra.name(QColor::HexArgb), fundo.name(QColor::HexArgb)));
    return l;
}

} // namespace

FichaDeReferencia::FichaDeReferencia(ModeloDaThread &thread,
                                     const ReferenciaDoRelato &referencia,
                                     const Demanda &registro,
                                     bool primeira,
                                     std::optional<int> numero,
                                     QWidget *parent)
    : QAbstractButton(parent)
    , m_thread(thread)
    , m_referencia(referencia)
    , m_registro(registro)
    , m_existe(referencia.existe())
{
    setObjectName(QStringLiteral("referencia"));
    setProperty("endereco", referencia.endereco);
    // Named by the words it shows.
    PapelAcessivel::definir(this, QAccessible::Button);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_existe ? referencia.endereco
                        : ::tr(QStringLiteral("%@ — não está mais no disco"), referencia.endereco));
    const QColor frente = m_existe ? cor(Cor::destaque, this) : cor(Cor::secundaria, this);

    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(8, 4, 8, 4);
    linha->setSpacing(5);
    int ocupada = 16;
    if (numero) {
        QLabel *n = plaquinha(QString::number(*numero),
                              monoespacadaDaFicha(11, QFont::Bold),
                              Qt::black,
                              QColor(255, 214, 10),
                              this);
        n->setObjectName(QStringLiteral("numeroDoLink"));
        linha->addWidget(n, 0, Qt::AlignVCenter);
        ocupada += n->sizeHint().width() + 5;
    }
    QLabel *icone = simbolo(referencia.simbolo(), frente, 11, this);
    linha->addWidget(icone, 0, Qt::AlignVCenter);
    ocupada += 11 + 5;
    QLabel *dica = nullptr;
    if (primeira) {
        QColor fundo = cor(Cor::primaria, this);
        fundo.setAlphaF(0.1f);
        dica = plaquinha(NomesDasTeclas::naTela(QStringLiteral("⇧U")),
                         monoespacadaDaFicha(10),
                         Contraste::tomNaPlaca(palette(), 0.62, 0.1),
                         fundo,
                         this);
        dica->setObjectName(QStringLiteral("dicaDaTecla"));
        ocupada += dica->sizeHint().width() + 5;
    }
    // An address from the report, shown as written; cut in its middle to what the chip has,
    // at most its widest, and whole in the tool tip.
    auto *rotulo = new RotuloCortado(referencia.rotulo(), this);
    rotulo->setObjectName(QStringLiteral("rotulo"));
    rotulo->setCorte(Qt::ElideMiddle);
    rotulo->setToolTip(toolTip());
    QFont f = fonte(12);
    f.setStrikeOut(!m_existe);
    rotulo->setFont(f);
    pintar(rotulo, frente);
    const int espaco = std::max(40, kLarguraMaxima - ocupada);
    rotulo->setMaximumWidth(espaco);
    rotulo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    linha->addWidget(rotulo, 1, Qt::AlignVCenter);
    if (dica)
        linha->addWidget(dica, 0, Qt::AlignVCenter);
    for (QWidget *filho : findChildren<QWidget *>())
        filho->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMaximumWidth(kLarguraMaxima);
    // A narrow report gives the chip less than its address needs: the address is cut.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    connect(this, &QAbstractButton::clicked, this, &FichaDeReferencia::abrir);
}

void FichaDeReferencia::abrir()
{
    if (!m_thread.abrirImagem(m_referencia.endereco, m_registro))
        m_referencia.abrir();
}

QMenu *FichaDeReferencia::menu(QWidget *pai)
{
    auto *m = new QMenu(pai);
    const ReferenciaDoRelato ref = m_referencia;
    m->addAction(traduzido(QStringLiteral("Abrir")), m, [ref] { ref.abrir(); });
    if (!ref.endereco.toLower().startsWith(QLatin1String("http")))
        m->addAction(traduzido(QStringLiteral("Mostrar no gerenciador de arquivos")), m, [ref] {
            ref.mostrarNoFinder();
        });
    m->addAction(traduzido(QStringLiteral("Copiar endereço")), m, [ref] {
        auto *dados = new QMimeData;
        dados->setText(ref.endereco);
        QGuiApplication::clipboard()->setMimeData(dados);
    });
    return m;
}

void FichaDeReferencia::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *m = menu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->popup(event->globalPos());
    event->accept();
}

void FichaDeReferencia::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor destaque = cor(Cor::destaque, this);
    QColor fundo = destaque;
    fundo.setAlphaF(isDown() ? 0.18f : 0.1f);
    QColor borda = destaque;
    borda.setAlphaF(0.25f);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    p.fillPath(forma, fundo);
    p.setPen(QPen(borda, 1));
    p.drawPath(forma);
}

namespace FichasDeReferencia {

QWidget *referencias(ModeloDaThread &thread,
                     const QList<ReferenciaDoRelato> &referencias,
                     const Demanda &registro,
                     QWidget *pai)
{
    if (referencias.isEmpty())
        return nullptr;
    auto *fluxo = new PecasDaEdicao::Fluxo(6, 480, pai);
    fluxo->setObjectName(QStringLiteral("referencias"));
    const ModeloDaThread::DicasDeLink dicas = thread.dicasDeLink();
    for (qsizetype i = 0; i < referencias.size(); ++i) {
        const ReferenciaDoRelato &ref = referencias.at(i);
        const auto numero = dicas.contains(ref.endereco)
                                ? std::optional<int>(dicas.value(ref.endereco))
                                : std::nullopt;
        fluxo->acrescentar(new FichaDeReferencia(thread, ref, registro, i == 0, numero, fluxo));
    }
    return fluxo;
}

} // namespace FichasDeReferencia
