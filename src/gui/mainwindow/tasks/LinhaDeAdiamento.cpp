#include "gui/mainwindow/tasks/LinhaDeAdiamento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/VistaDasTarefas.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/widgets/EscalaDasTarefas.h"
#include "gui/widgets/SimbolosDaJanela.h"

using EscalaDasTarefas::px;

LinhaDeAdiamento::LinhaDeAdiamento(ModeloDasTarefasDaJanela &modelo, double escala, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_escala(escala)
{
    setObjectName(QStringLiteral("adiamento-de-tarefa"));
    setAttribute(Qt::WA_NoSystemBackground);
    m_agendar
        = [this](int ms, std::function<void()> f) { QTimer::singleShot(ms, this, std::move(f)); };
    const double s = escala;
    auto *pilha = new QVBoxLayout(this);
    pilha->setContentsMargins(px(20 * s), px(8 * s), px(20 * s), px(8 * s));
    pilha->setSpacing(5);
    auto *linha = new QHBoxLayout;
    linha->setSpacing(8);
    auto *simbolo = new QLabel(this);
    const int lado = px(12 * s);
    simbolo->setPixmap(SimbolosDaJanela::figura(QStringLiteral("calendar.badge.clock"),
                                                palette().color(QPalette::Highlight),
                                                lado,
                                                devicePixelRatioF()));
    linha->addWidget(simbolo);
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("campoDoAdiamento"));
    m_campo->setAccessibleName(traduzido(QStringLiteral("Adiar")));
    m_campo->setFrame(false);
    m_campo->setFont(EscalaDasTarefas::fonte(12.5, s));
    m_campo->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    m_campo->setPlaceholderText(
        traduzido(QStringLiteral("17 · hoje às 17 · amanhã 9h · 3h · sex · 2d · 25/03")));
    // A narrow column cuts the examples with "…": the tool-tip holds them whole.
    m_campo->setToolTip(m_campo->placeholderText());
    linha->addWidget(m_campo, 1);
    pilha->addLayout(linha);
    m_previa = new QLabel(this);
    m_previa->setObjectName(QStringLiteral("previaDoAdiamento"));
    m_previa->setFont(EscalaDasTarefas::fonte(11, s));
    m_previa->setContentsMargins(20, 0, 0, 0);
    // A narrow column puts the reading of the date on a second line.
    m_previa->setWordWrap(true);
    pilha->addWidget(m_previa);

    // Typing notifies nobody: only the model's plain text follows it.
    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setTextoDoAdiamento(texto);
        atualizarPrevia();
    });
    connect(m_campo, &QLineEdit::returnPressed, this, [this] {
        m_modelo.setTextoDoAdiamento(m_campo->text());
        m_modelo.confirmarAdiamento();
    });
    atualizarPrevia();
}

void LinhaDeAdiamento::setAgendar(std::function<void(int, std::function<void()>)> agendar)
{
    m_agendar = std::move(agendar);
}

void LinhaDeAdiamento::mostrar()
{
    m_campo->setText(m_modelo.textoDoAdiamento());
    atualizarPrevia();
    m_campo->setFocus(Qt::OtherFocusReason);
    QPointer<LinhaDeAdiamento> eu(this);
    m_agendar(0, [eu] {
        if (eu && eu->isVisible())
            eu->m_campo->setFocus(Qt::OtherFocusReason);
    });
    if (const auto pedido = m_modelo.adiamentoPedidoEm()) {
        m_modelo.setAdiamentoPedidoEm(std::nullopt);
        const qint64 ms = pedido->msecsTo(m_modelo.agora());
        Log::write(QStringLiteral("adiar: campo na tela ") + QString::number(ms)
                   + QStringLiteral(" ms depois do p"));
    }
}

void LinhaDeAdiamento::atualizarPrevia()
{
    const VistaDasTarefas::Previa previa
        = VistaDasTarefas::previaDaLinha(m_campo->text(), m_modelo.agora());
    m_previa->setText(previa.texto);
    Composicao::pintarTexto(m_previa, SimbolosDaJanela::cor(previa.cor, palette()));
}

void LinhaDeAdiamento::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor destaque = palette().color(QPalette::Highlight);
    p.fillRect(rect(), Composicao::comOpacidade(destaque, 0.09));
    p.fillRect(QRect(0, 0, 3, height()), Composicao::comOpacidade(destaque, 0.55));
}
