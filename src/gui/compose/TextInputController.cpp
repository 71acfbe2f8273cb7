#include "gui/compose/TextInputController.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "base/config/Log.h"
#include "base/history/Texto.h"
#include "gui/compose/TextInputPanel.h"
#include "platform/WindowRaiser.h"

namespace {

constexpr int kLarguraDoControlador = 784;
constexpr int kAlturaInicial = 96;

const char *simOuNao(bool valor)
{
    return valor ? "true" : "false";
}

// Whether the window-system id is one of this application's windows.
bool ehNossa(quint64 id)
{
    const QWidgetList janelas = QApplication::topLevelWidgets();
    return std::any_of(janelas.begin(), janelas.end(), [id](const QWidget *w) {
        return w->internalWinId() && quint64(w->internalWinId()) == id;
    });
}

class AmbienteDoPainelNoSistema final : public TextInputController::Ambiente
{
public:
    std::optional<quint64> janelaAtiva() override { return Platform::WindowRaiser::activeWindow(); }
    void ativar(quint64 janela) override
    {
        if (const auto falha = Platform::WindowRaiser::activate(janela))
            Log::write(QStringLiteral("painel de texto: não devolvi o foco — ") + *falha);
    }
};

} // namespace

TextInputController::TextInputController(QObject *parent)
    : QObject(parent)
    , ambiente(std::make_shared<AmbienteDoPainelNoSistema>())
{}

TextInputController::~TextInputController()
{
    delete m_panel;
}

bool TextInputController::visivel() const
{
    return m_panel && m_panel->isVisible();
}

void TextInputController::build()
{
    m_panel = new TextInputPanel(m_model);
    m_panel->setGeometry(0, 0, kLarguraDoControlador, kAlturaInicial);

    connect(&m_model,
            &TextInputModel::enviado,
            this,
            [this](const QString &texto, const std::optional<Pick> &destino) {
                const QString pedido = texto.trimmed();
                hide(!pedido.isEmpty());
                if (!pedido.isEmpty())
                    emit enviado(pedido, destino);
            });
    connect(&m_model, &TextInputModel::cancelado, this, [this] { hide(false); });
    connect(&m_model, &TextInputModel::alturaMudou, this, [this](qreal altura) {
        ajustarAltura(altura);
    });
    connect(&m_model, &TextInputModel::expansaoPedida, this, [this] { expandir(); });
    connect(&m_model,
            &TextInputModel::novoProjetoPedido,
            this,
            &TextInputController::novoProjetoPedido);
    connect(m_panel, &TextInputPanel::arquivosColados, this, [this](const QList<QUrl> &arquivos) {
        m_model.attach(arquivos);
    });
    connect(m_panel, &TextInputPanel::pediuExpandir, this, [this] { expandir(); });
}

void TextInputController::ajustarAltura(qreal altura)
{
    if (!m_panel)
        return;
    const QRect atual = m_panel->geometry();
    m_panel->setGeometry(atual.x(), atual.y(), kLarguraDoControlador, int(std::ceil(altura)));
    m_panel->repaint();
}

void TextInputController::lembrarAnterior()
{
    QWidget *ativa = QApplication::activeWindow();
    if (ativa && ativa != m_panel) {
        m_anteriorNossa = ativa;
        m_anteriorDeFora.reset();
        return;
    }
    if (ativa)
        return;
    const std::optional<quint64> deFora = ambiente ? ambiente->janelaAtiva() : std::nullopt;
    // This application in front: what was remembered stays.
    if (deFora && !ehNossa(*deFora)) {
        m_anteriorDeFora = deFora;
        m_anteriorNossa.clear();
    }
}

void TextInputController::show()
{
    if (!m_panel)
        build();
    if (!m_panel) {
        Log::write(QStringLiteral("painel de texto: não consegui construir"));
        return;
    }
    lembrarAnterior();
    m_model.soltarFixado();
    m_model.prepare(Destinations::picks());

    QRect caixa(m_panel->geometry().topLeft(), QSize(kLarguraDoControlador, kAlturaInicial));
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        // The bottom edge sits 12 % of the area's height above its middle.
        const int fundo = int(area.center().y() - 0.12 * area.height());
        caixa.moveTopLeft(
            QPoint(area.center().x() - kLarguraDoControlador / 2, fundo - kAlturaInicial));
    }
    m_panel->setGeometry(caixa);
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();

    m_model.setFocused(false);
    QTimer::singleShot(0, this, [this] {
        m_model.setFocused(true);
        const QWidget *atual = m_panel ? m_panel->focusWidget() : nullptr;
        Log::write(QStringLiteral("painel de texto: foco em ")
                   + (atual ? QString::fromLatin1(atual->metaObject()->className())
                            : QStringLiteral("nada")));
    });

    QString linha
        = QStringLiteral("painel de texto aberto (%1 projetos)").arg(m_model.picks().size());
    if (m_model.hasDraft())
        linha += QStringLiteral(" · rascunho preservado");
    linha += QStringLiteral(" · chave=%1 app ativo=%2")
                 .arg(QLatin1String(simOuNao(m_panel->isActiveWindow())),
                      QLatin1String(
                          simOuNao(QGuiApplication::applicationState() == Qt::ApplicationActive)));
    Log::write(linha);
}

void TextInputController::show(const Pick &fixando)
{
    show();
    m_model.fixar(fixando);
}

void TextInputController::hide(bool enviando)
{
    if (visivel()) {
        QString linha = QStringLiteral("painel de texto fechado");
        if (enviando)
            linha += QStringLiteral(" (enviado)");
        else if (!m_model.text().trimmed().isEmpty())
            linha += QStringLiteral(" — rascunho de %1 chars só na memória")
                         .arg(Texto::caracteres(m_model.text()));
        Log::write(linha);
    }
    m_model.setFocused(false);
    if (m_panel)
        m_panel->hide();
    devolverFoco();
}

void TextInputController::devolverFoco()
{
    if (m_anteriorNossa) {
        m_anteriorNossa->raise();
        m_anteriorNossa->activateWindow();
    } else if (m_anteriorDeFora && ambiente) {
        ambiente->ativar(*m_anteriorDeFora);
    }
    m_anteriorNossa.clear();
    m_anteriorDeFora.reset();
}

void TextInputController::expandir()
{
    const QString texto = m_model.text();
    const std::optional<Pick> destino = m_model.pick();
    m_model.clearDraft();
    hide(true);
    emit expandido(texto, destino);
}
