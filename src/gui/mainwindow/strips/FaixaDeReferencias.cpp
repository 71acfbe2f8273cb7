#include "gui/mainwindow/strips/FaixaDeReferencias.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/mainwindow/PortaDasReferencias.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/references/AnexosDaThread.h"
#include "gui/contacts/MarcaDoContato.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/widgets/EspacoDosAcentos.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/DesktopOpener.h"

namespace {

using CampoDaLista = ModeloDaColunaDaLista::Campo;
using VistaDaLista::Cor;

constexpr int kLarguraMaximaDaFicha = 160;

QColor corDaFaixa(Cor cor, const QWidget *w)
{
    return EstiloDaThread::cor(cor, w);
}

// The title's label: a plain button whose whole rectangle takes the click.
class TituloDaFaixa final : public QAbstractButton
{
public:
    explicit TituloDaFaixa(QWidget *pai)
        : QAbstractButton(pai)
    {
        setObjectName(QStringLiteral("tituloDaFaixa"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override {}
};

QToolButton *botaoDaFaixa(const QString &nome, const QString &simbolo, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    EstiloDaThread::darIcone(b, simbolo, Cor::secundaria, pai, 10);
    b->setIconSize(QSize(10, 10));
    return b;
}

} // namespace

// ---------------------------------------------------------------- chips

FichaDaFaixa::FichaDaFaixa(ModeloDaColunaDaLista &modelo, const Contato &contato, QWidget *parent)
    : QAbstractButton(parent)
    , m_contato(contato)
{
    setObjectName(QStringLiteral("fichaDeContato"));
    const Contato::Tipo tipo = contato.tipo();
    auto *simbolo = new SimbolosDaJanela::Simbolo(
        MarcaDoContato::simbolo(tipo), 10, MarcaDoContato::cor(tipo, parent), this);
    montar(simbolo, contato.nome, Qt::ElideRight);
    setToolTip(NomesDasTeclas::naTela(
        ::tr(QStringLiteral("%@ · %@ — clique para %@"),
             Contato::rotulo(tipo),
             contato.telefoneLegivel().value_or(contato.endereco.value_or(QString())),
             Contato::acao(tipo))));
    connect(this, &QAbstractButton::clicked, this, [&modelo, contato] {
        modelo.dasReferencias().abrirContatoDaFaixa(contato);
    });
}

FichaDaFaixa::FichaDaFaixa(const QUrl &arquivo, QWidget *parent)
    : QAbstractButton(parent)
    , m_arquivo(arquivo)
{
    setObjectName(QStringLiteral("fichaDeArquivo"));
    const QFileInfo info(arquivo.toLocalFile());
    auto *icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("iconeDoArquivo"));
    icone->setPixmap(QFileIconProvider().icon(info).pixmap(13, 13));
    icone->setFixedSize(13, 13);
    icone->setScaledContents(true);
    montar(icone, info.fileName(), Qt::ElideMiddle);
    setToolTip(info.filePath());
    connect(this, &QAbstractButton::clicked, this, &FichaDaFaixa::abrirArquivo);
}

void FichaDaFaixa::montar(QWidget *icone, const QString &texto, Qt::TextElideMode corte)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setMaximumWidth(kLarguraMaximaDaFicha);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_icone = icone;
    icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rotulo = new RotuloCortado(texto, this);
    m_rotulo->setObjectName(QStringLiteral("rotulo"));
    setAccessibleName(texto);
    m_rotulo->setCorte(corte);
    m_rotulo->setFont(EstiloDaThread::fonte(11));
    m_rotulo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    EstiloDaThread::pintar(m_rotulo, Cor::primaria, this);
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(8, 4, 8, 4);
    linha->setSpacing(5);
    linha->addWidget(icone, 0, Qt::AlignVCenter);
    linha->addWidget(m_rotulo, 1, Qt::AlignVCenter);
}

void FichaDaFaixa::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primaria = corDaFaixa(Cor::primaria, this);
    QColor fundo = primaria;
    fundo.setAlphaF(0.06f);
    QColor borda = primaria;
    borda.setAlphaF(0.1f);
    const QRectF caixa = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal raio = caixa.height() / 2;
    p.setBrush(fundo);
    p.setPen(QPen(borda, 1));
    p.drawRoundedRect(caixa, raio, raio);
}

void FichaDaFaixa::abrirArquivo()
{
    // Programs, scripts and desktop entries are shown in the file manager, never run.
    if (!m_arquivo)
        return;
    const DesktopOpener::Outcome r = DesktopOpener::open(*m_arquivo);
    if (r == DesktopOpener::Outcome::refused || r == DesktopOpener::Outcome::failed)
        Bipe::tocar();
}

QMenu *FichaDaFaixa::menu(QWidget *pai)
{
    auto *menu = new QMenu(pai);
    menu->setObjectName(QStringLiteral("menuDaFicha"));
    if (!m_arquivo)
        return menu;
    const QString caminho = m_arquivo->toLocalFile();
    menu->addAction(traduzido(QStringLiteral("Abrir")), this, &FichaDaFaixa::abrirArquivo);
    menu->addAction(
        traduzido(QStringLiteral("Mostrar no gerenciador de arquivos")), this, [caminho] {
            if (DesktopOpener::reveal(caminho) != DesktopOpener::Outcome::revealed)
                Bipe::tocar();
        });
    menu->addAction(traduzido(QStringLiteral("Copiar caminho")), this, [caminho] {
        QClipboard *area = QGuiApplication::clipboard();
        area->clear();
        area->setText(caminho);
    });
    return menu;
}

void FichaDaFaixa::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_arquivo)
        return;
    QMenu *m = menu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->popup(event->globalPos());
}

void FichaDaFaixa::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_inicioDoArraste = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void FichaDaFaixa::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_arquivo || !m_inicioDoArraste || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - *m_inicioDoArraste).manhattanLength()
               < QApplication::startDragDistance()) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    m_inicioDoArraste.reset();
    // The file itself goes along, by its address.
    auto *dados = new QMimeData;
    dados->setUrls({*m_arquivo});
    auto *arraste = new QDrag(this);
    arraste->setMimeData(dados);
    arraste->setPixmap(grab());
    QPointer<FichaDaFaixa> eu(this);
    arraste->exec(Qt::CopyAction);
    // The release went to the drag: no click follows.
    if (eu)
        eu->setDown(false);
}

// ---------------------------------------------------------------- the strip

FaixaDeReferencias::FaixaDeReferencias(ModeloDaColunaDaLista &modelo,
                                       AcoesDaJanela &acoes,
                                       QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_acoes(acoes)
{
    setObjectName(QStringLiteral("faixaDeReferencias"));
    setAcceptDrops(true);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(12, 10, 12, 10);
    coluna->setSpacing(7);

    auto *cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(6);
    m_titulo = new TituloDaFaixa(this);
    auto *dentro = new QHBoxLayout(m_titulo);
    dentro->setContentsMargins(0, 0, 0, 0);
    dentro->setSpacing(6);
    auto *palavra = new QLabel(traduzido(QStringLiteral("REFERÊNCIAS")), m_titulo);
    palavra->setObjectName(QStringLiteral("palavra"));
    QFont negrito = EstiloDaThread::fonte(10, QFont::DemiBold);
    negrito.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    palavra->setFont(negrito);
    darEspacoAosAcentos(palavra);
    EstiloDaThread::pintar(palavra, Cor::terciaria, this);
    dentro->addWidget(palavra);
    m_assunto = new RotuloCortado(QString(), m_titulo);
    m_assunto->setObjectName(QStringLiteral("assunto"));
    m_assunto->setCorte(Qt::ElideMiddle);
    m_assunto->setFont(EstiloDaThread::fonte(11));
    EstiloDaThread::pintar(m_assunto, Cor::secundaria, this);
    dentro->addWidget(m_assunto, 1);
    m_contagem = new QLabel(m_titulo);
    m_contagem->setObjectName(QStringLiteral("contagem"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(EstiloDaThread::fonte(10).pointSizeF());
    m_contagem->setFont(mono);
    EstiloDaThread::pintar(m_contagem, Cor::terciaria, this);
    dentro->addWidget(m_contagem);
    for (QWidget *w : {static_cast<QWidget *>(palavra),
                       static_cast<QWidget *>(m_assunto),
                       static_cast<QWidget *>(m_contagem)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    cabecalho->addWidget(m_titulo, 1);
    cabecalho->addStretch(0);
    m_buscar = botaoDaFaixa(
        QStringLiteral("buscarNasReferencias"), QStringLiteral("magnifyingglass"), this);
    m_cadastrar = botaoDaFaixa(QStringLiteral("cadastrarReferencia"), QStringLiteral("plus"), this);
    PapelAcessivel::nomearPelaDica(
        m_cadastrar, traduzido(QStringLiteral("Cadastrar link, contato ou arquivo neste projeto")));
    m_pasta
        = botaoDaFaixa(QStringLiteral("abrirPastaDeReferencias"), QStringLiteral("folder"), this);
    PapelAcessivel::nomearPelaDica(
        m_pasta, traduzido(QStringLiteral("Abrir a pasta reference/ no gerenciador de arquivos")));
    for (QToolButton *b : {m_buscar, m_cadastrar, m_pasta})
        cabecalho->addWidget(b);
    coluna->addLayout(cabecalho);

    m_dica = new QLabel(
        traduzido(QStringLiteral("arraste arquivos aqui — eles são copiados para reference/")),
        this);
    m_dica->setObjectName(QStringLiteral("dicaDaFaixa"));
    m_dica->setWordWrap(true);
    m_dica->setFont(EstiloDaThread::fonte(11));
    EstiloDaThread::pintar(m_dica, Cor::terciaria, this);
    coluna->addWidget(m_dica);

    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("fichasDaFaixa"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setFixedHeight(30);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    m_rolagem->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_rolagem->viewport()->setAutoFillBackground(false);
    auto *fichas = new QWidget;
    fichas->setAutoFillBackground(false);
    m_linhaDasFichas = new QHBoxLayout(fichas);
    m_linhaDasFichas->setContentsMargins(0, 1, 0, 1);
    m_linhaDasFichas->setSpacing(6);
    m_linhaDasFichas->addStretch(1);
    m_rolagem->setWidget(fichas);
    coluna->addWidget(m_rolagem);

    connect(m_titulo, &QAbstractButton::clicked, this, &FaixaDeReferencias::abrirMaterial);
    connect(m_buscar, &QToolButton::clicked, this, &FaixaDeReferencias::abrirMaterial);
    connect(m_cadastrar, &QToolButton::clicked, this, [this] {
        abrirMaterial();
        // The form opens on the screen, on its link page; a screen that did not open has
        // said why already.
        AnexosDaThread &material = AnexosDaThread::shared();
        if (material.aberta())
            material.abrirCadastro(CadastroDeAnexo::Tipo::link, QString());
    });
    connect(m_pasta, &QToolButton::clicked, this, [this] {
        m_modelo.dasReferencias().abrirPastaDeReferencias();
    });
    connect(&m_modelo, &ModeloDaColunaDaLista::mudou, this, &FaixaDeReferencias::aoMudar);
    atualizarFichas();
    atualizarCabecalho();
}

void FaixaDeReferencias::aoMudar(ModeloDaColunaDaLista::Campo campo)
{
    switch (campo) {
    case CampoDaLista::referenciasDoProjeto:
    case CampoDaLista::contatosDoProjeto:
        atualizarFichas();
        atualizarCabecalho();
        break;
    case CampoDaLista::filtroProjeto:
    case CampoDaLista::selecionada:
    case CampoDaLista::threads:
        atualizarCabecalho();
        break;
    default:
        break;
    }
}

void FaixaDeReferencias::atualizarCabecalho()
{
    const std::optional<QString> assunto = m_modelo.colunaDeTarefas().projetoDaColuna();
    const QString nome = assunto.value_or(QString());
    m_assunto->setText(nome);
    m_assunto->setVisible(assunto && !m_modelo.filtroProjeto());
    m_contagem->setText(QString::number(m_fichas.size()));
    // Every reload of the threads passes here; the tooltips name the project alone.
    if (m_nomeDasDicas == nome)
        return;
    m_nomeDasDicas = nome;
    PapelAcessivel::nomearPelaDica(
        m_titulo, NomesDasTeclas::naTela(::tr(QStringLiteral("Anexos de %@ (⇧I)"), nome)));
    PapelAcessivel::nomearPelaDica(
        m_buscar,
        NomesDasTeclas::naTela(::tr(QStringLiteral("Buscar nos arquivos de %@ (⇧I)"), nome)));
}

void FaixaDeReferencias::atualizarFichas()
{
    for (FichaDaFaixa *f : std::as_const(m_fichas)) {
        m_linhaDasFichas->removeWidget(f);
        f->hide();
        f->deleteLater();
    }
    m_fichas.clear();
    QWidget *dono = m_rolagem->widget();
    for (const Contato &c : m_modelo.contatosDoProjeto())
        m_fichas.append(new FichaDaFaixa(m_modelo, c, dono));
    for (const QUrl &url : m_modelo.referenciasDoProjeto())
        m_fichas.append(new FichaDaFaixa(url, dono));
    for (qsizetype i = 0; i < m_fichas.size(); ++i) {
        m_linhaDasFichas->insertWidget(int(i), m_fichas.at(i));
        m_fichas.at(i)->show();
    }
    const bool vazia = m_fichas.isEmpty();
    m_dica->setVisible(vazia);
    m_rolagem->setVisible(!vazia);
}

void FaixaDeReferencias::abrirMaterial()
{
    const std::optional<QString> assunto = m_modelo.colunaDeTarefas().projetoDaColuna();
    if (!assunto)
        return;
    m_acoes.abrirMaterial(assunto);
}

void FaixaDeReferencias::setArrastando(bool arrastando)
{
    if (m_arrastando == arrastando)
        return;
    m_arrastando = arrastando;
    update();
}

void FaixaDeReferencias::paintEvent(QPaintEvent *)
{
    if (!m_arrastando)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor destaque = corDaFaixa(Cor::destaque, this);
    QColor fundo = destaque;
    fundo.setAlphaF(0.14f);
    p.fillRect(rect(), fundo);
    destaque.setAlphaF(0.7f);
    QPen traco(destaque, 1.5);
    traco.setDashPattern({5 / 1.5, 3 / 1.5});
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    // Stroked inside the edge of the rectangle inset 4.
    p.drawRoundedRect(QRectF(rect()).adjusted(4.75, 4.75, -4.75, -4.75), 8, 8);
}

void FaixaDeReferencias::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setArrastando(true);
}

void FaixaDeReferencias::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void FaixaDeReferencias::dragLeaveEvent(QDragLeaveEvent *)
{
    setArrastando(false);
}

void FaixaDeReferencias::dropEvent(QDropEvent *event)
{
    setArrastando(false);
    // Every drop counts as taken, even when nothing usable arrives.
    event->acceptProposedAction();
    QPointer<FaixaDeReferencias> eu(this);
    for (const QUrl &url : event->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        // Each file is handed over on its own, after this event: each copy says its notice.
        QMetaObject::invokeMethod(
            this,
            [eu, url] {
                if (eu)
                    eu->m_modelo.dasReferencias().receberReferencias({url});
            },
            Qt::QueuedConnection);
    }
}
