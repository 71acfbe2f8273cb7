#include "gui/mainwindow/overlays/EnviarTarefaAoOrquestrador.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"

using CardParts::Tom;

namespace {

constexpr int kLarguraDoOrquestrador = 440;

} // namespace

EnviarTarefaAoOrquestrador::EnviarTarefaAoOrquestrador(ModeloDasTarefasDaJanela &modelo,
                                                       const QString &id,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_id(id)
{
    setObjectName(QStringLiteral("enviarTarefaAoOrquestrador"));
    setFixedWidth(kLarguraDoOrquestrador);
    QString tituloDaTarefa;
    for (const Tarefa &t : m_modelo.tarefas()) {
        if (t.id == id) {
            tituloDaTarefa = t.titulo;
            break;
        }
    }

    auto *coluna = Disposicao::emColuna(this, {20, 28, 20, 20}, 10);
    auto *cabeca = CardParts::rotulo(traduzido(QStringLiteral("Enviar para o orquestrador")),
                                     14,
                                     CardParts::tom(this, Tom::primario),
                                     this);
    cabeca->setObjectName(QStringLiteral("cabeca"));
    cabeca->setFont(CardParts::fonte(this, 14, QFont::DemiBold));
    coluna->addWidget(cabeca);

    m_titulo = CardParts::rotulo(tituloDaTarefa, 12, CardParts::tom(this, Tom::secundario), this);
    m_titulo->setObjectName(QStringLiteral("tituloDaTarefa"));
    m_titulo->setWordWrap(true);
    // At most two lines.
    m_titulo->setMaximumHeight(2 * m_titulo->fontMetrics().lineSpacing());
    coluna->addWidget(m_titulo);

    m_campo = new QPlainTextEdit(this);
    m_campo->setObjectName(QStringLiteral("informacoes"));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("informações adicionais (opcional)")));
    m_campo->setAccessibleName(m_campo->placeholderText());
    m_campo->setTabChangesFocus(true);
    m_campo->setFont(CardParts::fonte(this, 13));
    coluna->addWidget(m_campo);
    connect(m_campo, &QPlainTextEdit::textChanged, this, &EnviarTarefaAoOrquestrador::ajustarCampo);

    auto *dica = CardParts::rotulo(
        traduzido(QStringLiteral("Vão junto todos os dados da tarefa: projeto, seção, data, "
                                 "repetição, etiquetas, link, nota e anexos.")),
        11,
        CardParts::tom(this, Tom::terciario),
        this);
    dica->setObjectName(QStringLiteral("dica"));
    dica->setWordWrap(true);
    coluna->addWidget(dica);

    auto *linha = new QHBoxLayout;
    auto *teclas = CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("⌘⏎ envia · esc desiste"))),
        11,
        CardParts::tom(this, Tom::secundario),
        this);
    teclas->setObjectName(QStringLiteral("teclas"));
    linha->addWidget(teclas, 0, Qt::AlignVCenter);
    linha->addStretch(1);
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    m_cancelar->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(m_cancelar);
    m_enviar = new QPushButton(traduzido(QStringLiteral("Enviar")), this);
    m_enviar->setObjectName(QStringLiteral("enviar"));
    m_enviar->setDefault(true);
    m_enviar->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(m_enviar);
    coluna->addLayout(linha);
    connect(m_cancelar, &QPushButton::clicked, this, &EnviarTarefaAoOrquestrador::desistir);
    connect(m_enviar, &QPushButton::clicked, this, &EnviarTarefaAoOrquestrador::mandar);
    ajustarCampo();
}

void EnviarTarefaAoOrquestrador::ajustarCampo()
{
    // Four to ten lines, growing downwards with the text.
    const int linha = m_campo->fontMetrics().lineSpacing();
    const int margens = int(m_campo->document()->documentMargin() * 2) + m_campo->frameWidth() * 2
                        + m_campo->contentsMargins().top() + m_campo->contentsMargins().bottom();
    const int linhas = std::clamp(int(m_campo->document()->size().height()), 4, 10);
    m_campo->setFixedHeight(linhas * linha + margens);
}

void EnviarTarefaAoOrquestrador::mandar()
{
    // The model closes the sheet before it does anything else.
    m_modelo.enviarAoOrquestrador(m_id, m_campo->toPlainText());
}

void EnviarTarefaAoOrquestrador::desistir()
{
    m_modelo.setEnviandoAoOrquestrador(std::nullopt);
}

void EnviarTarefaAoOrquestrador::keyPressEvent(QKeyEvent *evento)
{
    // What the field leaves reaches here: Esc and ⌘⏎ from anywhere in the sheet.
    const bool retorno = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    if (evento->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        desistir();
        return;
    }
    if (retorno && mods == Qt::ControlModifier) {
        mandar();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void EnviarTarefaAoOrquestrador::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // At once, and again on the next turn, after the panel has become the key window.
    m_campo->setFocus(Qt::OtherFocusReason);
    QPointer<QPlainTextEdit> campo(m_campo);
    QTimer::singleShot(0, this, [campo] {
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
    });
}
