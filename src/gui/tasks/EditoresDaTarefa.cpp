// The editor of the open card under the task form's read-back, and the link field.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/history/Texto.h"
#include "base/intake/Attachments.h"
#include "gui/tasks/EdicaoDeTarefaView.h"
#include "gui/tasks/PecasDaEdicao.h"
#include "gui/tasks/SeletoresDoLink.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/DesktopOpener.h"

using SimbolosDaJanela::Simbolo;

using CardParts::Tom;
using CampoDoFormulario = FormularioDaTarefa::Campo;
using Escolha = FormularioDaTarefa::Escolha;

namespace {

// Spaces and tabs off both ends, as the link field stores a typed text.
QPixmap miniatura(const QString &caminho)
{
    QImageReader leitor(caminho);
    if (!leitor.canRead())
        return {};
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        return {};
    const QImage cheia
        = imagem.scaled(26, 26, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap recorte(26, 26);
    recorte.fill(Qt::transparent);
    QPainter p(&recorte);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath caminhoRedondo;
    caminhoRedondo.addRoundedRect(QRectF(0, 0, 26, 26), 4, 4);
    p.setClipPath(caminhoRedondo);
    p.drawImage(QPoint((26 - cheia.width()) / 2, (26 - cheia.height()) / 2), cheia);
    return recorte;
}

// The capsule around one attachment.
class Capsula final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.08));
        const qreal raio = height() / 2.0;
        p.drawRoundedRect(QRectF(rect()), raio, raio);
    }
};

} // namespace

void EdicaoDeTarefaView::montarEditor()
{
    // Set first: closing the picker below changes the form, which comes back here.
    m_editorMontado = m_form.estado().editando;
    m_data = nullptr;
    m_comHora = nullptr;
    m_repeticao = nullptr;
    m_linhaDoACada = nullptr;
    m_aCada = nullptr;
    m_explicacao = nullptr;
    m_tags = nullptr;
    m_notas = nullptr;
    m_link = nullptr;
    m_associarProjeto = nullptr;
    m_associarContato = nullptr;
    m_avisoDoLink = nullptr;
    m_botoesDoLink = nullptr;
    m_abrirLink = nullptr;
    m_linkEfetivo = nullptr;
    m_copiar = nullptr;
    m_chips = nullptr;
    m_anexosMostrados.clear();
    fecharSeletor();
    if (m_editor) {
        // The old editor may be the one whose handler led here: it goes at the next turn.
        m_editor->hide();
        m_editor->deleteLater();
        m_editor = nullptr;
    }
    if (!m_editorMontado || m_editorMontado != m_form.estado().editando)
        return;
    m_editor = new PecasDaEdicao::Painel(10, 0.04, 0.10, this);
    m_editor->setObjectName(QStringLiteral("editor.") + EdicaoDeTarefa::nome(*m_editorMontado));
    auto *dentro = Disposicao::emColuna(m_editor, {12, 12, 12, 12}, 8);
    QWidget *conteudo = nullptr;
    QWidget *foco = nullptr;
    switch (*m_editorMontado) {
    case CampoDoFormulario::data:
        conteudo = editorDaData(m_editor);
        foco = m_data;
        break;
    case CampoDoFormulario::repeticao:
        conteudo = editorDaRepeticao(m_editor);
        foco = m_repeticao;
        break;
    case CampoDoFormulario::tags:
        conteudo = editorDasTags(m_editor);
        foco = m_tags;
        break;
    case CampoDoFormulario::link:
        conteudo = editorDoLink(m_editor);
        foco = m_link;
        break;
    case CampoDoFormulario::notas:
        conteudo = editorDasNotas(m_editor);
        foco = m_notas->campoVim();
        break;
    case CampoDoFormulario::anexos:
        conteudo = editorDosAnexos(m_editor);
        break;
    }
    dentro->addWidget(conteudo);
    m_colunaDoEditor->addWidget(m_editor);
    m_editor->show();
    // The editor takes the keyboard once it is on screen.
    if (foco)
        QTimer::singleShot(0, foco, [foco] { foco->setFocus(Qt::TabFocusReason); });
}

QWidget *EdicaoDeTarefaView::editorDaData(QWidget *pai)
{
    auto *caixa = new QWidget(pai);
    auto *fila = Disposicao::emLinha(caixa, {}, 10);
    m_data = new QDateTimeEdit(caixa);
    m_data->setObjectName(QStringLiteral("data"));
    m_data->setCalendarPopup(true);
    connect(m_data, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &d) {
        if (!m_atualizando)
            m_form.escolherData(d);
    });
    m_comHora = new QCheckBox(traduzido(QStringLiteral("com hora")), caixa);
    m_comHora->setFont(CardParts::fonte(caixa, 12));
    connect(m_comHora, &QCheckBox::toggled, this, [this](bool ligado) {
        if (!m_atualizando)
            m_form.ligarHora(ligado);
    });
    auto *tirar = new QPushButton(traduzido(QStringLiteral("tirar a data")), caixa);
    tirar->setObjectName(QStringLiteral("tirarData"));
    tirar->setFont(CardParts::fonte(caixa, 11.5));
    tirar->setAutoDefault(false);
    tirar->setFlat(true);
    connect(tirar, &QPushButton::clicked, this, [this] { m_form.tirarData(); });
    fila->addWidget(m_data);
    fila->addWidget(m_comHora);
    fila->addStretch();
    fila->addWidget(tirar);
    return caixa;
}

QWidget *EdicaoDeTarefaView::editorDaRepeticao(QWidget *pai)
{
    auto *caixa = new QWidget(pai);
    auto *coluna = Disposicao::emColuna(caixa, {}, 8);
    m_repeticao = new QComboBox(caixa);
    m_repeticao->setObjectName(QStringLiteral("repeticao"));
    m_repeticao->setFixedWidth(260);
    for (Escolha e : EdicaoDeTarefa::escolhas())
        m_repeticao->addItem(EdicaoDeTarefa::rotulo(e));
    connect(m_repeticao, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < EdicaoDeTarefa::escolhas().size())
            m_form.escolherRepeticao(EdicaoDeTarefa::escolhas().at(i));
    });
    coluna->addWidget(m_repeticao);

    m_linhaDoACada = new QWidget(caixa);
    auto *fila = Disposicao::emLinha(m_linhaDoACada, {}, 6);
    m_aCada = new QSpinBox(m_linhaDoACada);
    m_aCada->setObjectName(QStringLiteral("aCada"));
    m_aCada->setRange(0, 99999);
    m_aCada->setFixedWidth(60);
    m_aCada->setButtonSymbols(QAbstractSpinBox::NoButtons);
    connect(m_aCada, &QSpinBox::valueChanged, this, [this](int n) {
        if (m_atualizando)
            return;
        m_editando = m_aCada;
        m_form.setACada(n);
        m_editando = nullptr;
    });
    fila->addWidget(m_aCada);
    fila->addWidget(CardParts::rotulo(traduzido(QStringLiteral("dias")),
                                      12,
                                      CardParts::tom(caixa, Tom::secundario),
                                      m_linhaDoACada));
    fila->addStretch();
    coluna->addWidget(m_linhaDoACada);

    m_explicacao = CardParts::rotulo(QString(), 11, CardParts::tom(caixa, Tom::terciario), caixa);
    m_explicacao->setObjectName(QStringLiteral("explicacao"));
    m_explicacao->setWordWrap(true);
    coluna->addWidget(m_explicacao);
    return caixa;
}

QWidget *EdicaoDeTarefaView::editorDasTags(QWidget *pai)
{
    m_tags = new QLineEdit(pai);
    m_tags->setObjectName(QStringLiteral("tags"));
    m_tags->setPlaceholderText(traduzido(QStringLiteral("casa, urgente")));
    m_tags->setText(m_form.textoDasTags());
    connect(m_tags, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_editando = m_tags;
        m_form.digitarTags(t);
        m_editando = nullptr;
    });
    return m_tags;
}

QWidget *EdicaoDeTarefaView::editorDasNotas(QWidget *pai)
{
    CampoDeTexto::Opcoes opcoes;
    opcoes.fonte = CardParts::fonte(pai, 13);
    opcoes.linhasMinimas = 3;
    opcoes.linhasMaximas = 8;
    opcoes.recuo = QSizeF(4, 4);
    // Only the form's own notes: the phrase's notes join them once, at save.
    m_notas = new CampoDeTexto(m_form.estado().notas, opcoes, pai);
    m_notas->setObjectName(QStringLiteral("notas"));
    m_notas->campoVim()->setPlaceholderText(
        traduzido(QStringLiteral("o que mais precisa ser lembrado")));
    connect(m_notas, &CampoDeTexto::textoMudou, this, [this](const QString &t) {
        if (!m_atualizando)
            m_form.setNotas(t);
    });
    return m_notas;
}

QWidget *EdicaoDeTarefaView::editorDosAnexos(QWidget *pai)
{
    auto *caixa = new QWidget(pai);
    auto *coluna = Disposicao::emColuna(caixa, {}, 6);
    auto *fila = new QHBoxLayout;
    fila->setSpacing(8);
    auto *anexar = PecasDaEdicao::botaoPequeno(
        traduzido(QStringLiteral("Anexar…")), QStringLiteral("paperclip"), caixa);
    anexar->setObjectName(QStringLiteral("anexar"));
    connect(anexar, &QPushButton::clicked, this, [this] {
        const QList<QUrl> urls = QFileDialog::getOpenFileUrls(this);
        if (!urls.isEmpty())
            m_form.anexar(urls);
    });
    fila->addWidget(anexar);
    fila->addWidget(CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("ou cole (⌘V) e arraste para cá"))),
        11,
        CardParts::tom(caixa, Tom::terciario),
        caixa));
    fila->addStretch();
    coluna->addLayout(fila);

    auto *rolagem = Disposicao::rolagem(caixa);
    rolagem->setFixedHeight(38);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setStyleSheet(QStringLiteral("background: transparent;"));
    m_chips = new QWidget(rolagem);
    m_chips->setObjectName(QStringLiteral("anexos"));
    Disposicao::emLinha(m_chips, {}, 7);
    rolagem->setWidget(m_chips);
    coluna->addWidget(rolagem);
    return caixa;
}

QWidget *EdicaoDeTarefaView::fichaDeAnexo(const QString &caminho, QWidget *pai)
{
    const QFileInfo info(caminho);
    const bool existe = info.exists();
    const QUrl url = QUrl::fromLocalFile(caminho);
    auto *capsula = new Capsula(pai);
    capsula->setObjectName(QStringLiteral("anexo"));
    capsula->setProperty("caminho", caminho);
    auto *fila = Disposicao::emLinha(capsula, {7, 4, 7, 4}, 6);

    auto *abrir = new QToolButton(capsula);
    abrir->setObjectName(QStringLiteral("abrirAnexo"));
    abrir->setAutoRaise(true);
    abrir->setEnabled(existe);
    abrir->setToolTip(caminho);
    abrir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    abrir->setFont(CardParts::fonte(capsula, 11));
    const QPixmap imagem = existe ? miniatura(caminho) : QPixmap();
    if (!imagem.isNull()) {
        abrir->setIcon(QIcon(imagem));
        abrir->setIconSize(QSize(26, 26));
    } else {
        const QPixmap simbolo = SimbolosDaJanela::figura(
            existe ? QStringLiteral("doc") : QStringLiteral("questionmark.folder"),
            CardParts::tom(capsula, Tom::primario),
            12,
            devicePixelRatioF());
        if (!simbolo.isNull())
            abrir->setIcon(QIcon(simbolo));
    }
    abrir->setText(existe ? Attachments::describe(url)
                          : ::tr("%@ · não está neste computador", info.fileName()));
    connect(abrir, &QToolButton::clicked, this, [url] { DesktopOpener::open(url); });

    auto *tirar = new QToolButton(capsula);
    tirar->setObjectName(QStringLiteral("tirarAnexo"));
    tirar->setAutoRaise(true);
    const QPixmap x = SimbolosDaJanela::figura(
        QStringLiteral("xmark"), CardParts::tom(capsula, Tom::secundario), 8, devicePixelRatioF());
    if (x.isNull())
        tirar->setText(QStringLiteral("×"));
    else
        tirar->setIcon(QIcon(x));
    connect(tirar, &QToolButton::clicked, this, [this, caminho] { m_form.tirarAnexo(caminho); });
    fila->addWidget(abrir);
    fila->addWidget(tirar);
    return capsula;
}

QWidget *EdicaoDeTarefaView::editorDoLink(QWidget *pai)
{
    auto *caixa = new QWidget(pai);
    auto *coluna = Disposicao::emColuna(caixa, {}, 8);
    m_link = new QLineEdit(caixa);
    m_link->setObjectName(QStringLiteral("link"));
    m_link->setPlaceholderText(traduzido(QStringLiteral("https://… · / projeto · @ contato")));
    m_link->setText(m_form.linkEfetivo());
    connect(
        m_link, &QLineEdit::textEdited, this, [this](const QString &t) { m_form.digitarLink(t); });
    coluna->addWidget(m_link);

    auto *associar = new QHBoxLayout;
    associar->setSpacing(6);
    m_associarProjeto = PecasDaEdicao::botaoPequeno(
        traduzido(QStringLiteral("Associar projeto")), QStringLiteral("folder"), caixa);
    m_associarProjeto->setObjectName(QStringLiteral("associarProjeto"));
    m_associarProjeto->setToolTip(
        traduzido(QStringLiteral("Apontar para um projeto do Tarvix (/ no campo vazio)")));
    connect(m_associarProjeto, &QPushButton::clicked, this, [this] {
        m_form.setEscolhendoProjeto(true);
    });
    m_associarContato = PecasDaEdicao::botaoPequeno(
        traduzido(QStringLiteral("Associar contato")), QStringLiteral("person.crop.circle"), caixa);
    m_associarContato->setObjectName(QStringLiteral("associarContato"));
    m_associarContato->setToolTip(
        traduzido(QStringLiteral("Abrir a conversa com um contato (@ no campo vazio)")));
    connect(m_associarContato, &QPushButton::clicked, this, [this] {
        m_form.setEscolhendoContato(true);
    });
    associar->addWidget(m_associarProjeto);
    associar->addWidget(m_associarContato);
    associar->addStretch();
    coluna->addLayout(associar);

    auto *linhaDoAviso = new QWidget(caixa);
    auto *aviso = Disposicao::emLinha(linhaDoAviso, {}, 5);
    aviso->addWidget(new Simbolo(
        QStringLiteral("exclamationmark.triangle"), 11, PecasDaEdicao::laranja(), linhaDoAviso));
    m_avisoDoLink = CardParts::rotulo(QString(), 11, PecasDaEdicao::laranja(), linhaDoAviso);
    m_avisoDoLink->setObjectName(QStringLiteral("avisoDoLink"));
    m_avisoDoLink->setWordWrap(true);
    aviso->addWidget(m_avisoDoLink, 1);
    coluna->addWidget(linhaDoAviso);

    m_botoesDoLink = new QWidget(caixa);
    m_botoesDoLink->setObjectName(QStringLiteral("botoesDoLink"));
    auto *botoes = Disposicao::emLinha(m_botoesDoLink, {}, 7);
    m_abrirLink = PecasDaEdicao::botaoPequeno(traduzido(QStringLiteral("Abrir")),
                                              QStringLiteral("arrow.up.right.square"),
                                              m_botoesDoLink);
    m_abrirLink->setObjectName(QStringLiteral("abrirLink"));
    connect(m_abrirLink, &QPushButton::clicked, this, [this] {
        // The one opener: our own links come back to us, files open with their application.
        if (const auto url = m_form.enderecoDoLink())
            DesktopOpener::open(*url);
    });
    m_copiar = PecasDaEdicao::botaoPequeno(
        traduzido(QStringLiteral("Copiar")), QStringLiteral("doc.on.doc"), m_botoesDoLink);
    m_copiar->setObjectName(QStringLiteral("copiarLink"));
    connect(m_copiar, &QPushButton::clicked, this, [this] { copiarOLink(); });
    auto *tirar = PecasDaEdicao::botaoPequeno(
        traduzido(QStringLiteral("Tirar")), QStringLiteral("xmark.circle"), m_botoesDoLink);
    tirar->setObjectName(QStringLiteral("tirarLink"));
    connect(tirar, &QPushButton::clicked, this, [this] { m_form.tirarOLink(); });
    botoes->addWidget(m_abrirLink);
    botoes->addWidget(m_copiar);
    botoes->addStretch();
    botoes->addSpacing(6);
    botoes->addWidget(tirar);
    coluna->addWidget(m_botoesDoLink);

    m_linkEfetivo
        = CardParts::rotulo(QString(), 10.5, CardParts::tom(caixa, Tom::terciario), caixa);
    m_linkEfetivo->setObjectName(QStringLiteral("linkEfetivo"));
    const QFont mono = FonteFixa::emPixels(caixa, 10.5);
    m_linkEfetivo->setFont(mono);
    m_linkEfetivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coluna->addWidget(m_linkEfetivo);
    return caixa;
}

void EdicaoDeTarefaView::atualizarEditor()
{
    m_atualizando = true;
    if (m_data) {
        const bool comHora = m_form.horaEfetiva();
        const QString formato
            = comHora ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy");
        if (m_data->displayFormat() != formato)
            m_data->setDisplayFormat(formato);
        const QDateTime mostrada = m_form.dataEfetiva().value_or(QDateTime::currentDateTime());
        if (m_data->dateTime() != mostrada.toLocalTime())
            m_data->setDateTime(mostrada.toLocalTime());
        m_comHora->setChecked(comHora);
    }
    if (m_repeticao) {
        const Escolha escolha = m_form.repeticaoEfetiva();
        m_repeticao->setCurrentIndex(int(EdicaoDeTarefa::escolhas().indexOf(escolha)));
        m_linhaDoACada->setVisible(escolha == Escolha::aCadaNDias);
        // A phrase's own interval shows here until the number is typed.
        const int aCada
            = m_form.repeticaoEfetiva() == Escolha::aCadaNDias && !m_form.estado().repeticaoNaMao
                  ? m_form.aCadaEfetivo()
                  : m_form.estado().aCada;
        if (m_aCada->value() != aCada && m_editando != m_aCada)
            m_aCada->setValue(aCada);
        m_explicacao->setText(m_form.explicacaoDaRepeticao());
        m_explicacao->setVisible(escolha != Escolha::nenhuma);
    }
    if (m_tags && m_editando != m_tags)
        m_tags->setText(m_form.textoDasTags());
    if (m_notas && m_notas->texto() != m_form.estado().notas)
        m_notas->setTexto(m_form.estado().notas);
    if (m_link)
        atualizarLink();
    if (m_chips)
        atualizarAnexos();
    m_atualizando = false;
}

void EdicaoDeTarefaView::atualizarLink()
{
    const FormularioDaTarefa::Estado &e = m_form.estado();
    const QString efetivo = m_form.linkEfetivo();
    // While the field's own text is what counts, the user's typing stays as typed (blanks
    // around it included); otherwise the field shows what counts.
    const bool daFrase = m_form.leitura().link.has_value();
    if (daFrase || Texto::aparaEspacos(m_link->text()) != e.link)
        m_link->setText(efetivo);

    const auto aviso = m_form.avisoDoLink();
    m_avisoDoLink->setText(aviso.value_or(QString()));
    m_avisoDoLink->parentWidget()->setVisible(aviso.has_value());
    const bool abre = !efetivo.isEmpty() && !aviso;
    m_botoesDoLink->setVisible(abre);
    m_linkEfetivo->setVisible(abre);
    m_abrirLink->setToolTip(efetivo);
    const int largura = std::max(120, m_editor ? m_editor->width() - 24 : 456);
    m_linkEfetivo->setText(
        m_linkEfetivo->fontMetrics().elidedText(efetivo, Qt::ElideMiddle, largura * 2));
    m_copiar->setText(e.linkCopiado ? traduzido(QStringLiteral("Copiado"))
                                    : traduzido(QStringLiteral("Copiar")));
    const QPixmap simbolo = SimbolosDaJanela::figura(e.linkCopiado ? QStringLiteral("checkmark")
                                                                   : QStringLiteral("doc.on.doc"),
                                                     CardParts::tom(this, Tom::primario),
                                                     12,
                                                     devicePixelRatioF());
    m_copiar->setIcon(simbolo.isNull() ? QIcon() : QIcon(simbolo));

    const bool aberto = m_seletor != nullptr;
    if (!aberto && (e.escolhendoProjeto || e.escolhendoContato))
        abrirSeletor(e.escolhendoContato);
    else if (aberto && !e.escolhendoProjeto && !e.escolhendoContato)
        fecharSeletor();
}

void EdicaoDeTarefaView::atualizarAnexos()
{
    const QStringList &anexos = m_form.estado().anexos;
    m_chips->parentWidget()->parentWidget()->setVisible(!anexos.isEmpty());
    if (anexos == m_anexosMostrados)
        return;
    m_anexosMostrados = anexos;
    CardParts::esvaziar(m_chips->layout());
    for (const QString &caminho : anexos)
        m_chips->layout()->addWidget(fichaDeAnexo(caminho, m_chips));
    static_cast<QHBoxLayout *>(m_chips->layout())->addStretch();
}

void EdicaoDeTarefaView::copiarOLink()
{
    QGuiApplication::clipboard()->setText(m_form.copiarOLink());
    // Each copy resets the mark 2 s later; an earlier copy's reset is not put off.
    QPointer<EdicaoDeTarefaView> eu(this);
    m_agendar(2000, [eu] {
        if (eu)
            eu->m_form.setLinkCopiado(false);
    });
}

void EdicaoDeTarefaView::abrirSeletor(bool deContato)
{
    SeletorView *seletor = nullptr;
    QWidget *ancora = deContato ? m_associarContato : m_associarProjeto;
    if (deContato) {
        auto *s = new SeletorDeContatoView(m_form.projetoDaTarefa(), this);
        connect(s, &SeletorDeContatoView::escolhido, this, [this](const Contato &c) {
            m_form.escolherContato(c);
        });
        connect(s, &SeletorView::pediuFechar, this, [this] { m_form.setEscolhendoContato(false); });
        seletor = s;
    } else {
        auto *s = new SeletorDoLinkView(this);
        connect(
            s, &SeletorDoLinkView::escolhido, this, [this](const QString &t) { m_form.linkar(t); });
        connect(s, &SeletorView::pediuFechar, this, [this] { m_form.setEscolhendoProjeto(false); });
        seletor = s;
    }
    m_seletor = seletor;
    // A popup that goes away by any means (a click elsewhere) ends the choice too.
    connect(seletor, &SeletorView::sumiu, this, [this] { fecharSeletor(); });
    seletor->adjustSize();
    seletor->move(ancora->mapToGlobal(QPoint(0, ancora->height())));
    seletor->show();
}

void EdicaoDeTarefaView::descartarSeletor()
{
    if (m_seletor) {
        SeletorView *s = m_seletor;
        m_seletor = nullptr;
        disconnect(s, &SeletorView::sumiu, this, nullptr);
        s->hide();
        s->deleteLater();
    }
}

void EdicaoDeTarefaView::fecharSeletor()
{
    descartarSeletor();
    if (m_form.estado().escolhendoProjeto)
        m_form.setEscolhendoProjeto(false);
    if (m_form.estado().escolhendoContato)
        m_form.setEscolhendoContato(false);
}
