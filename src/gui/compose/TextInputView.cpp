#include "gui/compose/TextInputView.h"

#include <algorithm>
#include <cmath>

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/compose/TextInputModel.h"
#include "base/config/Traducao.h"
#include "base/intake/Attachments.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/widgets/CaixaNaLinha.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using SimbolosDaJanela::Simbolo;

namespace {

constexpr int kLarguraDoTexto = 784;
constexpr int kAlturaDaLinhaDeTexto = 30;
constexpr int kLinhasVisiveis = 6;

QString rotuloDe(const Destinations::Pick &pick)
{
    return pick.label();
}

// The symbol of a destination on the chip: no AI work, pinned, live session, or to start.
QString simboloDoChip(const Destinations::Pick &pick, bool travado)
{
    if (pick.semIA)
        return QStringLiteral("note.text");
    if (travado)
        return QStringLiteral("lock.fill");
    return pick.session ? QStringLiteral("bolt.fill") : QStringLiteral("power");
}

QWidget *divisorDoTexto(QWidget *parent)
{
    auto *linha = new QWidget(parent);
    linha->setFixedHeight(1);
    QPalette p = linha->palette();
    QColor cor = p.color(QPalette::Mid);
    cor.setAlphaF(0.5);
    linha->setAutoFillBackground(true);
    p.setColor(QPalette::Window, cor);
    linha->setPalette(p);
    return linha;
}

QScrollArea *listaRolavel(QWidget *parent)
{
    auto *area = Disposicao::rolagem(parent);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFocusPolicy(Qt::NoFocus);
    area->viewport()->setAutoFillBackground(false);
    auto *conteudo = new QWidget(area);
    conteudo->setAutoFillBackground(false);
    auto *coluna = Disposicao::emColuna(conteudo, {}, 0);
    coluna->addStretch();
    area->setWidget(conteudo);
    return area;
}

// A row may be the one whose click is being handled: it goes once that is over.
void esvaziar(QList<QWidget *> &linhas)
{
    for (QWidget *w : std::as_const(linhas)) {
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    linhas.clear();
}

} // namespace

TextInputView::TextInputView(TextInputModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setAcceptDrops(true);
    setFixedWidth(kLarguraDoTexto);
    auto *raiz = Disposicao::emColuna(this, {}, 0);

    // Field block: the field row and the hint line.
    m_bloco = new QWidget(this);
    auto *bloco = Disposicao::emColuna(m_bloco, {18, 16, 18, 16}, 9);
    auto *linha = new QHBoxLayout;
    linha->setSpacing(11);
    bloco->addLayout(linha);

    m_botaoProjeto = new QToolButton(m_bloco);
    m_botaoProjeto->setText(::tr(QStringLiteral("Projeto")));
    m_botaoProjeto->setIcon(
        Composicao::icone(QStringLiteral("folder"), 12, palette().color(QPalette::ButtonText)));
    m_botaoProjeto->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_botaoProjeto->setFont(Composicao::fonte(12, QFont::Medium));
    m_botaoProjeto->setToolTip(
        ::tr(QStringLiteral("Escolher para qual projeto vai (ou digite :)")));
    m_botaoProjeto->setFocusPolicy(Qt::NoFocus);
    connect(
        m_botaoProjeto, &QToolButton::clicked, this, [this] { m_model.abrirSeletorDeProjeto(); });
    linha->addWidget(m_botaoProjeto, 0, Qt::AlignTop);

    m_chip = new Composicao::Capsula(palette().color(QPalette::Highlight), m_bloco);
    auto *chip = Disposicao::emLinha(m_chip, {8, 4, 4, 4}, 5);
    m_simboloDoDestino = new Simbolo(QStringLiteral("power"), 9, Qt::white, m_chip);
    chip->addWidget(m_simboloDoDestino);
    m_rotuloDoDestino = new QLabel(m_chip);
    m_rotuloDoDestino->setFont(Composicao::fonte(12, QFont::Medium));
    m_rotuloDoDestino->setStyleSheet(QStringLiteral("color: white;"));
    m_rotuloDoDestino->installEventFilter(this);
    chip->addWidget(m_rotuloDoDestino);
    m_tirarDestino = new QToolButton(m_chip);
    QColor branco(Qt::white);
    branco.setAlphaF(0.8);
    m_tirarDestino->setIcon(Composicao::icone(QStringLiteral("xmark"), 9, branco));
    m_tirarDestino->setAutoRaise(true);
    m_tirarDestino->setFixedSize(18, 18);
    m_tirarDestino->setFocusPolicy(Qt::NoFocus);
    m_tirarDestino->setToolTip(NomesDasTeclas::naTela(
        ::tr(QStringLiteral("Tirar o projeto — a IA volta a escolher (⌫ com o campo vazio)"))));
    PapelAcessivel::nomearPelaDica(m_tirarDestino);
    connect(m_tirarDestino, &QToolButton::clicked, this, [this] { m_model.limparDestino(); });
    chip->addWidget(m_tirarDestino);
    linha->addWidget(m_chip, 0, Qt::AlignTop);

    CampoDeTexto::Opcoes opcoes;
    opcoes.fonte = Composicao::fonte(17);
    opcoes.linhasMinimas = 3;
    opcoes.linhasMaximas = 10;
    opcoes.aoMudarAltura = [this] { medir(false); };
    m_campo = new CampoDeTexto(m_model.text(), opcoes, m_bloco);
    m_campo->campoVim()->setAccessibleName(traduzido(QStringLiteral("Texto")));
    m_campo->campoVim()->installEventFilter(this);
    // Files dropped on the field are attachments, not text to insert.
    m_campo->campoVim()->viewport()->installEventFilter(this);
    connect(m_campo, &CampoDeTexto::textoMudou, this, [this](const QString &texto) {
        m_model.textChanged(texto);
        medir(false);
    });
    linha->addWidget(m_campo, 1);

    m_manual = new QToolButton(m_bloco);
    m_manual->setFixedSize(22, 22);
    m_manual->setAutoRaise(true);
    m_manual->setFocusPolicy(Qt::NoFocus);
    m_manual->setToolTip(::tr(QStringLiteral("Registro manual")));
    // A switch: on, the text goes to the project's timeline with no agent.
    PapelAcessivel::definir(m_manual, QAccessible::Button, m_manual->toolTip());
    connect(
        m_manual, &QToolButton::clicked, this, [this] { m_model.setManual(!m_model.manual()); });
    linha->addWidget(m_manual, 0, Qt::AlignTop);

    m_expandir = new QToolButton(m_bloco);
    m_expandir->setIcon(Composicao::icone(QStringLiteral("arrow.up.left.and.arrow.down.right"),
                                          12,
                                          Composicao::secundaria(palette())));
    m_expandir->setAutoRaise(true);
    m_expandir->setFocusPolicy(Qt::NoFocus);
    m_expandir->setToolTip(NomesDasTeclas::naTela(
        ::tr(QStringLiteral("Abrir o compositor grande — título, projeto e texto longo (⌘⇧E)"))));
    PapelAcessivel::nomearPelaDica(m_expandir);
    connect(m_expandir, &QToolButton::clicked, &m_model, &TextInputModel::pedirExpansao);
    linha->addWidget(m_expandir, 0, Qt::AlignTop);

    auto *dica = new QHBoxLayout;
    dica->setSpacing(8);
    m_dica = new QLabel(m_bloco);
    m_dica->setFont(Composicao::fonte(11));
    Composicao::pintarTexto(m_dica, Composicao::terciaria(palette()));
    dica->addWidget(m_dica, 1);
    m_enviar = new QPushButton(m_bloco);
    m_enviar->setFocusPolicy(Qt::NoFocus);
    m_enviar->setDefault(false);
    m_enviar->setAutoDefault(false);
    m_enviar->setToolTip(NomesDasTeclas::naTela(::tr(QStringLiteral("Enviar (⏎)"))));
    connect(m_enviar, &QPushButton::clicked, this, [this] { m_model.submit(); });
    dica->addWidget(m_enviar);
    bloco->addLayout(dica);
    raiz->addWidget(m_bloco);

    // Attachment strip.
    m_faixa = Disposicao::rolagem(this);
    m_faixa->setFixedHeight(34);
    m_faixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_faixa->setFocusPolicy(Qt::NoFocus);
    m_faixa->viewport()->setAutoFillBackground(false);
    raiz->addWidget(m_faixa);

    // The project picker and the agent picker.
    m_seletor = new QWidget(this);
    auto *seletor = Disposicao::emColuna(m_seletor, {}, 0);
    seletor->addWidget(divisorDoTexto(m_seletor));
    m_listaDeProjetos = listaRolavel(m_seletor);
    seletor->addWidget(m_listaDeProjetos);
    raiz->addWidget(m_seletor);

    m_agentes = new QWidget(this);
    auto *agentes = Disposicao::emColuna(m_agentes, {0, 0, 0, 10}, 0);
    agentes->addWidget(divisorDoTexto(m_agentes));
    m_listaDeAgentes = listaRolavel(m_agentes);
    agentes->addWidget(m_listaDeAgentes);
    raiz->addWidget(m_agentes);
    raiz->addStretch();

    connect(&m_model, &TextInputModel::mudou, this, &TextInputView::atualizar);
    atualizar();
}

int TextInputView::alturaDoBloco() const
{
    // The nested rows' minimum can exceed the height-for-width answer; the larger one fits.
    const int porLargura = m_bloco->hasHeightForWidth() ? m_bloco->heightForWidth(kLarguraDoTexto)
                                                        : m_bloco->sizeHint().height();
    return std::max(porLargura, m_bloco->minimumSizeHint().height());
}

void TextInputView::medir(bool sempre)
{
    const qreal altura = alturaDoBloco();
    const qreal antes = m_model.alturaDoCampo();
    m_model.setAlturaDoCampo(altura);
    if (sempre || std::abs(altura - antes) > 0.5)
        m_model.reportHeight();
}

void TextInputView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Measured once laid out, after the panel took its opening size.
    QTimer::singleShot(0, this, [this] { medir(false); });
}

void TextInputView::atualizar()
{
    const TextInputModel::Estado &s = m_model.estado();
    if (m_campo->texto() != s.text) {
        m_campo->setTexto(s.text);
        m_campo->campoVim()->colocarCaret(m_campo->campoVim()->tamanhoDoTexto());
    }
    m_campo->campoVim()->setPlaceholderText(
        s.pick ? ::tr(QStringLiteral("mensagem…"))
               : ::tr(QStringLiteral("comando…  (: escolhe o projeto)")));

    atualizarDestino();

    const bool ehManual = m_model.ehManual();
    const QColor teal = Composicao::teal();
    QColor fundo = ehManual ? teal : QColor(Qt::transparent);
    if (ehManual)
        fundo.setAlphaF(0.18);
    m_manual->setIcon(Composicao::icone(QStringLiteral("exclamationmark.bubble"),
                                        12,
                                        ehManual ? teal : Composicao::secundaria(palette())));
    m_manual->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 11px; "
                                           "background: %1; }")
                                .arg(fundo.name(QColor::HexArgb)));
    m_manual->setProperty("ligado", ehManual);
    PapelAcessivel::marcar(m_manual, ehManual);

    const bool semIA = s.pick && s.pick->semIA;
    QString dica;
    if (semIA)
        dica = ::tr(QStringLiteral("%@ não tem agente: vira registro na linha do tempo"),
                    rotuloDe(*s.pick));
    else if (ehManual)
        dica = ::tr(QStringLiteral(
            "registro manual: entra na linha do tempo do projeto, sem agente nenhum"));
    else if (s.pick && !s.travado)
        dica = ::tr(QStringLiteral("Vai direto para %@."),
                    s.pick->session.value_or(::tr(QStringLiteral("sessão a abrir"))));
    else if (s.pick)
        dica = ::tr(QStringLiteral("Vai para o projeto escolhido na lista."));
    else
        dica = ::tr(QStringLiteral("Sem projeto escolhido, a IA decide para onde vai. Cole ou "
                                   "arraste arquivos para anexar."));
    m_dica->setText(dica);
    m_enviar->setText(ehManual || semIA ? ::tr(QStringLiteral("Guardar"))
                                        : ::tr(QStringLiteral("Enviar")));
    m_enviar->setEnabled(!s.text.trimmed().isEmpty() || !s.attachments.isEmpty());

    atualizarAnexos();
    atualizarProjetos();
    atualizarAgentes();

    if (s.focused != m_focoPedido) {
        m_focoPedido = s.focused;
        if (s.focused)
            m_campo->campoVim()->setFocus(Qt::OtherFocusReason);
        else
            m_campo->campoVim()->clearFocus();
    }
}

void TextInputView::atualizarDestino()
{
    const TextInputModel::Estado &s = m_model.estado();
    m_botaoProjeto->setVisible(!s.pick);
    m_chip->setVisible(s.pick.has_value());
    if (!s.pick)
        return;
    m_simboloDoDestino->setNome(simboloDoChip(*s.pick, s.travado));
    m_rotuloDoDestino->setText(rotuloDe(*s.pick));
    m_rotuloDoDestino->setToolTip(s.travado ? QString() : ::tr(QStringLiteral("Trocar o projeto")));
    m_rotuloDoDestino->setCursor(s.travado ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void TextInputView::atualizarAnexos()
{
    const QList<QUrl> &anexos = m_model.attachments();
    m_faixa->setVisible(!anexos.isEmpty());
    if (anexos == m_anexosMostrados)
        return;
    m_anexosMostrados = anexos;
    auto *conteudo = new QWidget;
    conteudo->setAutoFillBackground(false);
    auto *fila = Disposicao::emLinha(conteudo, {18, 0, 18, 0}, 7);
    for (const QUrl &url : anexos) {
        auto *ficha = new Composicao::Capsula(Composicao::quaternaria(palette()), conteudo);
        auto *linha = Disposicao::emLinha(ficha, {8, 4, 8, 4}, 5);
        linha->addWidget(
            new Simbolo(QStringLiteral("paperclip"), 9, palette().color(QPalette::Text), ficha));
        auto *nome = new QLabel(Attachments::describe(url), ficha);
        nome->setFont(Composicao::fonte(11));
        linha->addWidget(nome);
        auto *tirar = new QToolButton(ficha);
        tirar->setIcon(
            Composicao::icone(QStringLiteral("xmark"), 8, Composicao::secundaria(palette())));
        tirar->setAutoRaise(true);
        tirar->setFocusPolicy(Qt::NoFocus);
        tirar->setAccessibleName(
            ::tr(QStringLiteral("Tirar o anexo %@"), Attachments::describe(url)));
        connect(tirar, &QToolButton::clicked, this, [this, url] { m_model.detach(url); });
        linha->addWidget(tirar);
        ficha->setToolTip(url.toLocalFile());
        ficha->setObjectName(QStringLiteral("fichaDeAnexo"));
        fila->addWidget(ficha, 0, Qt::AlignVCenter);
    }
    fila->addStretch();
    // The old strip may hold the remove button being clicked: it goes once that is over.
    if (QWidget *antiga = m_faixa->takeWidget())
        antiga->deleteLater();
    m_faixa->setWidget(conteudo);
}

void TextInputView::atualizarProjetos()
{
    const TextInputModel::Estado &s = m_model.estado();
    m_seletor->setVisible(s.pickerOpen);
    if (!s.pickerOpen)
        return;
    const QList<TextInputModel::Linha> linhas = m_model.linhas();
    QStringList ids;
    for (const TextInputModel::Linha &l : linhas)
        ids.append(l.id());
    const QString chave = ids.join(QChar(0));
    if (chave != m_chaveDosProjetos || m_linhasDeProjeto.size() != linhas.size()) {
        m_chaveDosProjetos = chave;
        esvaziar(m_linhasDeProjeto);
        auto *coluna = static_cast<QVBoxLayout *>(m_listaDeProjetos->widget()->layout());
        for (const TextInputModel::Linha &l : linhas) {
            auto *row = new Composicao::LinhaDaLista(m_listaDeProjetos->widget());
            row->setFixedHeight(kAlturaDaLinhaDeTexto);
            auto *fila = Disposicao::emLinha(row, {18, 0, 18, 0}, 8);
            if (l.tipo == TextInputModel::Linha::Tipo::novoProjeto) {
                row->opacidadeDoDestaque = 0.25;
                fila->addWidget(new Simbolo(QStringLiteral("folder.badge.plus"),
                                            11,
                                            palette().color(QPalette::Highlight),
                                            row));
                auto *titulo = new QLabel(::tr(QStringLiteral("Criar projeto novo…")), row);
                titulo->setFont(Composicao::fonte(13, QFont::Medium));
                fila->addWidget(titulo);
                auto *sub
                    = new QLabel(::tr(QStringLiteral("pasta, CLAUDE.md e entrada no Relvo")), row);
                sub->setFont(Composicao::fonte(11));
                Composicao::pintarTexto(sub, Composicao::terciaria(palette()));
                fila->addWidget(sub);
                fila->addStretch();
                auto *atalho = new QLabel(QStringLiteral(":new"), row);
                atalho->setFont(Composicao::fonteFixa(10));
                Composicao::pintarTexto(atalho, Composicao::terciaria(palette()));
                fila->addWidget(atalho);
                row->aoClicar = [this] { m_model.criarProjeto(); };
            } else {
                const Destinations::Pick p = l.pick;
                const QString nome = p.semIA     ? QStringLiteral("note.text")
                                     : p.session ? QStringLiteral("bolt.fill")
                                                 : QStringLiteral("power");
                const QColor cor = p.semIA     ? Composicao::teal()
                                   : p.session ? Composicao::verde()
                                               : Composicao::secundaria(palette());
                auto *simbolo = new Simbolo(nome, 9, cor, row);
                simbolo->setFixedWidth(12);
                fila->addWidget(simbolo);
                auto *rotulo = new QLabel(rotuloDe(p), row);
                rotulo->setFont(Composicao::fonte(13));
                fila->addWidget(rotulo);
                fila->addStretch();
                if (p.semIA || p.session) {
                    auto *fim
                        = new QLabel(p.semIA ? ::tr(QStringLiteral("registro")) : *p.session, row);
                    fim->setFont(Composicao::fonte(11));
                    Composicao::pintarTexto(
                        fim, p.semIA ? Composicao::teal() : Composicao::terciaria(palette()));
                    fila->addWidget(fim);
                }
                row->aoClicar = [this, p] { m_model.choose(p); };
            }
            coluna->insertWidget(coluna->count() - 1, row);
            m_linhasDeProjeto.append(row);
        }
    }
    m_listaDeProjetos->setFixedHeight(kAlturaDaLinhaDeTexto
                                      * int(std::min<qsizetype>(linhas.size(), kLinhasVisiveis)));
    for (int i = 0; i < m_linhasDeProjeto.size(); ++i)
        static_cast<Composicao::LinhaDaLista *>(m_linhasDeProjeto[i])
            ->setDestacada(i == s.highlighted);
    if (s.highlighted >= 0 && s.highlighted < m_linhasDeProjeto.size())
        m_listaDeProjetos->ensureWidgetVisible(m_linhasDeProjeto[s.highlighted], 0, 0);
}

void TextInputView::atualizarAgentes()
{
    const TextInputModel::Estado &s = m_model.estado();
    m_agentes->setVisible(!s.agentesSugeridos.isEmpty());
    if (s.agentesSugeridos.isEmpty()) {
        m_chaveDosAgentes.clear();
        esvaziar(m_linhasDeAgente);
        return;
    }
    QStringList ids;
    for (const AgenteComFuncao &a : s.agentesSugeridos)
        ids.append(a.id() + QChar(1) + a.nome);
    const QString chave = ids.join(QChar(0));
    if (chave != m_chaveDosAgentes) {
        m_chaveDosAgentes = chave;
        esvaziar(m_linhasDeAgente);
        auto *coluna = static_cast<QVBoxLayout *>(m_listaDeAgentes->widget()->layout());
        for (const AgenteComFuncao &a : s.agentesSugeridos) {
            auto *row = new Composicao::LinhaDaLista(m_listaDeAgentes->widget());
            row->setFixedHeight(kAlturaDaLinhaDeTexto);
            auto *fila = Disposicao::emLinha(row, {18, 0, 18, 0}, 8);
            auto *nome = new QLabel(QLatin1Char('@') + TextInputModel::nomeDeMencao(a), row);
            nome->setFont(Composicao::fonte(13, QFont::Medium));
            fila->addWidget(nome);
            QString descricao;
            for (const QString &l : a.descricao.split(QLatin1Char('\n'))) {
                if (!l.trimmed().isEmpty()) {
                    descricao = l.trimmed();
                    break;
                }
            }
            auto *desc = new QLabel(descricao, row);
            desc->setFont(Composicao::fonte(11));
            Composicao::pintarTexto(desc, Composicao::secundaria(palette()));
            fila->addWidget(desc, 1);
            row->aoClicar = [this, a] { m_model.escolherAgente(a); };
            coluna->insertWidget(coluna->count() - 1, row);
            m_linhasDeAgente.append(row);
        }
    }
    m_listaDeAgentes->setFixedHeight(
        kAlturaDaLinhaDeTexto
        * int(std::min<qsizetype>(s.agentesSugeridos.size(), kLinhasVisiveis)));
    for (int i = 0; i < m_linhasDeAgente.size(); ++i)
        static_cast<Composicao::LinhaDaLista *>(m_linhasDeAgente[i])
            ->setDestacada(i == s.agenteDestacado);
    if (s.agenteDestacado >= 0 && s.agenteDestacado < m_linhasDeAgente.size())
        m_listaDeAgentes->ensureWidgetVisible(m_linhasDeAgente[s.agenteDestacado], 0, 0);
}

bool TextInputView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rotuloDoDestino && event->type() == QEvent::MouseButtonPress) {
        if (!m_model.travado())
            m_model.abrirSeletorDeProjeto();
        return true;
    }
    if (watched == m_campo->campoVim() && event->type() == QEvent::KeyPress)
        return tecla(static_cast<QKeyEvent *>(event));
    if (watched == m_campo->campoVim()->viewport()
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
            || event->type() == QEvent::Drop)) {
        auto *e = static_cast<QDropEvent *>(event);
        if (!Composicao::temArquivos(e->mimeData()))
            return false;
        if (event->type() == QEvent::Drop)
            dropEvent(e);
        else
            e->acceptProposedAction();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TextInputView::tecla(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    CampoVim *vim = m_campo->campoVim();

    // Command keys: Ctrl alone (Shift allowed).
    if ((mods & ~Qt::ShiftModifier) == Qt::ControlModifier) {
        if (key == Qt::Key_V && !(mods & Qt::ShiftModifier)) {
            const QList<QUrl> arquivos = Attachments::fromPasteboard(QGuiApplication::clipboard());
            if (arquivos.isEmpty())
                return false;
            emit arquivosColados(arquivos);
            return true;
        }
        if (key == Qt::Key_E && (mods & Qt::ShiftModifier)) {
            emit pediuExpandir();
            return true;
        }
        return false;
    }

    // Alt-T toggles the checkbox of the caret's line.
    if (key == Qt::Key_T && mods == Qt::AltModifier) {
        alternarCaixaNaLinha(vim);
        return true;
    }

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods == Qt::ShiftModifier) {
            vim->textCursor().insertText(QStringLiteral("\n"));
            return true;
        }
        if (mods == Qt::NoModifier) {
            m_model.submit();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        m_model.cancel();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_model.chooseHighlighted();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!m_model.temLista())
            return false;
        m_model.moveHighlight(key == Qt::Key_Down ? +1 : -1);
        return true;
    case Qt::Key_Backspace:
        if (m_model.text().isEmpty() && m_model.pick()) {
            m_model.limparDestino();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TextInputView::dragEnterEvent(QDragEnterEvent *event)
{
    if (Composicao::temArquivos(event->mimeData()))
        event->acceptProposedAction();
}

void TextInputView::dropEvent(QDropEvent *event)
{
    QList<QUrl> arquivos;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            arquivos.append(url);
    }
    if (!arquivos.isEmpty())
        m_model.attach(arquivos);
    event->acceptProposedAction();
}
