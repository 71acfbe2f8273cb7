#include "gui/intake/HUDController.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QVariantAnimation>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"

namespace {

constexpr double kWeights[15]
    = {0.3, 0.45, 0.6, 0.78, 0.92, 1.0, 0.88, 1.0, 0.88, 1.0, 0.92, 0.78, 0.6, 0.45, 0.3};
constexpr int kBarWidth = 6;
constexpr int kBarSpacing = 4;
constexpr int kMeterHeight = 56;

// The pulsing red microphone.
class MicDot final : public QWidget
{
public:
    explicit MicDot(QWidget *parent)
        : QWidget(parent)
        , m_pulse(new QVariantAnimation(this))
    {
        setFixedSize(30, 30);
        m_pulse->setStartValue(0.85);
        m_pulse->setKeyValueAt(0.5, 1.3);
        m_pulse->setEndValue(0.85);
        m_pulse->setDuration(1400);
        m_pulse->setEasingCurve(QEasingCurve::InOutSine);
        m_pulse->setLoopCount(-1);
        connect(m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    void setPulsing(bool on)
    {
        if (on)
            m_pulse->start();
        else
            m_pulse->stop();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double scale = m_pulse->state() == QAbstractAnimation::Running
                                 ? m_pulse->currentValue().toDouble()
                                 : 0.85;
        const QPointF centre = rect().center() + QPointF(0.5, 0.5);
        QColor halo(Qt::red);
        halo.setAlphaF(0.25);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, 13 * scale, 13 * scale);
        // A small microphone: capsule, cradle and stand.
        p.setBrush(Qt::red);
        p.drawRoundedRect(QRectF(centre.x() - 3, centre.y() - 8, 6, 11), 3, 3);
        QPen pen(Qt::red, 1.6);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(centre.x() - 5.5, centre.y() - 4, 11, 9), 180 * 16, 180 * 16);
        p.drawLine(QPointF(centre.x(), centre.y() + 5), QPointF(centre.x(), centre.y() + 8));
    }

private:
    QVariantAnimation *m_pulse;
};

QPushButton *hint(const QString &key, const QString &label, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    auto *row = Disposicao::emLinha(button, {}, 4);
    auto *keyLabel = new QLabel(NomesDasTeclas::naTela(key), button);
    QFont keyFont = keyLabel->font();
    keyFont.setPointSizeF(10);
    keyFont.setWeight(QFont::DemiBold);
    keyLabel->setFont(keyFont);
    keyLabel->setStyleSheet(QStringLiteral(
        "color: white; background: rgba(255,255,255,0.12); border-radius: 4px; padding: 1px 5px;"));
    auto *text = new QLabel(traduzido(label), button);
    // Its words are in labels inside it: the button itself carries them, and the key.
    button->setAccessibleName(text->text());
    button->setAccessibleDescription(keyLabel->text());
    QFont textFont = text->font();
    textFont.setPointSizeF(11);
    text->setFont(textFont);
    text->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.6);"));
    row->addWidget(keyLabel);
    row->addWidget(text);
    // The key's style sheet pads it: measured once it applies.
    button->ensurePolished();
    button->setMinimumSize(row->sizeHint());
    return button;
}

} // namespace

// ---- Level meter --------------------------------------------------------------------------

LevelMeter::LevelMeter(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    setFixedHeight(kMeterHeight);
    setMinimumWidth(15 * kBarWidth + 14 * kBarSpacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animation->setDuration(80);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toFloat();
        update();
    });
}

QList<double> LevelMeter::alturas(float level)
{
    QList<double> heights;
    for (const double weight : kWeights)
        heights << std::max(weight * double(level) * 46 + 10, 10.0);
    return heights;
}

void LevelMeter::setLevel(float level)
{
    m_animation->stop();
    m_animation->setStartValue(m_shown);
    m_animation->setEndValue(level);
    m_animation->start();
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor bar(Qt::red);
    bar.setAlphaF(0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    const QList<double> heights = alturas(m_shown);
    for (int i = 0; i < heights.size(); ++i) {
        const double x = i * (kBarWidth + kBarSpacing);
        const double h = heights.at(i);
        p.drawRoundedRect(QRectF(x, (height() - h) / 2, kBarWidth, h), 3, 3);
    }
}

// ---- Panel -------------------------------------------------------------------------------

HUDPanel::HUDPanel(HUDModel &model, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::NoDropShadowWindowHint)
    , m_model(model)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(460, 96);
    setFocusPolicy(Qt::StrongFocus);
    PapelAcessivel::definir(this, QAccessible::Window, traduzido(QStringLiteral("Ditado")));

    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(18, 15, 18, 15);

    auto *listening = new QWidget(this);
    auto *row = Disposicao::emLinha(listening, {}, 14);
    auto *mic = new MicDot(listening);
    m_mic = mic;
    m_meter = new LevelMeter(listening);
    row->addWidget(mic, 0, Qt::AlignVCenter);
    row->addWidget(m_meter, 1, Qt::AlignVCenter);
    auto *hints = new QHBoxLayout;
    hints->setSpacing(12);
    QPushButton *send = hint(QStringLiteral("⏎"), QStringLiteral("enviar"), listening);
    QPushButton *cancel = hint(QStringLiteral("esc"), QStringLiteral("cancelar"), listening);
    hints->addWidget(send);
    hints->addWidget(cancel);
    row->addLayout(hints);
    connect(send, &QPushButton::clicked, &m_model, &HUDModel::envioPedido);
    connect(cancel, &QPushButton::clicked, &m_model, &HUDModel::cancelamentoPedido);

    auto *failed = new QWidget(this);
    auto *failedRow = Disposicao::emLinha(failed, {}, 10);
    auto *icon = new QLabel(failed);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(18, 18));
    icon->setStyleSheet(QStringLiteral("color: orange;"));
    m_failure = new QLabel(failed);
    m_failure->setWordWrap(true);
    m_failure->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = m_failure->font();
    font.setPointSizeF(13);
    m_failure->setFont(font);
    m_failure->setStyleSheet(QStringLiteral("color: white;"));
    // At most three lines; the rest is cut.
    m_failure->setMaximumHeight(QFontMetrics(font).lineSpacing() * 3);
    failedRow->addWidget(icon, 0, Qt::AlignTop);
    failedRow->addWidget(m_failure, 1, Qt::AlignTop);

    m_pages->addWidget(listening);
    m_pages->addWidget(failed);
    // Wider than its usual size where a larger font needs it for the keys' hints.
    setFixedWidth(std::max(width(), minimumSizeHint().width()));

    connect(&m_model, &HUDModel::stateChanged, this, &HUDPanel::applyState);
    connect(&m_model, &HUDModel::levelChanged, m_meter, &LevelMeter::setLevel);
    applyState(m_model.state());
}

bool HUDPanel::mostrandoFalha() const
{
    return m_pages->currentIndex() == 1;
}

void HUDPanel::applyState(const DictationState &state)
{
    auto *mic = static_cast<MicDot *>(m_mic);
    if (state.kind == DictationState::Kind::listening) {
        m_pages->setCurrentIndex(0);
        mic->setPulsing(true);
    } else {
        m_failure->setText(traduzido(state.message));
        m_pages->setCurrentIndex(1);
        mic->setPulsing(false);
    }
}

void HUDPanel::keyPressEvent(QKeyEvent *event)
{
    if (!m_teclado) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit returnPressionado();
        return;
    case Qt::Key_Escape:
        emit escapePressionado();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void HUDPanel::paintEvent(QPaintEvent *)
{
    QColor stroke(Qt::white);
    stroke.setAlphaF(0.12);
    FundoFlutuante::contornar(*this, 16, QColor(30, 30, 32, 225), stroke);
}

// ---- Controller --------------------------------------------------------------------------

HUDController::HUDController(Agendar agendar, QObject *parent)
    : QObject(parent)
    , m_agendar(std::move(agendar))
{
    if (!m_agendar) {
        m_agendar = [this](std::chrono::milliseconds delay, std::function<void()> job) {
            QTimer::singleShot(delay, this, std::move(job));
        };
    }
    connect(&m_model, &HUDModel::envioPedido, this, &HUDController::pediuEnviar);
    connect(&m_model, &HUDModel::cancelamentoPedido, this, &HUDController::pediuCancelar);
}

HUDController::~HUDController()
{
    delete m_panel;
}

void HUDController::show(bool activating)
{
    ++m_generation;
    if (!m_panel) {
        m_panel = new HUDPanel(m_model);
        connect(m_panel, &HUDPanel::returnPressionado, this, &HUDController::pediuEnviar);
        connect(m_panel, &HUDPanel::escapePressionado, this, &HUDController::pediuCancelar);
    }
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_panel->move(area.center().x() - m_panel->width() / 2,
                      area.bottom() - 120 - m_panel->height());
    }
    m_panel->setTeclado(activating);
    if (activating) {
        m_panel->setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
        m_panel->setAttribute(Qt::WA_ShowWithoutActivating, false);
        m_panel->show();
        m_panel->raise();
        m_panel->activateWindow();
        m_panel->setFocus(Qt::ActiveWindowFocusReason);
        bool neededActivation = false;
        if (!m_panel->isActiveWindow()) {
            neededActivation = true;
            QApplication::setActiveWindow(m_panel);
            m_panel->raise();
            m_panel->activateWindow();
        }
        Log::write(
            QStringLiteral("hud aberto · chave=%1 precisou ativar=%2")
                .arg(m_panel->isActiveWindow() ? QStringLiteral("true") : QStringLiteral("false"),
                     neededActivation ? QStringLiteral("true") : QStringLiteral("false")));
    } else {
        // It must not take the keyboard from the application the user is in.
        m_panel->setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
        m_panel->setAttribute(Qt::WA_ShowWithoutActivating, true);
        m_panel->show();
        m_panel->raise();
    }
}

void HUDController::hide()
{
    if (m_panel)
        m_panel->hide();
}

void HUDController::hide(double afterSeconds)
{
    const int generation = m_generation;
    QPointer<HUDController> self(this);
    m_agendar(std::chrono::milliseconds(qRound64(afterSeconds * 1000)), [self, generation] {
        if (self && self->m_generation == generation)
            self->hide();
    });
}
