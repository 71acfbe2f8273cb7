#include "gui/mainwindow/strips/FaixaDeVoz.h"

#include <QEasingCurve>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>

#include "base/config/Traducao.h"
#include "base/mainwindow/MedidorDaGravacao.h"
#include "base/mainwindow/PortaDoPipeline.h"
#include "base/mainwindow/VistaDasPecas.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/Repintura.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;

constexpr int kLarguraDaBarra = 4;
constexpr int kEspaco = 3;
constexpr int kAlturaDaFaixa = 28;

QColor vermelho(qreal opacidade, const QWidget *w)
{
    QColor c = cor(Cor::vermelho, w);
    c.setAlphaF(float(opacidade));
    return c;
}

// The red dot in front of a recording.
class PontoDaFaixa final : public QWidget
{
public:
    explicit PontoDaFaixa(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(8, 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cor(Cor::vermelho, this));
        p.drawEllipse(rect());
    }
};

} // namespace

BarrasDaGravacao::BarrasDaGravacao(MedidorDaGravacao &medidor, QWidget *parent)
    : QWidget(parent)
    , m_medidor(&medidor)
    , m_nivelDesenhado(medidor.nivel())
{
    setObjectName(QStringLiteral("barrasDaGravacao"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(9);
    m_barras = new QWidget(this);
    m_barras->setObjectName(QStringLiteral("barras"));
    m_barras->setFixedSize(VistaDasPecas::kBarras * kLarguraDaBarra
                               + (VistaDasPecas::kBarras - 1) * kEspaco,
                           kAlturaDaFaixa);
    m_barras->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(m_barras);
    m_tempo = new QLabel(VistaDasPecas::tempoDaGravacao(medidor.segundos()), this);
    m_tempo->setObjectName(QStringLiteral("tempoDaGravacao"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(11 * 0.75);
    m_tempo->setFont(mono);
    pintar(m_tempo, cor(Cor::secundaria, this));
    h->addWidget(m_tempo);

    m_animacao = new QVariantAnimation(this);
    m_animacao->setDuration(80);
    m_animacao->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animacao, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_nivelDesenhado = v.toDouble();
        update();
    });
    connect(&medidor, &MedidorDaGravacao::nivelChanged, this, &BarrasDaGravacao::aoMudarNivel);
    connect(&medidor, &MedidorDaGravacao::segundosChanged, this, [this](int s) {
        m_tempo->setText(VistaDasPecas::tempoDaGravacao(s));
    });
}

QList<double> BarrasDaGravacao::alturas() const
{
    QList<double> lista;
    const double nivel = m_medidor ? m_medidor->nivel() : 0;
    for (int i = 0; i < VistaDasPecas::kBarras; ++i)
        lista.append(VistaDasPecas::alturaDaBarra(i, nivel));
    return lista;
}

void BarrasDaGravacao::aoMudarNivel(float nivel)
{
    m_animacao->stop();
    m_animacao->setStartValue(m_nivelDesenhado);
    m_animacao->setEndValue(double(nivel));
    m_animacao->start();
}

void BarrasDaGravacao::paintEvent(QPaintEvent *)
{
    // The bars are painted on this widget over their own child's place.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(vermelho(0.85, this));
    const QRect area = m_barras->geometry();
    for (int i = 0; i < VistaDasPecas::kBarras; ++i) {
        const double altura = VistaDasPecas::alturaDaBarra(i, m_nivelDesenhado);
        const QRectF barra(area.left() + i * (kLarguraDaBarra + kEspaco),
                           area.top() + (kAlturaDaFaixa - altura) / 2.0,
                           kLarguraDaBarra,
                           altura);
        p.drawRoundedRect(barra, 2, 2);
    }
}

FaixaDeVoz::FaixaDeVoz(ModeloDaThread &modelo, const QString &destino, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("faixaDeVoz"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(11, 7, 11, 7);
    h->setSpacing(9);

    m_ponto = new PontoDaFaixa(this);
    h->addWidget(m_ponto);
    m_barras = new BarrasDaGravacao(*modelo.medidor(), this);
    h->addWidget(m_barras);
    m_reticencias = simbolo(QStringLiteral("ellipsis"), cor(Cor::secundaria, this), 11, this);
    h->addWidget(m_reticencias);
    m_transcrevendo = new QLabel(traduzido(QStringLiteral("transcrevendo…")), this);
    m_transcrevendo->setObjectName(QStringLiteral("transcrevendo"));
    m_transcrevendo->setFont(fonte(12));
    pintar(m_transcrevendo, cor(Cor::secundaria, this));
    h->addWidget(m_transcrevendo);
    m_destino = new QLabel(destino, this);
    m_destino->setObjectName(QStringLiteral("destinoDaVoz"));
    m_destino->setTextFormat(Qt::PlainText);
    m_destino->setFont(fonte(11));
    pintar(m_destino, cor(Cor::terciaria, this));
    h->addWidget(m_destino);
    h->addStretch(1);
    h->addSpacing(6);

    m_enviar = new QPushButton(traduzido(QStringLiteral("Enviar")), this);
    m_enviar->setObjectName(QStringLiteral("enviarGravacao"));
    m_enviar->setFocusPolicy(Qt::NoFocus);
    m_enviar->setFont(fonte(11));
    EstiloDaThread::destacar(m_enviar, true);
    connect(m_enviar, &QPushButton::clicked, this, [this] {
        m_modelo.portas().pipeline.aoAlternarGravacao();
    });
    h->addWidget(m_enviar);
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    m_cancelar->setObjectName(QStringLiteral("cancelarGravacao"));
    m_cancelar->setFocusPolicy(Qt::NoFocus);
    m_cancelar->setFont(fonte(11));
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        m_modelo.portas().pipeline.aoCancelarGravacao();
    });
    h->addWidget(m_cancelar);

    connect(&m_modelo, &ModeloDaThread::mudou, this, [this](ModeloDaThread::Campo campo) {
        if (campo == ModeloDaThread::Campo::gravando
            || campo == ModeloDaThread::Campo::transcrevendo)
            atualizar();
    });
    atualizar();
}

void FaixaDeVoz::setDestino(const QString &destino)
{
    m_destino->setText(destino);
}

void FaixaDeVoz::atualizar()
{
    m_gravando = m_modelo.gravando();
    m_ponto->setVisible(m_gravando);
    m_barras->setVisible(m_gravando);
    m_enviar->setVisible(m_gravando);
    m_cancelar->setVisible(m_gravando);
    m_reticencias->setVisible(!m_gravando);
    m_transcrevendo->setVisible(!m_gravando);
    update();
}

void FaixaDeVoz::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fundo = m_gravando ? vermelho(0.12, this) : cor(Cor::secundaria, this);
    if (!m_gravando)
        fundo.setAlphaF(0.10f);
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

QPushButton *
botaoDeDitar(const QString &nome, const QString &dica, std::function<void()> acao, QWidget *pai)
{
    auto *b = new QPushButton(pai);
    b->setObjectName(nome);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(15, 15));
    PapelAcessivel::nomearPelaDica(b, NomesDasTeclas::naTela(dica));
    QObject::connect(b, &QPushButton::clicked, b, std::move(acao));
    // Drawn again in the new palette as it was last shown: recording here or not.
    Repintura::aoMudarAPaleta(b, [b] {
        mostrarDitado(b, b->property("simbolo").toString() == QStringLiteral("stop.circle.fill"));
    });
    return b;
}

void mostrarDitado(QPushButton *botao, bool gravandoAqui)
{
    const QString nome
        = gravandoAqui ? QStringLiteral("stop.circle.fill") : QStringLiteral("mic.fill");
    // The active highlight, which a window in the background greys: the symbol is set once
    // for every state of the window.
    QPalette paleta = botao->palette();
    paleta.setCurrentColorGroup(QPalette::Active);
    botao->setIcon(icone(
        nome, SimbolosDaJanela::cor(gravandoAqui ? Cor::vermelho : Cor::destaque, paleta), 15));
    botao->setProperty("simbolo", nome);
}
