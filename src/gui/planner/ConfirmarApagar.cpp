#include "gui/planner/ConfirmarApagar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/planner/PlanejamentoModelo.h"
#include "gui/planner/PecasDoPlanejamento.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"

ConfirmarApagar::ConfirmarApagar(PlanejamentoModelo &modelo, const QString &id, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_id(id)
{
    setObjectName(QStringLiteral("confirmarApagar"));
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(400);
    auto *coluna = Disposicao::emColuna(this, {20, 20, 20, 20}, 12);
    auto *titulo = CardParts::rotulo(
        traduzido(QStringLiteral("Apagar?")), 14, palette().color(QPalette::WindowText), this);
    titulo->setFont(CardParts::fonte(this, 14, QFont::DemiBold));
    coluna->addWidget(titulo);
    m_descricao = CardParts::rotulo(
        modelo.descricaoDoApagar(id), 12, palette().color(QPalette::WindowText), this);
    m_descricao->setObjectName(QStringLiteral("descricao"));
    m_descricao->setWordWrap(true);
    coluna->addWidget(m_descricao);
    m_mensagemDeErro = CardParts::rotulo(QString(), 11, PecasDoPlanejamento::vermelho(), this);
    m_mensagemDeErro->setObjectName(QStringLiteral("erro"));
    m_mensagemDeErro->setWordWrap(true);
    coluna->addWidget(m_mensagemDeErro);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("⏎ apaga · esc desiste"))),
        11,
        PecasDoPlanejamento::secundaria(this),
        this));
    rodape->addStretch(1);
    m_progresso = new QProgressBar(this);
    m_progresso->setRange(0, 0);
    m_progresso->setTextVisible(false);
    m_progresso->setFixedSize(16, 16);
    rodape->addWidget(m_progresso);
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    m_cancelar->setFocusPolicy(Qt::NoFocus);
    connect(
        m_cancelar, &QPushButton::clicked, this, [this] { m_modelo.setApagando(std::nullopt); });
    rodape->addWidget(m_cancelar);
    m_apagar = new QPushButton(traduzido(QStringLiteral("Apagar")), this);
    m_apagar->setObjectName(QStringLiteral("apagar"));
    m_apagar->setDefault(true);
    m_apagar->setFocusPolicy(Qt::NoFocus);
    connect(m_apagar, &QPushButton::clicked, this, &ConfirmarApagar::apagar);
    rodape->addWidget(m_apagar);
    coluna->addLayout(rodape);
    atualizar();
}

void ConfirmarApagar::atualizar()
{
    m_mensagemDeErro->setVisible(m_erro.has_value());
    if (m_erro)
        m_mensagemDeErro->setText(::tr("Não deu: %@", *m_erro));
    m_progresso->setVisible(m_apagando);
    m_apagar->setEnabled(!m_apagando);
}

void ConfirmarApagar::apagar()
{
    if (m_apagando)
        return;
    m_apagando = true;
    m_erro.reset();
    atualizar();
    const QPointer<ConfirmarApagar> eu(this);
    const QPointer<PlanejamentoModelo> modelo(&m_modelo);
    m_modelo.apagarDaGrade(m_id, [eu, modelo](const Result<void> &r) {
        if (r.ok()) {
            if (modelo)
                modelo->setApagando(std::nullopt);
            return;
        }
        if (!eu)
            return;
        eu->m_erro = r.message();
        eu->m_apagando = false;
        eu->atualizar();
    });
}

void ConfirmarApagar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        apagar();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_modelo.setApagando(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ConfirmarApagar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}
