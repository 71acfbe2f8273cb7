#include "gui/mainwindow/thread/BarraDeBuscaNosNos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "base/config/Traducao.h"
#include "base/mainwindow/VistaDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;

} // namespace

BarraDeBuscaNosNos::BarraDeBuscaNosNos(ModeloDaThread &thread, QWidget *parent)
    : QWidget(parent)
    , m_thread(thread)
{
    setObjectName(QStringLiteral("barraDeBuscaNosNos"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(14, 7, 14, 8);
    h->setSpacing(8);
    h->addWidget(simbolo(QStringLiteral("magnifyingglass"), cor(Cor::secundaria, this), 11, this));
    auto *termo = new QHBoxLayout;
    termo->setSpacing(0);
    m_termo = new QLabel(this);
    m_termo->setObjectName(QStringLiteral("termo"));
    m_termo->setTextFormat(Qt::PlainText);
    m_termo->setFont(fonte(12.5));
    termo->addWidget(m_termo);
    m_cursor = new QWidget(this);
    m_cursor->setObjectName(QStringLiteral("cursor"));
    m_cursor->setFixedSize(2, 14);
    m_cursor->setAutoFillBackground(true);
    QPalette pal = m_cursor->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    m_cursor->setPalette(pal);
    termo->addWidget(m_cursor);
    h->addLayout(termo);
    h->addStretch(1);
    h->addSpacing(8);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setFont(fonte(11));
    pintar(m_status, cor(Cor::terciaria, this));
    h->addWidget(m_status);
    const auto botao
        = [this, h](const QString &nome, const QString &simboloNome, const QString &dica) {
              auto *b = new QToolButton(this);
              b->setObjectName(nome);
              b->setAutoRaise(true);
              b->setFocusPolicy(Qt::NoFocus);
              b->setIcon(icone(simboloNome, cor(Cor::secundaria, this), 12));
              b->setToolTip(traduzido(dica));
              h->addWidget(b);
              return b;
          };
    m_anterior = botao(
        QStringLiteral("anterior"), QStringLiteral("chevron.up"), QStringLiteral("Anterior (N)"));
    m_proximo = botao(
        QStringLiteral("proximo"), QStringLiteral("chevron.down"), QStringLiteral("Próximo (n)"));
    m_fechar = botao(
        QStringLiteral("fechar"), QStringLiteral("xmark"), QStringLiteral("Fechar a busca (esc)"));
    connect(m_anterior, &QToolButton::clicked, this, [this] { m_thread.andarNaBuscaNosNos(true); });
    connect(m_proximo, &QToolButton::clicked, this, [this] { m_thread.andarNaBuscaNosNos(false); });
    connect(m_fechar, &QToolButton::clicked, this, [this] { m_thread.fecharBuscaNosNos(); });
    atualizar();
}

void BarraDeBuscaNosNos::atualizar()
{
    const VistaDaThread::BarraDeBusca b = VistaDaThread::barraDeBusca(m_thread);
    if (b.termo.isEmpty()) {
        m_termo->setText(traduzido(QStringLiteral("buscar nos nós…")));
        pintar(m_termo, cor(Cor::terciaria, this));
    } else {
        m_termo->setText(b.termo);
        pintar(m_termo, cor(Cor::primaria, this));
    }
    m_cursor->setVisible(b.digitando);
    m_status->setText(NomesDasTeclas::naTela(b.status));
    m_anterior->setEnabled(b.setasHabilitadas);
    m_proximo->setEnabled(b.setasHabilitadas);
}

void BarraDeBuscaNosNos::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor fundo = palette().color(QPalette::Highlight);
    fundo.setAlphaF(0.06f);
    p.fillRect(rect(), fundo);
    QColor linha = palette().color(QPalette::Text);
    linha.setAlphaF(0.08f);
    p.fillRect(QRect(0, height() - 1, width(), 1), linha);
}
