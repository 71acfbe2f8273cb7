#include "gui/references/TelaDeAnexos.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/references/FormularioDeAnexo.h"
#include "gui/references/ListaDosAnexos.h"
#include "gui/references/PreviaDoAnexo.h"
#include "gui/references/RodapeDoCadastro.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/DicaDeTecla.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/JanelaDaVista.h"
#include "gui/widgets/JanelasPrincipais.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

constexpr int kLarguraDoCartaoDeAnexos = 860;
constexpr int kLarguraDaListaDeAnexos = 340;
constexpr int kAlturaDoConteudoDeAnexos = 460;
constexpr qreal kRaioDoCartaoDeAnexos = 14;

// The card: the window's colour on rounded corners, a faint border, or a dashed accent one
// while something is dragged over it. Clicks inside stay here, off the backdrop.
class CartaoDeAnexos final : public QWidget
{
public:
    using QWidget::QWidget;

    bool arrastando = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(palette().color(QPalette::Window));
        QPen borda;
        if (arrastando) {
            borda = QPen(CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.8), 2);
            borda.setDashPattern({3, 2});
        } else {
            borda = QPen(CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.12), 1);
        }
        p.setPen(borda);
        const qreal meio = borda.widthF() / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(meio, meio, -meio, -meio),
                          kRaioDoCartaoDeAnexos,
                          kRaioDoCartaoDeAnexos);
    }
    void mousePressEvent(QMouseEvent *evento) override { evento->accept(); }
};

QFrame *divisorVerticalDosAnexos(QWidget *pai)
{
    auto *linha = new QFrame(pai);
    linha->setFrameShape(QFrame::VLine);
    linha->setFrameShadow(QFrame::Plain);
    linha->setFixedWidth(1);
    QPalette cores = linha->palette();
    cores.setColor(QPalette::WindowText, CardParts::tom(pai, Tom::quaternario));
    linha->setPalette(cores);
    return linha;
}

// "enviar mensagem no WhatsApp" -> "Enviar Mensagem No Whatsapp".
QString cadaPalavraMaiuscula(const QString &texto)
{
    QString saida = texto.toLower();
    bool comeco = true;
    for (QChar &c : saida) {
        if (c.isSpace()) {
            comeco = true;
        } else if (comeco) {
            c = c.toUpper();
            comeco = false;
        }
    }
    return saida;
}

} // namespace

TelaDeAnexos::TelaDeAnexos(AnexosDaThread &anexos, QWidget *parent)
    : QWidget(parent)
    , m_anexos(anexos)
{
    setObjectName(QStringLiteral("telaDeAnexos"));
    // A modal layer: a dialog to a screen reader, with its title.
    PapelAcessivel::definir(
        this, QAccessible::Dialog, traduzido(QStringLiteral("Material de referência")));
    m_vigia = new JanelaDaVista([this](QWidget *janela) { aoAcharAJanela(janela); }, this);
    m_vigia->lower();

    auto *cartao = new CartaoDeAnexos(this);
    m_cartao = cartao;
    m_cartao->setObjectName(QStringLiteral("cartaoDeAnexos"));
    PapelAcessivel::definir(
        m_cartao, QAccessible::Form, traduzido(QStringLiteral("Material de referência")));
    m_cartao->installEventFilter(this);
    auto *coluna = Disposicao::emColuna(m_cartao, {}, 0);

    // Header.
    auto *cabecalho = new QWidget(m_cartao);
    auto *linha = Disposicao::emLinha(cabecalho, {18, 15, 18, 8}, 7);
    linha->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("paperclip"), 11, CardParts::tom(this, Tom::terciario), cabecalho));
    auto *anexosRotulo = CardParts::rotulo(
        ::traduzido(QStringLiteral("ANEXOS")), 10, CardParts::tom(this, Tom::terciario), cabecalho);
    QFont forte = CardParts::fonte(this, 10, QFont::DemiBold);
    forte.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    anexosRotulo->setFont(forte);
    linha->addWidget(anexosRotulo);
    m_titulo = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::secundario), cabecalho);
    m_titulo->setObjectName(QStringLiteral("tituloDosAnexos"));
    linha->addWidget(m_titulo);
    linha->addStretch(1);
    m_contador
        = CardParts::rotulo(QString(), 10.5, CardParts::tom(this, Tom::terciario), cabecalho);
    m_contador->setObjectName(QStringLiteral("contadorDosAnexos"));
    QFont mono = CardParts::fonte(this, 10.5);
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    m_contador->setFont(mono);
    linha->addWidget(m_contador);
    m_adicionar = new QToolButton(cabecalho);
    m_adicionar->setObjectName(QStringLiteral("adicionarAnexo"));
    m_adicionar->setAutoRaise(true);
    m_adicionar->setFocusPolicy(Qt::NoFocus);
    m_adicionar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_adicionar->setText(::traduzido(QStringLiteral("Adicionar")));
    m_adicionar->setIcon(
        SimbolosDaJanela::icone(QStringLiteral("plus"), CardParts::tom(this, Tom::primario), 11));
    m_adicionar->setToolTip(NomesDasTeclas::naTela(
        ::traduzido(QStringLiteral("Cadastrar link, contato ou arquivo neste projeto (⌘N)"))));
    m_adicionar->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_adicionar);
    menu->setObjectName(QStringLiteral("menuDeAdicionar"));
    using Tipo = CadastroDeAnexo::Tipo;
    const auto cadastrar
        = [this](Tipo tipo) { return [this, tipo] { m_anexos.abrirCadastro(tipo, QString()); }; };
    menu->addAction(::traduzido(QStringLiteral("Link…")), this, cadastrar(Tipo::link));
    menu->addAction(::traduzido(QStringLiteral("Contato…")), this, cadastrar(Tipo::contato));
    menu->addAction(::traduzido(QStringLiteral("Nota…")), this, cadastrar(Tipo::nota));
    menu->addAction(
        ::traduzido(QStringLiteral("Arquivos…")), this, [this] { m_anexos.escolherArquivos(); });
    menu->addSeparator();
    menu->addAction(::traduzido(QStringLiteral("Colar da área de transferência")), this, [this] {
        m_anexos.colarPeloMenu();
    });
    m_adicionar->setMenu(menu);
    linha->addWidget(m_adicionar);
    coluna->addWidget(cabecalho);

    // Search row.
    m_linhaDaBusca = new QWidget(m_cartao);
    auto *fora = Disposicao::emLinha(m_linhaDaBusca, {14, 0, 14, 8});
    auto *fundo = CardParts::caixaDeBusca(m_linhaDaBusca, m_busca);
    m_busca->setObjectName(QStringLiteral("buscaDeAnexos"));
    m_busca->setAcceptDrops(false);
    m_busca->setPlaceholderText(::traduzido(QStringLiteral("buscar por nome, projeto ou pasta…")));
    connect(m_busca, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_anexos.setBusca(texto);
    });
    fora->addWidget(fundo);
    coluna->addWidget(m_linhaDaBusca);
    coluna->addWidget(CardParts::divisor(m_cartao));

    // Content: the form, the list beside the preview, or a message.
    m_formulario = new FormularioDeAnexo(m_anexos, m_anexos.cadastro(), m_cartao);
    coluna->addWidget(m_formulario);
    m_conteudo = new QWidget(m_cartao);
    m_conteudo->setObjectName(QStringLiteral("listaEPrevia"));
    m_conteudo->setFixedHeight(kAlturaDoConteudoDeAnexos);
    auto *fila = Disposicao::emLinha(m_conteudo, {}, 0);
    m_lista = new ListaDosAnexos(m_anexos, m_conteudo);
    m_lista->setFixedWidth(kLarguraDaListaDeAnexos);
    connect(m_lista, &ListaDosAnexos::menuPedido, this, [this](int linha, const QPoint &onde) {
        if (linha < 0 || linha >= m_anexos.filtrados().size())
            return;
        QMenu *menu = acoes(m_anexos.filtrados().at(linha), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(onde);
    });
    fila->addWidget(m_lista);
    fila->addWidget(divisorVerticalDosAnexos(m_conteudo));
    auto *colunaDaPrevia = new QWidget(m_conteudo);
    auto *pilha = Disposicao::emColuna(colunaDaPrevia, {}, 0);
    m_previa = new PreviaDoAnexo(m_anexos, colunaDaPrevia);
    pilha->addWidget(m_previa, 1);
    m_divisorDaPrevia = CardParts::divisor(colunaDaPrevia);
    pilha->addWidget(m_divisorDaPrevia);
    m_rodapeDaPrevia = new RodapeDaPrevia(colunaDaPrevia);
    pilha->addWidget(m_rodapeDaPrevia);
    fila->addWidget(colunaDaPrevia, 1);
    coluna->addWidget(m_conteudo);
    m_mensagem = CardParts::rotulo(QString(), 12, CardParts::tom(this, Tom::terciario), m_cartao);
    m_mensagem->setObjectName(QStringLiteral("mensagemDosAnexos"));
    m_mensagem->setContentsMargins(18, 18, 18, 18);
    m_mensagem->setWordWrap(true);
    coluna->addWidget(m_mensagem);
    coluna->addWidget(CardParts::divisor(m_cartao));

    // Footer.
    m_rodape = new QWidget(m_cartao);
    m_rodape->setObjectName(QStringLiteral("rodapeDosAnexos"));
    m_dicasDoRodape = FluxoDeChips::dicasDoRodape(
        m_rodape, Disposicao::emLinha(m_rodape, {18, 10, 18, 10}), 14);
    coluna->addWidget(m_rodape);
    m_rodapeDoCadastro = new RodapeDoCadastro(m_anexos.cadastro(), m_cartao);
    coluna->addWidget(m_rodapeDoCadastro);

    connect(&m_anexos, &AnexosDaThread::mudou, this, &TelaDeAnexos::aoMudar);
    connect(&m_anexos, &AnexosDaThread::listaMudou, this, &TelaDeAnexos::atualizar);
    connect(&m_anexos, &AnexosDaThread::focoMudou, this, &TelaDeAnexos::atualizar);
    m_cadastrandoAntes = m_anexos.cadastrando();
    m_naListaAntes = m_anexos.naLista();
    m_renomeandoAntes = m_anexos.renomeando().has_value();
    atualizar();
}

QWidget *TelaDeAnexos::cartao() const
{
    return m_cartao;
}

bool TelaDeAnexos::desenhando() const
{
    const std::optional<qint64> &dona = m_anexos.janelaDona();
    return !(dona && m_minhaJanela && *dona != *m_minhaJanela);
}

void TelaDeAnexos::aoAcharAJanela(QWidget *janela)
{
    m_minhaJanela = JanelasPrincipais::numero(janela);
    atualizar();
}

void TelaDeAnexos::aoMudar()
{
    const bool cadastrando = m_anexos.cadastrando();
    const bool naLista = m_anexos.naLista();
    const bool renomeando = m_anexos.renomeando().has_value();
    const bool cadastroFechou = m_cadastrandoAntes && !cadastrando;
    const bool mudouALista = naLista != m_naListaAntes;
    const bool renomeAcabou = m_renomeandoAntes && !renomeando;
    m_cadastrandoAntes = cadastrando;
    m_naListaAntes = naLista;
    m_renomeandoAntes = renomeando;
    atualizar();
    if (!desenhando() || cadastrando)
        return;
    if (cadastroFechou || (mudouALista && !naLista) || (renomeAcabou && !naLista)) {
        focarBusca();
    } else if (mudouALista && naLista && m_busca->hasFocus()) {
        // The list holds no keyboard: the window takes it, as the dispatch expects.
        if (QWidget *janela = window(); janela != this)
            janela->setFocus(Qt::OtherFocusReason);
    }
}

void TelaDeAnexos::atualizar()
{
    const bool desenha = desenhando();
    if (desenha != m_desenhava) {
        m_desenhava = desenha;
        m_cartao->setVisible(desenha);
        update();
        emit desenhoMudou();
    }
    m_cartao->setAcceptDrops(desenha && m_anexos.soDoProjeto().has_value());
    if (!desenha) {
        setArrastando(false);
        return;
    }

    const bool cadastrando = m_anexos.cadastrando();
    const bool umProjeto = m_anexos.soDoProjeto().has_value();
    m_titulo->setText(
        ::tr(QStringLiteral("material de referência · %@"),
             m_anexos.soDoProjeto().value_or(::traduzido(QStringLiteral("todos os projetos")))));
    const QString total = QString::number(m_anexos.anexos().size());
    m_contador->setText(m_anexos.busca().isEmpty()
                            ? total
                            : ::tr(QStringLiteral("%@ de %@"),
                                   QString::number(m_anexos.filtrados().size()),
                                   total));
    m_adicionar->setVisible(umProjeto && !cadastrando);
    m_linhaDaBusca->setVisible(!cadastrando);
    if (m_busca->text() != m_anexos.busca())
        m_busca->setText(m_anexos.busca());

    const bool comItens = !m_anexos.filtrados().isEmpty();
    m_formulario->setVisible(cadastrando);
    m_conteudo->setVisible(!cadastrando && comItens);
    m_mensagem->setVisible(!cadastrando && !comItens);
    if (!cadastrando && !comItens) {
        QString texto;
        if (!m_anexos.anexos().isEmpty())
            texto = ::tr(QStringLiteral("Nada casa com “%@”."), m_anexos.busca());
        else if (m_anexos.varrendo())
            texto = ::traduzido(QStringLiteral("Procurando nas pastas reference/…"));
        else if (umProjeto)
            texto = NomesDasTeclas::naTela(::traduzido(QStringLiteral(
                "Nada guardado neste projeto ainda. ⌘N cadastra, ⌘V cola um arquivo, ou "
                "arraste para cá.")));
        else
            texto = ::traduzido(QStringLiteral("Nenhum arquivo nas pastas reference/."));
        m_mensagem->setText(texto);
    }
    const std::optional<AnexosDaThread::Anexo> atual = m_anexos.atual();
    m_divisorDaPrevia->setVisible(atual.has_value());
    m_rodapeDaPrevia->setVisible(atual.has_value());
    if (atual)
        m_rodapeDaPrevia->mostrar(*atual);

    m_rodape->setVisible(!cadastrando);
    m_rodapeDoCadastro->setVisible(cadastrando);
    montarRodape();
    dimensionarCartao();
}

void TelaDeAnexos::dimensionarCartao()
{
    // The list and the preview are as tall as the window lets the card be, up to their own
    // height: at the window's least height the footer's keys stay on screen.
    constexpr int kMargem = 12;
    constexpr int kMenorAltura = 160;
    m_conteudo->setFixedHeight(kAlturaDoConteudoDeAnexos);
    CardParts::dimensionar(m_cartao, kLarguraDoCartaoDeAnexos);
    const int sobra = m_cartao->height() - (height() - 2 * kMargem);
    if (height() > 0 && sobra > 0 && !m_conteudo->isHidden()) {
        m_conteudo->setFixedHeight(std::max(kMenorAltura, kAlturaDoConteudoDeAnexos - sobra));
        CardParts::dimensionar(m_cartao, kLarguraDoCartaoDeAnexos);
    }
    posicionarCartao();
}

void TelaDeAnexos::montarRodape()
{
    const bool naLista = m_anexos.naLista();
    const bool renomeando = m_anexos.renomeando().has_value();
    const bool umProjeto = m_anexos.soDoProjeto().has_value();
    QList<QPair<QString, QString>> dicas;
    dicas.append({QStringLiteral("↑ ↓"), QStringLiteral("anda")});
    dicas.append({QStringLiteral("⇥"),
                  naLista ? QStringLiteral("volta à busca") : QStringLiteral("vai à lista")});
    if (!renomeando) {
        if (naLista)
            dicas.append({QStringLiteral("d d"), QStringLiteral("apaga")});
        dicas.append({QStringLiteral("⏎"), QStringLiteral("abre")});
        dicas.append({QStringLiteral("⇧⏎"), QStringLiteral("pasta")});
        dicas.append({QStringLiteral("⌘C"), QStringLiteral("copia")});
        dicas.append(
            {naLista ? QStringLiteral("r") : QStringLiteral("⌘R"), QStringLiteral("renomeia")});
        if (umProjeto) {
            dicas.append({QStringLiteral("⌘N"), QStringLiteral("adiciona")});
            dicas.append({QStringLiteral("⌘V"), QStringLiteral("cola arquivo")});
        }
    } else {
        dicas.append({QStringLiteral("⏎"), QStringLiteral("renomeia")});
        dicas.append({QStringLiteral("esc"), QStringLiteral("desiste")});
    }
    if (!renomeando)
        dicas.append({QStringLiteral("esc"), QStringLiteral("fecha")});
    if (dicas == m_dicas)
        return;
    m_dicas = dicas;
    QLayout *fila = m_dicasDoRodape->layout();
    CardParts::esvaziar(fila);
    for (const auto &[tecla, oque] : std::as_const(m_dicas)) {
        auto *dica = new DicaDeTecla(tecla, oque, m_dicasDoRodape);
        fila->addWidget(dica);
        dica->show();
    }
    m_rodape->updateGeometry();
}

QString TelaDeAnexos::titulo() const
{
    return m_titulo->text();
}

QString TelaDeAnexos::contador() const
{
    return m_contador->text();
}

QString TelaDeAnexos::mensagem() const
{
    return m_mensagem->isVisibleTo(this) ? m_mensagem->text() : QString();
}

QMenu *TelaDeAnexos::acoes(const AnexosDaThread::Anexo &a, QWidget *pai)
{
    auto *menu = new QMenu(pai);
    menu->setObjectName(QStringLiteral("acoesDoAnexo"));
    AnexosDaThread *m = &m_anexos;
    const auto avisar = [m](const QString &texto) {
        if (!texto.isEmpty() && m->aoAvisar)
            m->aoAvisar(texto);
    };
    const auto item = [&](const QString &texto, std::function<void()> fazer) {
        menu->addAction(::traduzido(texto), menu, std::move(fazer));
    };
    if (a.conteudo) {
        item(QStringLiteral("Abrir a thread"), [m, a] { m->abrirNoApp(a); });
        item(QStringLiteral("Copiar o link"), [m, a] { m->copiarCaminho(a); });
    } else if (a.contato) {
        menu->addAction(cadaPalavraMaiuscula(Contato::acao(a.contato->tipo())), menu, [m, a] {
            m->abrirNoApp(a);
        });
        item(QStringLiteral("Copiar o número"), [m, a] { m->copiarCaminho(a); });
    } else if (a.ehLink()) {
        item(QStringLiteral("Abrir"), [m, a] { m->abrirNoApp(a); });
        item(QStringLiteral("Copiar o link"), [m, a] { m->copiarCaminho(a); });
        item(QStringLiteral("Mostrar links.md no gerenciador de arquivos"),
             [m, a] { m->mostrarNoFinder(a); });
        item(QStringLiteral("Renomear…"), [m, a] { m->comecarARenomear(a); });
        menu->addSeparator();
        item(QStringLiteral("Tirar de links.md"),
             [m, a, avisar] { avisar(m->mandarParaOLixo(a)); });
    } else {
        item(QStringLiteral("Abrir"), [m, a] { m->abrirNoApp(a); });
        item(QStringLiteral("Mostrar no gerenciador de arquivos"),
             [m, a] { m->mostrarNoFinder(a); });
        item(QStringLiteral("Copiar o caminho"), [m, a] { m->copiarCaminho(a); });
        item(QStringLiteral("Renomear…"), [m, a] { m->comecarARenomear(a); });
        if (a.ehTexto()) {
            menu->addSeparator();
            item(QStringLiteral("Converter em thread manual"),
                 [m, a, avisar] { avisar(m->converterEmThread(a)); });
        }
        menu->addSeparator();
        item(QStringLiteral("Mover para o Lixo"),
             [m, a, avisar] { avisar(m->mandarParaOLixo(a)); });
    }
    return menu;
}

void TelaDeAnexos::soltar(const QList<QUrl> &urls)
{
    m_anexos.receberSoltos(urls);
}

void TelaDeAnexos::setArrastando(bool arrastando)
{
    if (m_arrastando == arrastando)
        return;
    m_arrastando = arrastando;
    static_cast<CartaoDeAnexos *>(m_cartao)->arrastando = arrastando;
    m_cartao->update();
}

bool TelaDeAnexos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_cartao)
        return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::DragEnter: {
        auto *e = static_cast<QDragEnterEvent *>(evento);
        if (m_cartao->acceptDrops() && e->mimeData()->hasUrls()) {
            e->acceptProposedAction();
            setArrastando(true);
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(evento);
        if (m_arrastando)
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::DragLeave:
        setArrastando(false);
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(evento);
        setArrastando(false);
        if (!m_cartao->acceptDrops() || !e->mimeData()->hasUrls()) {
            e->ignore();
            return true;
        }
        // Accepted at once; the URLs go on in the order the drag lists them.
        e->acceptProposedAction();
        const QList<QUrl> urls = e->mimeData()->urls();
        QTimer::singleShot(0, this, [this, urls] { soltar(urls); });
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TelaDeAnexos::focarBusca()
{
    if (!desenhando())
        return;
    m_busca->setFocus(Qt::OtherFocusReason);
    QPointer<QLineEdit> busca = m_busca;
    QTimer::singleShot(0, this, [this, busca] {
        if (busca && busca->isVisible() && desenhando() && !m_anexos.naLista()
            && !m_anexos.cadastrando() && !m_anexos.renomeando())
            busca->setFocus(Qt::OtherFocusReason);
    });
}

void TelaDeAnexos::posicionarCartao()
{
    m_cartao->move((width() - m_cartao->width()) / 2,
                   std::max(0, (height() - m_cartao->height()) / 2));
}

void TelaDeAnexos::paintEvent(QPaintEvent *)
{
    if (!desenhando())
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 89));
    // The card's shadow, soft and 10 below: rings of falling strength around its shape.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF base = QRectF(m_cartao->geometry()).translated(0, 10);
    constexpr int kAneis = 13;
    for (int i = kAneis; i >= 1; --i) {
        const qreal r = 26.0 * i / kAneis;
        p.setBrush(QColor(0, 0, 0, int(89.0 / kAneis * (1.0 - qreal(i - 1) / kAneis))));
        p.drawRoundedRect(
            base.adjusted(-r, -r, r, r), kRaioDoCartaoDeAnexos + r, kRaioDoCartaoDeAnexos + r);
    }
}

void TelaDeAnexos::mousePressEvent(QMouseEvent *evento)
{
    // Presses inside the card stay there; what reaches here is the backdrop.
    evento->accept();
    if (desenhando())
        m_anexos.fechar();
}

void TelaDeAnexos::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    if (evento->oldSize().height() != height() && m_cartao->isVisible())
        dimensionarCartao();
    else
        posicionarCartao();
}

void TelaDeAnexos::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!m_anexos.cadastrando() && !m_anexos.naLista())
        focarBusca();
}
