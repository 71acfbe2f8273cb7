#include "gui/shell/KeyCaptureController.h"

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/intake/HotKeyCombo.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/Tecla.h"

namespace {

constexpr int kLarguraDaCaptura = 420;
constexpr int kAlturaDaCaptura = 150;
constexpr quint32 kEscape = 53;
constexpr quint64 kFlagNumericPad = 1u << 21;
constexpr std::chrono::milliseconds kMostrar{350};

} // namespace

KeyCapturePanel::KeyCapturePanel(KeyCaptureModel &model, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kLarguraDaCaptura, kAlturaDaCaptura);

    auto *icone = new QLabel(this);
    icone->setAlignment(Qt::AlignCenter);
    icone->setPixmap(QIcon::fromTheme(QStringLiteral("input-keyboard")).pixmap(28, 28));
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont titulo = m_title->font();
    titulo.setPointSize(14);
    titulo.setWeight(QFont::DemiBold);
    m_title->setFont(titulo);
    m_detail = new QLabel(this);
    m_detail->setAlignment(Qt::AlignCenter);
    QFont detalhe = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    detalhe.setPointSize(12);
    m_detail->setFont(detalhe);

    auto *pilha = Disposicao::emColuna(this, {24, 24, 24, 24}, 10);
    pilha->addStretch();
    pilha->addWidget(icone);
    pilha->addWidget(m_title);
    pilha->addWidget(m_detail);
    pilha->addStretch();

    // Frameless, it has no title a screen reader could read: its heading names it.
    PapelAcessivel::definir(this, QAccessible::Window);
    connect(&model, &KeyCaptureModel::capturedChanged, this, &KeyCapturePanel::mostrar);
    mostrar(model.captured());
}

void KeyCapturePanel::mostrar(const std::optional<QString> &captured)
{
    m_title->setText(captured ? traduzido(QStringLiteral("Capturado"))
                              : traduzido(QStringLiteral("Pressione a tecla do atalho")));
    m_detail->setText(captured
                          ? NomesDasTeclas::naTela(*captured, NomesDasTeclas::Teclado::atalhoGlobal)
                          : traduzido(QStringLiteral("esc para cancelar")));
    m_detail->setForegroundRole(captured ? QPalette::WindowText : QPalette::PlaceholderText);
    setAccessibleName(m_title->text());
    setAccessibleDescription(m_detail->text());
    // Larger than its usual size where a larger font needs it.
    const QSize menor = layout()->minimumSize();
    setFixedSize(std::max(kLarguraDaCaptura, menor.width()),
                 std::max(kAlturaDaCaptura, menor.height()));
}

std::optional<std::pair<quint32, quint64>> KeyCapturePanel::codeAndFlags(const QKeyEvent &event)
{
    int code = Teclas::codigoDe(event.key());
    // Function keys are hot keys but no window key: their codes come from the specs' names.
    if (code < 0 && event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F20) {
        if (const auto f
            = HotKeyCombo::codeForName(QStringLiteral("f%1").arg(event.key() - Qt::Key_F1 + 1)))
            code = int(*f);
    }
    if (code < 0)
        return std::nullopt;
    const Qt::KeyboardModifiers m = event.modifiers();
    quint64 flags = 0;
    if (m.testFlag(Qt::ShiftModifier))
        flags |= HotKeyCombo::FlagShift;
    if (m.testFlag(Qt::ControlModifier))
        flags |= HotKeyCombo::FlagControl;
    if (m.testFlag(Qt::AltModifier))
        flags |= HotKeyCombo::FlagOption;
    if (m.testFlag(Qt::MetaModifier))
        flags |= HotKeyCombo::FlagCommand;
    if (m.testFlag(Qt::KeypadModifier))
        flags |= kFlagNumericPad;
    return std::pair<quint32, quint64>{quint32(code), flags};
}

void KeyCapturePanel::keyPressEvent(QKeyEvent *event)
{
    // The key goes nowhere else, whether or not anyone listens.
    event->accept();
    if (const auto key = codeAndFlags(*event))
        emit teclaApertada(key->first, key->second);
}

void KeyCapturePanel::paintEvent(QPaintEvent *)
{
    QColor fundo = palette().color(QPalette::Window);
    fundo.setAlphaF(0.92);
    FundoFlutuante::contornar(*this, 16, fundo, QColor(255, 255, 255, 31));
}

KeyCaptureController::KeyCaptureController(Agendar agendar, QObject *parent)
    : QObject(parent)
    , m_agendar(std::move(agendar))
{
    if (!m_agendar) {
        m_agendar = [this](std::chrono::milliseconds atraso, std::function<void()> tarefa) {
            QTimer::singleShot(atraso, this, std::move(tarefa));
        };
    }
}

KeyCaptureController::~KeyCaptureController() = default;

void KeyCaptureController::begin(std::function<void()> aoDesistir,
                                 std::function<void(quint32, quint64)> completion)
{
    m_completion = std::move(completion);
    m_aoDesistir = std::move(aoDesistir);
    m_model.setCaptured(std::nullopt);
    if (!m_panel) {
        m_panel = std::make_unique<KeyCapturePanel>(m_model);
        connect(m_panel.get(),
                &KeyCapturePanel::teclaApertada,
                this,
                [this](quint32 keyCode, quint64 flags) { key(keyCode, flags); });
    }
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        m_panel->move(area.center().x() - kLarguraDaCaptura / 2,
                      area.center().y() - kAlturaDaCaptura / 2);
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
    m_panel->setFocus(Qt::ActiveWindowFocusReason);
}

void KeyCaptureController::key(quint32 keyCode, quint64 flags)
{
    if (keyCode == kEscape) {
        finish(std::nullopt);
        return;
    }
    m_model.setCaptured(HotKeyCombo::display(HotKeyCombo::spec(keyCode, flags)));
    // The user sees the key for a moment before the panel goes.
    m_agendar(kMostrar, [this, keyCode, flags] {
        finish(std::pair<quint32, quint64>{keyCode, flags});
    });
}

void KeyCaptureController::finish(std::optional<std::pair<quint32, quint64>> result)
{
    if (m_panel)
        m_panel->hide();
    const auto completion = std::exchange(m_completion, nullptr);
    const auto aoDesistir = std::exchange(m_aoDesistir, nullptr);
    if (result) {
        if (completion)
            completion(result->first, result->second);
    } else if (aoDesistir) {
        aoDesistir();
    }
}
