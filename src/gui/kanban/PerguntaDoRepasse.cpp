#include "gui/kanban/PerguntaDoRepasse.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/kanban/EstiloDoQuadro.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"

PerguntaDoRepasse::PerguntaDoRepasse(ModeloDoKanban &modelo,
                                     const RepasseDoKanban &repasse,
                                     const std::optional<QString> &aviso,
                                     QWidget *parent)
    : CamadaModal(0.35, 460, 14, parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("perguntaDoRepasse"));
    connect(this, &CamadaModal::clicouFora, this, [this] { m_modelo.cancelarRepasse(); });
    auto *pilha = Disposicao::emColuna(cartao(), {18, 18, 18, 18}, 10);
    auto *titulo
        = new QLabel(::tr("O que o agente de %@ precisa saber?", repasse.agente), cartao());
    titulo->setFont(EstiloDoQuadro::fonte(15, QFont::DemiBold));
    titulo->setWordWrap(true);
    pilha->addWidget(titulo);
    setAccessibleName(titulo->text());
    auto *thread = new QLabel(repasse.cartao.titulo, cartao());
    thread->setFont(EstiloDoQuadro::fonte(12));
    thread->setWordWrap(true);
    thread->setMaximumHeight(thread->fontMetrics().lineSpacing() * 2 + 2);
    QPalette sec = thread->palette();
    sec.setColor(QPalette::WindowText, EstiloDoQuadro::secundaria(sec));
    thread->setPalette(sec);
    pilha->addWidget(thread);

    m_campo = new QPlainTextEdit(cartao());
    m_campo->setObjectName(QStringLiteral("instrucoes"));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("Isto vai antes do resumo da thread.")));
    m_campo->setTabChangesFocus(false);
    const int linha = m_campo->fontMetrics().lineSpacing();
    m_campo->setMinimumHeight(linha * 4 + 12);
    m_campo->setMaximumHeight(linha * 10 + 12);
    connect(m_campo, &QPlainTextEdit::textChanged, this, [this] {
        m_modelo.definirTextoDoRepasse(m_campo->toPlainText());
    });
    pilha->addWidget(m_campo);

    m_aviso = new QLabel(cartao());
    m_aviso->setObjectName(QStringLiteral("aviso"));
    m_aviso->setFont(EstiloDoQuadro::fonte(11.5));
    m_aviso->setWordWrap(true);
    QPalette vermelho = m_aviso->palette();
    vermelho.setColor(QPalette::WindowText, QColor(255, 59, 48));
    m_aviso->setPalette(vermelho);
    pilha->addWidget(m_aviso);
    definirAviso(aviso);

    auto *controles = new QHBoxLayout;
    auto *dica = new QLabel(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("⏎ manda · ⇧⏎ nova linha · esc desiste"))),
        cartao());
    dica->setFont(EstiloDoQuadro::fonte(11));
    dica->setPalette(sec);
    controles->addWidget(dica);
    controles->addStretch(1);
    auto *cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), cartao());
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, [this] { m_modelo.cancelarRepasse(); });
    auto *repassar = new QPushButton(traduzido(QStringLiteral("Repassar")), cartao());
    repassar->setObjectName(QStringLiteral("repassar"));
    repassar->setAutoDefault(false);
    connect(repassar, &QPushButton::clicked, this, [this] { m_modelo.confirmarRepasse(); });
    controles->addWidget(cancelar);
    controles->addWidget(repassar);
    pilha->addLayout(controles);
    QTimer::singleShot(0, m_campo, [this] { m_campo->setFocus(Qt::OtherFocusReason); });
}

void PerguntaDoRepasse::definirAviso(const std::optional<QString> &aviso)
{
    m_aviso->setText(aviso.value_or(QString()));
    m_aviso->setVisible(aviso.has_value());
}
