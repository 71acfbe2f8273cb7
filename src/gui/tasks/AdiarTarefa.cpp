#include "gui/tasks/AdiarTarefa.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/VistaDasTarefas.h"
#include "base/taskcolumn/AcoesDeTarefa.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"

AdiarTarefa::AdiarTarefa(AcoesDeTarefa &modelo,
                         const QString &id,
                         std::function<QDateTime()> agora,
                         QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_id(id)
    , m_agora(std::move(agora))
{
    setObjectName(QStringLiteral("adiarTarefa"));
    m_agendar
        = [this](int ms, std::function<void()> f) { QTimer::singleShot(ms, this, std::move(f)); };
    setFixedWidth(380);
    auto *pilha = Disposicao::emColuna(this, {20, 28, 20, 20}, 10);
    auto *cabeca = new QLabel(traduzido(QStringLiteral("Adiar")), this);
    cabeca->setFont(Composicao::fonte(14, QFont::DemiBold));
    pilha->addWidget(cabeca);
    m_titulo = new QLabel(m_modelo.titulo(id).value_or(QString()), this);
    m_titulo->setObjectName(QStringLiteral("tituloDaTarefa"));
    // Titles come from outside (agents write them through the API): shown as written.
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(Composicao::fonte(12));
    m_titulo->setWordWrap(true);
    m_titulo->setMaximumHeight(2 * QFontMetrics(m_titulo->font()).lineSpacing() + 2);
    Composicao::pintarTexto(m_titulo, Composicao::secundaria(palette()));
    pilha->addWidget(m_titulo);
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("campoDoAdiamento"));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("amanhã, sex, 15/11, +3, 14h…")));
    m_campo->installEventFilter(this);
    pilha->addWidget(m_campo);
    m_previa = new QLabel(this);
    m_previa->setObjectName(QStringLiteral("previaDoAdiamento"));
    m_previa->setTextFormat(Qt::PlainText);
    m_previa->setFont(Composicao::fonte(11));
    pilha->addWidget(m_previa);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    m_cancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    botoes->addWidget(m_cancelar);
    m_adiar = new QPushButton(traduzido(QStringLiteral("Adiar")), this);
    m_adiar->setObjectName(QStringLiteral("adiar"));
    m_adiar->setDefault(true);
    botoes->addWidget(m_adiar);
    pilha->addLayout(botoes);

    connect(m_campo, &QLineEdit::textChanged, this, &AdiarTarefa::atualizarPrevia);
    connect(m_adiar, &QPushButton::clicked, this, &AdiarTarefa::confirmar);
    connect(m_cancelar, &QPushButton::clicked, this, &AdiarTarefa::desistir);
    atualizarPrevia();
}

void AdiarTarefa::setAgendar(std::function<void(int, std::function<void()>)> agendar)
{
    m_agendar = std::move(agendar);
}

void AdiarTarefa::confirmar()
{
    // The model closes the popover once it has postponed the task.
    m_erro = m_modelo.adiar(m_id, m_campo->text());
    atualizarPrevia();
}

void AdiarTarefa::desistir()
{
    m_modelo.setAdiando(std::nullopt);
}

void AdiarTarefa::atualizarPrevia()
{
    const VistaDasTarefas::Previa previa
        = VistaDasTarefas::previaDoPopover(m_campo->text(), m_erro, m_agora());
    m_previa->setText(previa.texto);
    Composicao::pintarTexto(m_previa, SimbolosDaJanela::cor(previa.cor, palette()));
}

bool AdiarTarefa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_campo && evento->type() == QEvent::KeyPress) {
        // Taken here, so that a dialog around the popover does not answer them a second time.
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Escape) {
            desistir();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            confirmar();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void AdiarTarefa::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_campo->setFocus(Qt::OtherFocusReason);
    QPointer<AdiarTarefa> eu(this);
    m_agendar(0, [eu] {
        if (eu)
            eu->m_campo->setFocus(Qt::OtherFocusReason);
    });
}
