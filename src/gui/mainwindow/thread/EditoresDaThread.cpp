#include "gui/mainwindow/thread/EditoresDaThread.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/TextoEmEscrita.h"
#include "base/mainwindow/VistaDasPecas.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/mainwindow/strips/FaixaDeVoz.h"
#include "gui/mainwindow/thread/BarrasDaThread.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;

// A rounded plate behind a field: filled, and outlined when `borda` is valid.
class Placa final : public QWidget
{
public:
    Placa(qreal raio, QColor fundo, QColor borda, QWidget *parent)
        : QWidget(parent)
        , m_raio(raio)
        , m_fundo(fundo)
        , m_borda(borda)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_borda.isValid() ? QPen(m_borda, 1) : QPen(Qt::NoPen));
        p.setBrush(m_fundo);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_raio, m_raio);
    }

private:
    qreal m_raio;
    QColor m_fundo;
    QColor m_borda;
};

QPushButton *botaoDoEditor(const QString &titulo, const QString &nome, QWidget *pai)
{
    auto *b = new QPushButton(traduzido(titulo), pai);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(fonte(11));
    return b;
}

QLabel *dica(const QString &texto, qreal pontos, QWidget *pai)
{
    auto *l = new QLabel(NomesDasTeclas::naTela(traduzido(texto)), pai);
    l->setObjectName(QStringLiteral("dica"));
    l->setFont(fonte(pontos));
    pintar(l, cor(Cor::terciaria, pai));
    return l;
}

// A click anywhere on the area focuses its record, and still reaches the control under it.
class AreaSobORegistro final : public QWidget
{
public:
    AreaSobORegistro(ModeloDaThread &modelo, const QString &chave, QWidget *parent)
        : QWidget(parent)
        , m_modelo(&modelo)
        , m_chave(chave)
    {}

    void observarCliques()
    {
        installEventFilter(this);
        const QList<QWidget *> dentro = findChildren<QWidget *>();
        for (QWidget *w : dentro)
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_modelo)
            m_modelo->selecionarNoPeloClique(m_chave);
        return false;
    }

private:
    QPointer<ModeloDaThread> m_modelo;
    QString m_chave;
};

} // namespace

namespace EditoresDaThread {

QWidget *
fichasNumaFaixa(ModeloDaThread &thread, const QList<QUrl> &anexos, bool daEscrita, QWidget *pai)
{
    if (anexos.isEmpty() || !fichasDeAnexo)
        return nullptr;
    QWidget *fichas = fichasDeAnexo(thread, anexos, daEscrita, nullptr);
    if (!fichas)
        return nullptr;
    auto *rolagem = new QScrollArea(pai);
    rolagem->setObjectName(QStringLiteral("fichasDeAnexo"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFixedHeight(38);
    rolagem->setWidget(fichas);
    return rolagem;
}

void observarTexto(CampoDeTexto *campo, TextoEmEscrita &fonte)
{
    QPointer<TextoEmEscrita> f(&fonte);
    QObject::connect(campo, &CampoDeTexto::textoMudou, &fonte, [f](const QString &texto) {
        if (f)
            f->digitado(texto);
    });
    QObject::connect(&fonte, &TextoEmEscrita::versaoDeForaChanged, campo, [campo, f] {
        if (f)
            campo->setTexto(f->texto());
    });
}

QWidget *editorNoLugar(ModeloDaThread &modelo, const Demanda &demanda, QWidget *pai)
{
    Q_UNUSED(demanda);
    TextoEmEscrita &reescrita = *modelo.reescrita();
    auto *w = new QWidget(pai);
    w->setObjectName(QStringLiteral("editorNoLugar"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);

    QColor borda = cor(Cor::destaque, w);
    borda.setAlphaF(0.6f);
    auto *placa = new Placa(7, w->palette().color(QPalette::Base), borda, w);
    auto *dentro = new QVBoxLayout(placa);
    dentro->setContentsMargins(1, 1, 1, 1);
    CampoDeTexto::Opcoes opcoes;
    opcoes.focarAoAparecer = false;
    opcoes.tokenDeFoco = modelo.tokenDoNo();
    opcoes.fonte = fonte(14);
    opcoes.recuo = QSizeF(6, 6);
    opcoes.margemDaLinha = 5;
    opcoes.nasceNavegando = true;
    opcoes.linhasMinimas = 2;
    opcoes.linhasMaximas = 50;
    auto *campo = new CampoDeTexto(reescrita.texto(), opcoes, placa);
    campo->setObjectName(QStringLiteral("campoDaReescrita"));
    // The timeline lays itself out again as the field grows.
    QPointer<QWidget> caixa(w);
    opcoes.aoMudarAltura = [caixa] {
        if (caixa)
            caixa->updateGeometry();
    };
    campo->atualizar(opcoes);
    observarTexto(campo, reescrita);
    dentro->addWidget(campo);
    v->addWidget(placa);

    auto *linha = new QWidget(w);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    QPointer<ModeloDaThread> m(&modelo);
    QPushButton *guardar
        = botaoDoEditor(QStringLiteral("Guardar"), QStringLiteral("guardar"), linha);
    EstiloDaThread::destacar(guardar);
    QObject::connect(guardar, &QPushButton::clicked, guardar, [m] {
        if (m)
            m->confirmarEdicaoDoNo();
    });
    h->addWidget(guardar);
    QPushButton *cancelar
        = botaoDoEditor(QStringLiteral("Cancelar"), QStringLiteral("cancelar"), linha);
    QObject::connect(cancelar, &QPushButton::clicked, cancelar, [m] {
        if (m)
            m->cancelarEdicaoDoNo();
    });
    h->addWidget(cancelar);
    h->addWidget(dica(QStringLiteral("⌘⏎ guarda · esc cancela"), 10.5, linha));
    h->addStretch(1);
    v->addWidget(linha);
    return w;
}

QWidget *editorDaEscrita(ModeloDaThread &modelo, const Demanda &demanda, QWidget *pai)
{
    return new EditorDaEscrita(modelo, demanda, pai);
}

QWidget *areaSobORegistro(ModeloDaThread &modelo,
                          const Demanda &demanda,
                          int nivel,
                          const ThreadDeDemandas &thread,
                          QWidget *pai)
{
    Q_UNUSED(nivel);
    Q_UNUSED(thread);
    auto *area = new AreaSobORegistro(modelo, demanda.chave, pai);
    area->setObjectName(QStringLiteral("areaSobORegistro"));
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(8, 0, 8, 0);
    v->setSpacing(6);
    if (modelo.escrevendoEm() == demanda.chave)
        v->addWidget(new EditorDaEscrita(modelo, demanda, area));
    if (confirmacoes) {
        if (QWidget *c = confirmacoes(modelo, demanda, area))
            v->addWidget(c);
    }
    if (demanda.arquivada) {
        auto *meia = new QGraphicsOpacityEffect(area);
        meia->setOpacity(0.5);
        area->setGraphicsEffect(meia);
    }
    area->observarCliques();
    return area;
}

} // namespace EditoresDaThread

EditorDaEscrita::EditorDaEscrita(ModeloDaThread &modelo, const Demanda &demanda, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_chave(demanda.chave)
    , m_referencia(demanda.referencia)
{
    setObjectName(QStringLiteral("editorDaEscrita"));
    using TipoDeEscrita = ModeloDaThread::TipoDeEscrita;
    const TipoDeEscrita tipo = modelo.tipoDeEscrita();
    const auto thread = modelo.atual();
    TextoEmEscrita &escrita = *modelo.escrita();

    m_coluna = new QVBoxLayout(this);
    m_coluna->setContentsMargins(14, 0, 14, 12);
    m_coluna->setSpacing(9);

    m_pergunta = new QLabel(
        VistaDasPecas::perguntaDaEscrita(thread && thread->manual(), tipo, m_referencia), this);
    m_pergunta->setObjectName(QStringLiteral("perguntaDaEscrita"));
    m_pergunta->setTextFormat(Qt::PlainText);
    m_pergunta->setFont(fonte(12, QFont::Medium));
    pintar(m_pergunta, cor(Cor::secundaria, this));
    m_coluna->addWidget(m_pergunta);

    QColor quaternaria = palette().color(QPalette::WindowText);
    quaternaria.setAlphaF(0.06f);
    auto *placa = new Placa(8, quaternaria, QColor(), this);
    placa->setFixedHeight(74);
    auto *dentro = new QVBoxLayout(placa);
    dentro->setContentsMargins(0, 0, 0, 0);
    CampoDeTexto::Opcoes opcoes;
    opcoes.focarAoAparecer = true;
    opcoes.fonte = fonte(15);
    opcoes.recuo = QSizeF(6, 8);
    opcoes.margemDaLinha = 5;
    opcoes.linhasMinimas = 2;
    m_campo = new CampoDeTexto(escrita.texto(), opcoes, placa);
    m_campo->setObjectName(QStringLiteral("campoDaEscrita"));
    EditoresDaThread::observarTexto(m_campo, escrita);
    dentro->addWidget(m_campo);
    m_coluna->addWidget(placa);

    // Chips and the voice strip come and go between the field and the buttons.
    auto *linha = new QWidget(this);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    QPointer<ModeloDaThread> m(&modelo);
    m_ditar = botaoDeDitar(
        QStringLiteral("ditarNaEscrita"),
        traduzido(QStringLiteral("Ditar em vez de digitar (⌥V) — falou, enviou")),
        [m] {
            if (m)
                m->gravarNaEscrita();
        },
        linha);
    h->addWidget(m_ditar);
    m_enviar = botaoDoEditor(QString(), QStringLiteral("enviarEscrita"), linha);
    m_enviar->setText(VistaDasPecas::envioDaEscrita(tipo));
    EstiloDaThread::destacar(m_enviar);
    m_enviar->setEnabled(!escrita.vazio());
    connect(&escrita, &TextoEmEscrita::vazioChanged, m_enviar, [b = m_enviar](bool vazio) {
        b->setEnabled(!vazio);
    });
    connect(m_enviar, &QPushButton::clicked, this, [m] {
        if (m)
            m->enviarEscrita(std::nullopt);
    });
    h->addWidget(m_enviar);
    QPushButton *cancelar
        = botaoDoEditor(QStringLiteral("Cancelar"), QStringLiteral("cancelar"), linha);
    connect(cancelar, &QPushButton::clicked, this, [m] {
        if (m)
            m->cancelarEscrita();
    });
    h->addWidget(cancelar);
    h->addWidget(dica(QStringLiteral("⏎ envia · ⇧⏎ nova linha · ⌥V dita · esc volta"), 11, linha));
    h->addStretch(1);
    m_coluna->addWidget(linha);

    connect(&m_modelo, &ModeloDaThread::mudou, this, [this](ModeloDaThread::Campo campo) {
        using C = ModeloDaThread::Campo;
        if (campo == C::gravando || campo == C::transcrevendo || campo == C::anexosDaEscrita)
            atualizar();
    });
    atualizar();
}

void EditorDaEscrita::atualizar()
{
    const bool daqui = VistaDasPecas::vozDaEscrita(m_modelo, m_chave);
    mostrarDitado(m_ditar, daqui && m_modelo.gravando());

    // Between the field (index 1) and the buttons: the chips, then the strip.
    const QList<QUrl> &anexos = m_modelo.anexosDaEscrita();
    if (anexos != m_anexosMostrados || (!anexos.isEmpty() && !m_fichas)) {
        m_anexosMostrados = anexos;
        // A chip's own button removes it, and the strip's buttons end the dictation.
        if (m_fichas) {
            m_fichas->hide();
            m_fichas->deleteLater();
        }
        m_fichas = EditoresDaThread::fichasNumaFaixa(m_modelo, anexos, true, this);
        if (m_fichas)
            m_coluna->insertWidget(2, m_fichas);
    }
    const bool faixa = daqui && (m_modelo.gravando() || m_modelo.transcrevendo());
    if (faixa && !m_faixa) {
        m_faixa = new FaixaDeVoz(
            m_modelo,
            VistaDasPecas::destinoDaEscrita(m_modelo.tipoDeEscrita(), m_referencia),
            this);
        m_coluna->insertWidget(m_coluna->count() - 1, m_faixa);
    } else if (!faixa && m_faixa) {
        m_faixa->hide();
        m_faixa->deleteLater();
        m_faixa = nullptr;
    }
}
