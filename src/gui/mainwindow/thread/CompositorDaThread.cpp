#include "gui/mainwindow/thread/CompositorDaThread.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/VistaDasPecas.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/mainwindow/strips/FaixaDeVoz.h"
#include "gui/mainwindow/thread/BarrasDaThread.h"
#include "gui/mainwindow/thread/EditoresDaThread.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;

constexpr int kAlturaDaLinhaDoCompositor = 28;

// One suggestion: a rounded row, tinted while highlighted; a click applies it.
class LinhaDoAgente final : public QWidget
{
public:
    LinhaDoAgente(bool destacada, std::function<void()> aoClicar, QWidget *parent)
        : QWidget(parent)
        , m_destacada(destacada)
        , m_aoClicar(std::move(aoClicar))
    {
        setFixedHeight(kAlturaDaLinhaDoCompositor);
        setCursor(Qt::PointingHandCursor);
    }

    bool destacada() const { return m_destacada; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_destacada)
            return;
        QColor c = cor(Cor::destaque, this);
        c.setAlphaF(0.22f);
        FundoFlutuante::preencher(*this, 5, c);
    }
    void mousePressEvent(QMouseEvent *) override
    {
        // Applying rebuilds the list, this row included.
        const std::function<void()> aoClicar = m_aoClicar;
        if (aoClicar)
            aoClicar();
    }

private:
    bool m_destacada;
    std::function<void()> m_aoClicar;
};

QLabel *rotulo(const QString &texto, qreal pontos, QFont::Weight peso, Cor c, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    // Agents' names and descriptions are read from their files: shown as written.
    l->setTextFormat(Qt::PlainText);
    l->setFont(fonte(pontos, peso));
    pintar(l, cor(c, pai));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

AgentesDoArroba::AgentesDoArroba(ModeloDaThread &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("agentesDoArroba"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_rolagem = new QScrollArea(this);
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    auto *dentro = new QWidget(m_rolagem);
    m_dentro = new QVBoxLayout(dentro);
    m_dentro->setContentsMargins(0, 0, 0, 0);
    m_dentro->setSpacing(0);
    m_dentro->addStretch(1);
    m_rolagem->setWidget(dentro);
    v->addWidget(m_rolagem);
}

void AgentesDoArroba::atualizar()
{
    const QList<AgenteComFuncao> &sugeridos = m_modelo.agentesSugeridos();
    const int destacado = m_modelo.agenteSugerido();
    // A row may be the one being clicked.
    for (QWidget *l : std::as_const(m_linhas)) {
        l->hide();
        l->deleteLater();
    }
    m_linhas.clear();
    m_ids.clear();
    QWidget *dentro = m_rolagem->widget();
    for (qsizetype i = 0; i < sugeridos.size(); ++i) {
        const AgenteComFuncao &agente = sugeridos.at(i);
        QPointer<ModeloDaThread> m(&m_modelo);
        const int indice = int(i);
        auto *linha = new LinhaDoAgente(
            indice == destacado,
            [m, indice] {
                if (!m)
                    return;
                m->setAgenteSugerido(indice);
                m->aplicarAgenteSugerido();
            },
            dentro);
        linha->setObjectName(agente.id());
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(8, 4, 8, 4);
        h->setSpacing(8);
        h->addWidget(
            rotulo(VistaDasPecas::arrobaDe(agente), 13, QFont::Medium, Cor::primaria, linha));
        const bool global = agente.lugar.tipo == LugarDoAgente::Tipo::Global;
        h->addWidget(rotulo(global ? QStringLiteral("global") : QString(),
                            10,
                            QFont::Normal,
                            Cor::terciaria,
                            linha));
        QLabel *descricao = rotulo(VistaDasPecas::primeiraLinha(agente.descricao),
                                   11,
                                   QFont::Normal,
                                   Cor::secundaria,
                                   linha);
        descricao->setObjectName(QStringLiteral("descricao"));
        descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        h->addWidget(descricao, 1);
        m_dentro->insertWidget(m_dentro->count() - 1, linha);
        m_linhas.append(linha);
        m_ids.append(agente.id());
    }
    const int altura = VistaDasPecas::alturaDasMencoes(int(sugeridos.size()));
    m_rolagem->setFixedHeight(altura);
    setFixedHeight(altura);
    if (destacado >= 0 && destacado < m_linhas.size())
        m_rolagem->ensureWidgetVisible(m_linhas.at(destacado), 0, 0);
}

CompositorDaThread::CompositorDaThread(ModeloDaThread &modelo,
                                       const ThreadDeDemandas &thread,
                                       QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_modeloVivo(&modelo)
    , m_thread(thread)
{
    setObjectName(QStringLiteral("conteudoDoCompositor"));
    m_coluna = new QVBoxLayout(this);
    m_coluna->setContentsMargins(0, 0, 0, 0);
    m_coluna->setSpacing(8);

    m_agentes = new AgentesDoArroba(modelo, this);
    m_agentes->hide();
    m_coluna->addWidget(m_agentes);

    auto *linha = new QWidget(this);
    linha->setObjectName(QStringLiteral("linhaDoCompositor"));
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    QPointer<ModeloDaThread> m(&modelo);

    m_ditar = botaoDeDitar(
        QStringLiteral("ditarNaThread"),
        VistaDasPecas::dicaDaVozNaThread(thread),
        [m] {
            if (m)
                m->gravarNaThread();
        },
        linha);
    h->addWidget(m_ditar, 0, Qt::AlignVCenter);

    CampoDeTexto::Opcoes opcoes;
    opcoes.fonte = fonte(13);
    opcoes.recuo = QSizeF(6, 5);
    opcoes.linhasMinimas = 1;
    opcoes.linhasMaximas = 4;
    m_campo = new CampoDeTexto(modelo.novaNaThread(), opcoes, linha);
    m_campo->setObjectName(QStringLiteral("campoDoCompositor"));
    m_campo->campoVim()->setObjectName(QStringLiteral("textoDoCompositor"));
    m_campo->campoVim()->setAccessibleName(traduzido(QStringLiteral("Novo pedido")));
    m_campo->campoVim()->installEventFilter(this);
    m_campo->campoVim()->viewport()->installEventFilter(this);
    connect(m_campo, &CampoDeTexto::textoMudou, this, &CompositorDaThread::aoDigitar);
    h->addWidget(m_campo, 1);
    setFocusProxy(m_campo->campoVim());

    if (!thread.manual()) {
        m_comentario = new QPushButton(traduzido(QStringLiteral("Comentário")), linha);
        m_comentario->setObjectName(QStringLiteral("comentarioNoRodape"));
        m_comentario->setCheckable(true);
        m_comentario->setFocusPolicy(Qt::NoFocus);
        m_comentario->setFont(fonte(11));
        EstiloDaThread::darIcone(
            m_comentario, QStringLiteral("text.bubble"), Cor::primaria, linha, 12);
        m_comentario->setToolTip(traduzido(
            QStringLiteral("Ligado, o texto fica como comentário seu nesta thread e não vai ao "
                           "agente (ou comece com /)")));
        m_comentario->setChecked(modelo.comentarioNoRodape());
        connect(m_comentario, &QPushButton::toggled, this, [m](bool ligado) {
            if (!m || m->comentarioNoRodape() == ligado)
                return;
            m->setComentarioNoRodape(ligado);
            m->atualizarAgentesSugeridos();
        });
        h->addWidget(m_comentario, 0, Qt::AlignVCenter);
        // Named by its word also when it shows its icon alone.
        m_comentario->setAccessibleName(m_comentario->text());
        m_comentarioComPalavra = m_comentario->sizeHint().width();
        m_comentario->setText(QString());
        m_comentarioSoIcone = m_comentario->sizeHint().width();
        m_comentario->setText(m_comentario->accessibleName());
        linha->installEventFilter(this);
    }

    m_enviar = new QPushButton(linha);
    m_enviar->setObjectName(QStringLiteral("enviarNaThread"));
    m_enviar->setFocusPolicy(Qt::NoFocus);
    EstiloDaThread::destacar(m_enviar);
    connect(m_enviar, &QPushButton::clicked, this, [m] {
        if (m)
            m->enviarNovaNaThread();
    });
    h->addWidget(m_enviar, 0, Qt::AlignVCenter);
    m_coluna->addWidget(linha);

    connect(&m_modelo, &ModeloDaThread::mudou, this, [this](ModeloDaThread::Campo campo) {
        aoMudarNaThread(int(campo));
    });
    atualizarFichas();
    atualizarVoz();
    atualizarModo();
    m_agentes->setVisible(!m_modelo.agentesSugeridos().isEmpty());
    if (m_agentes->isVisibleTo(this))
        m_agentes->atualizar();
    // The field's set-up leaves steps of its own in the history: any other was typed.
    m_passosAoNascer = m_campo->campoVim()->document()->availableUndoSteps();
}

CompositorDaThread::~CompositorDaThread()
{
    // A field that goes with the keyboard tells no filter it lost it: the model would go on
    // taking Return in any other field for the composer's.
    if (m_modeloVivo && m_campo && m_campo->campoVim()->hasFocus())
        m_modeloVivo->setCompositorNoFoco(false);
}

QString CompositorDaThread::marcador() const
{
    return m_marcador;
}

void CompositorDaThread::mostrarMarcador()
{
    // The field is a line high until the person writes: a hint longer than its width would
    // wrap under that line and be lost; it is cut with "…", whole in the tool-tip.
    CampoVim *vim = m_campo->campoVim();
    const QFontMetrics medida(vim->font());
    const int margem = int(vim->document()->documentMargin());
    const int largura = std::max(1, vim->viewport()->width() - 2 * margem);
    const int altura = vim->viewport()->height() - margem;
    const int precisa = medida
                            .boundingRect(QRect(0, 0, largura, 1 << 20),
                                          Qt::AlignTop | Qt::TextWordWrap,
                                          m_marcador)
                            .height();
    const QString mostrado = precisa <= altura
                                 ? m_marcador
                                 : medida.elidedText(m_marcador, Qt::ElideRight, largura);
    vim->setToolTip(mostrado == m_marcador ? QString() : m_marcador);
    if (vim->placeholderText() != mostrado) {
        vim->setPlaceholderText(mostrado);
        // The field draws its hint again only when the hint shows or hides, not when it changes.
        vim->viewport()->update();
    }
}

bool CompositorDaThread::paraOutraThread(const ThreadDeDemandas &thread)
{
    CampoVim *vim = m_campo->campoVim();
    const QWidget *foco = QApplication::focusWidget();
    const bool intocado = m_campo->texto().isEmpty() && m_modelo.novaNaThread().isEmpty()
                          && vim->document()->availableUndoSteps() == m_passosAoNascer
                          && !vim->document()->isRedoAvailable() && vim->modo() == ModoVim::inserir
                          && !vim->busca() && !vim->comando() && !vim->ultimaBusca()
                          && !(foco && (foco == this || isAncestorOf(foco)));
    const bool soDoModelo
        = !m_faixa && !m_fichas && m_modelo.anexosDoCompositor().isEmpty()
          && m_modelo.agentesSugeridos().isEmpty() && !m_agentes->isVisibleTo(this);
    if (!intocado || !soDoModelo || thread.manual() != m_thread.manual())
        return false;
    m_thread = thread;
    // What the constructor reads of the thread and of the settings.
    PapelAcessivel::nomearPelaDica(
        m_ditar, NomesDasTeclas::naTela(VistaDasPecas::dicaDaVozNaThread(thread)));
    if (m_comentario)
        m_comentario->setChecked(m_modelo.comentarioNoRodape());
    m_campo->atualizar();
    atualizarVoz();
    atualizarModo();
    return true;
}

void CompositorDaThread::aoMudarNaThread(int qual)
{
    using C = ModeloDaThread::Campo;
    switch (C(qual)) {
    case C::gravando:
    case C::transcrevendo:
        atualizarVoz();
        break;
    case C::novaNaThread:
        if (m_campo->texto() != m_modelo.novaNaThread()) {
            m_campo->setTexto(m_modelo.novaNaThread());
            m_campo->campoVim()->colocarCaret(m_campo->campoVim()->tamanhoDoTexto());
        }
        atualizarModo();
        break;
    case C::comentarioNoRodape:
        if (m_comentario && m_comentario->isChecked() != m_modelo.comentarioNoRodape())
            m_comentario->setChecked(m_modelo.comentarioNoRodape());
        atualizarModo();
        break;
    case C::anexosDoCompositor:
        atualizarFichas();
        atualizarModo();
        break;
    case C::agentesSugeridos:
    case C::agenteSugerido:
        m_agentes->setVisible(!m_modelo.agentesSugeridos().isEmpty());
        if (m_agentes->isVisibleTo(this))
            m_agentes->atualizar();
        break;
    default:
        break;
    }
}

void CompositorDaThread::aoDigitar(const QString &texto)
{
    m_modelo.setNovaNaThread(texto);
    m_modelo.atualizarAgentesSugeridos();
}

void CompositorDaThread::atualizarModo()
{
    const bool comentario = m_modelo.comentarioNoRodape();
    const QString &texto = m_modelo.novaNaThread();
    const QString marcador = VistaDasPecas::marcadorDoCompositor(m_thread, comentario);
    if (m_marcador != marcador) {
        m_marcador = marcador;
        mostrarMarcador();
    }
    const auto modo = VistaDasPecas::modoDoCompositor(m_thread, comentario, texto);
    m_enviar->setText(VistaDasPecas::envioDoCompositor(modo));
    m_enviar->setEnabled(VistaDasPecas::podeEnviarNoCompositor(
        texto, !m_modelo.anexosDoCompositor().isEmpty()));
}

void CompositorDaThread::atualizarVoz()
{
    const bool daqui = VistaDasPecas::vozNaThread(m_modelo, m_thread.chave);
    mostrarDitado(m_ditar, daqui && m_modelo.gravando());

    const bool faixa = daqui && (m_modelo.gravando() || m_modelo.transcrevendo());
    if (faixa && !m_faixa) {
        m_faixa = new FaixaDeVoz(
            m_modelo, ::tr(QStringLiteral("em %@"), m_thread.chave), this);
        // Under the chips, above the mentions and the input row.
        m_coluna->insertWidget(m_fichas ? 1 : 0, m_faixa);
    } else if (!faixa && m_faixa) {
        // Its own buttons end the dictation.
        m_faixa->hide();
        m_faixa->deleteLater();
        m_faixa = nullptr;
    }
}

void CompositorDaThread::atualizarFichas()
{
    const QList<QUrl> &anexos = m_modelo.anexosDoCompositor();
    if (anexos == m_anexosMostrados && (anexos.isEmpty() || m_fichas))
        return;
    m_anexosMostrados = anexos;
    if (m_fichas) {
        // A chip's own button removes it.
        m_fichas->hide();
        m_fichas->deleteLater();
        m_fichas = nullptr;
    }
    m_fichas = EditoresDaThread::fichasNumaFaixa(m_modelo, anexos, false, this);
    if (!m_fichas)
        return;
    m_coluna->insertWidget(0, m_fichas);
}

void CompositorDaThread::arranjarComentario()
{
    QWidget *linha = m_comentario->parentWidget();
    const int agora = m_comentario->text().isEmpty() ? m_comentarioSoIcone : m_comentarioComPalavra;
    const int comPalavra = linha->layout()->minimumSize().width() - agora + m_comentarioComPalavra;
    const bool palavra = linha->width() >= comPalavra;
    if (palavra == !m_comentario->text().isEmpty())
        return;
    m_comentario->setText(palavra ? m_comentario->accessibleName() : QString());
    // Without its word the button tells it in its tool tip.
    const QString explicacao = traduzido(
        QStringLiteral("Ligado, o texto fica como comentário seu nesta thread e não vai ao "
                       "agente (ou comece com /)"));
    m_comentario->setToolTip(palavra ? explicacao
                                     : m_comentario->accessibleName() + QStringLiteral(": ")
                                           + explicacao);
}

bool CompositorDaThread::eventFilter(QObject *objeto, QEvent *event)
{
    if (m_comentario && objeto == m_comentario->parentWidget() && event->type() == QEvent::Resize)
        arranjarComentario();
    if (objeto == m_campo->campoVim()->viewport() && event->type() == QEvent::Resize)
        mostrarMarcador();
    if (objeto == m_campo->campoVim()
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool foco = event->type() == QEvent::FocusIn;
        m_modelo.setCompositorNoFoco(foco);
        m_modelo.atualizarAgentesSugeridos();
        if (foco) {
            if (const auto dica = m_modelo.dicaDoCompositor()) {
                m_modelo.setDicaDoCompositor(std::nullopt);
                m_modelo.setAviso(*dica);
            }
        }
    }
    return QWidget::eventFilter(objeto, event);
}
