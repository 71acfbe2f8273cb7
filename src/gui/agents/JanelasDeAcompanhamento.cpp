#include "gui/agents/JanelasDeAcompanhamento.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/agents/FeedDeFalas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"

AcompanhamentoView::AcompanhamentoView(FonteDeExecucao *modelo, QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(380, 260);
    auto *raiz = Disposicao::emColuna(this, {});
    raiz->addWidget(new FeedDeFalas(modelo, {}, this));
}

JanelasDeAcompanhamento::JanelasDeAcompanhamento(QObject *parent)
    : QObject(parent)
{}

JanelasDeAcompanhamento::~JanelasDeAcompanhamento()
{
    const QList<QWidget *> abertas = m_janelas.values();
    m_janelas.clear();
    m_aoFechar.clear();
    qDeleteAll(abertas);
}

JanelasDeAcompanhamento &JanelasDeAcompanhamento::shared()
{
    // Never destroyed: the registry lives as long as the process.
    static JanelasDeAcompanhamento *const instancia = new JanelasDeAcompanhamento();
    return *instancia;
}

QPoint JanelasDeAcompanhamento::posicao(const QRect &visivel, int n)
{
    return {visivel.x() + visivel.width() - (kLargura + 20) - kPasso * n,
            visivel.y() + 20 + kPasso * n};
}

void JanelasDeAcompanhamento::abrir(FonteDeExecucao *modelo, std::function<void()> aoFechar)
{
    if (!modelo)
        return;
    const QString chave = modelo->chaveDaJanela();
    if (QWidget *aberta = m_janelas.value(chave)) {
        aberta->show();
        aberta->raise();
        aberta->activateWindow();
        return;
    }

    auto *janela = new AcompanhamentoView(modelo);
    janela->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    janela->setAttribute(Qt::WA_ShowWithoutActivating);
    janela->setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    janela->setWindowTitle(::tr("Execução — %@", modelo->nome()));
    PapelAcessivel::definir(janela, QAccessible::Window);
    janela->resize(kLargura, kAltura);
    janela->installEventFilter(this);
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        janela->move(posicao(tela->availableGeometry(), int(m_janelas.size())));

    // A run whose model goes away takes its window with it.
    QPointer<QWidget> guarda(janela);
    connect(modelo, &QObject::destroyed, janela, [guarda] {
        if (guarda)
            guarda->close();
    });

    m_janelas.insert(chave, janela);
    if (aoFechar)
        m_aoFechar.insert(chave, std::move(aoFechar));
    janela->show();
    janela->raise();
}

void JanelasDeAcompanhamento::windowWillClose(QWidget *janela)
{
    QString chave;
    bool achou = false;
    for (auto it = m_janelas.constBegin(); it != m_janelas.constEnd(); ++it) {
        if (it.value() == janela) {
            chave = it.key();
            achou = true;
            break;
        }
    }
    if (!achou)
        return;
    m_janelas.remove(chave);
    janela->removeEventFilter(this);
    janela->deleteLater();
    const std::function<void()> acao = m_aoFechar.take(chave);
    if (acao)
        acao();
}

bool JanelasDeAcompanhamento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Close && objeto->isWidgetType()) {
        // The window goes later, after its close event is done.
        windowWillClose(static_cast<QWidget *>(objeto));
    }
    return QObject::eventFilter(objeto, evento);
}
