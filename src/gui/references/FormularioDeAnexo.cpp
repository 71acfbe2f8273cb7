#include "gui/references/FormularioDeAnexo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/references/AnexosDaThread.h"
#include "base/references/CadastroDeAnexo.h"
#include "gui/contacts/MarcaDoContato.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;
using CampoDoCadastro = FormularioDeAnexo::Campo;

namespace {

QLineEdit *
campoDoCadastro(const QString &nome, const QString &exemplo, const QFont &fonte, QWidget *pai)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setPlaceholderText(exemplo);
    campo->setFont(fonte);
    return campo;
}

void sincronizarCampoDoCadastro(QLineEdit *campo, const QString &texto)
{
    if (campo->text() != texto)
        campo->setText(texto);
}

// A segmented picker: checkable buttons side by side that the keyboard never stops on.
QButtonGroup *segmentosDoCadastro(const QStringList &rotulos, QWidget *pai, QVBoxLayout *onde)
{
    auto *grupo = new QButtonGroup(pai);
    grupo->setExclusive(true);
    auto *fila = new QHBoxLayout;
    fila->setSpacing(0);
    for (qsizetype i = 0; i < rotulos.size(); ++i) {
        auto *b = new QPushButton(rotulos.at(i), pai);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        grupo->addButton(b, int(i));
        fila->addWidget(b);
    }
    fila->addStretch(1);
    onde->addLayout(fila);
    return grupo;
}

// One similar contact: a click brings it to the project and closes the form.
class ParecidoNoCadastro final : public QWidget
{
public:
    ParecidoNoCadastro(const Contato &c, bool emFoco, std::function<void()> trazer, QWidget *pai)
        : QWidget(pai)
        , m_emFoco(emFoco)
        , m_trazer(std::move(trazer))
    {
        setObjectName(QStringLiteral("parecido"));
        setProperty("emFoco", emFoco);
        setCursor(Qt::PointingHandCursor);
        auto *fila = Disposicao::emLinha(this, {8, 4, 8, 4}, 8);
        auto *icone = new SimbolosDaJanela::Simbolo(
            MarcaDoContato::simbolo(c.tipo()), 11, CardParts::tom(pai, Tom::secundario), this);
        icone->setObjectName(QStringLiteral("canal"));
        icone->setFixedWidth(14);
        fila->addWidget(icone);
        auto *nome = CardParts::rotulo(c.nome, 12, CardParts::tom(pai, Tom::primario), this);
        nome->setObjectName(QStringLiteral("nome"));
        fila->addWidget(nome);
        auto *numero
            = CardParts::rotulo(c.telefoneLegivel().value_or(c.endereco.value_or(QString())),
                                11,
                                CardParts::tom(pai, Tom::terciario),
                                this);
        numero->setObjectName(QStringLiteral("numero"));
        numero->setFont(FonteFixa::emPixels(pai, 11));
        fila->addWidget(numero);
        fila->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_emFoco ? CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.22)
                            : CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.04));
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    void mousePressEvent(QMouseEvent *evento) override { evento->accept(); }
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        evento->accept();
        if (rect().contains(evento->position().toPoint()) && m_trazer) {
            // The form closes under the click: handled after it.
            QTimer::singleShot(0, this, m_trazer);
        }
    }

private:
    bool m_emFoco;
    std::function<void()> m_trazer;
};

// The file kind's drop area: a dashed rounded border around its content.
class AreaDosArquivosDoCadastro final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.18), 1.5);
        pen.setDashPattern({4, 8.0 / 3.0});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
    }
};

} // namespace

FormularioDeAnexo::FormularioDeAnexo(AnexosDaThread &anexos,
                                     CadastroDeAnexo &cadastro,
                                     QWidget *parent)
    : QWidget(parent)
    , m_anexos(anexos)
    , m_cadastro(cadastro)
{
    setObjectName(QStringLiteral("formularioDeAnexo"));
    setFixedHeight(460);
    auto *pilha = Disposicao::emColuna(this, {18, 18, 18, 18}, 12);

    QStringList rotulos;
    for (const CadastroDeAnexo::Tipo t : CadastroDeAnexo::tipos())
        rotulos.append(CadastroDeAnexo::rotulo(t));
    m_grupoDosTipos = segmentosDoCadastro(rotulos, this, pilha);
    connect(m_grupoDosTipos, &QButtonGroup::idClicked, this, [this](int id) {
        if (const std::optional<CadastroDeAnexo::Tipo> t = CadastroDeAnexo::tipoDe(id))
            m_cadastro.setTipo(*t);
    });

    montarLink();
    montarContato();
    montarNota();
    montarArquivos();
    pilha->addWidget(m_link);
    pilha->addWidget(m_contato);
    pilha->addWidget(m_nota);
    pilha->addWidget(m_arquivos, 1);

    m_erro = CardParts::rotulo(QString(), 12, CardParts::vermelho(), this);
    m_erro->setObjectName(QStringLiteral("erroDoCadastro"));
    m_erro->setWordWrap(true);
    pilha->addWidget(m_erro);

    m_botoes = new QWidget(this);
    auto *fila = Disposicao::emLinha(m_botoes, {});
    m_guardar = new QPushButton(::traduzido(QStringLiteral("Guardar")), m_botoes);
    m_guardar->setObjectName(QStringLiteral("guardar"));
    m_guardar->setDefault(true);
    m_guardar->setFocusPolicy(Qt::NoFocus);
    connect(m_guardar, &QPushButton::clicked, this, [this] { m_anexos.confirmarCadastro(); });
    m_cancelar = new QPushButton(::traduzido(QStringLiteral("Cancelar")), m_botoes);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    m_cancelar->setFocusPolicy(Qt::NoFocus);
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        m_anexos.setCadastrando(false);
        m_cadastro.setErro(std::nullopt);
    });
    fila->addWidget(m_guardar);
    fila->addWidget(m_cancelar);
    fila->addStretch(1);
    pilha->addWidget(m_botoes);
    pilha->addStretch(1);

    connect(&m_cadastro, &CadastroDeAnexo::mudou, this, &FormularioDeAnexo::aoMudar);
    connect(qApp, &QApplication::focusChanged, this, &FormularioDeAnexo::aoMudarOFoco);
    aoMudar();
}

void FormularioDeAnexo::montarLink()
{
    m_link = new QWidget(this);
    m_link->setObjectName(QStringLiteral("camposDoLink"));
    auto *pilha = Disposicao::emColuna(m_link, {}, 10);
    m_endereco = campoDoCadastro(QStringLiteral("endereco"),
                                 ::traduzido(QStringLiteral("Endereço (https://…)")),
                                 FonteFixa::emPixels(this, 14),
                                 m_link);
    connect(m_endereco, &QLineEdit::textEdited, &m_cadastro, &CadastroDeAnexo::setEndereco);
    pilha->addWidget(m_endereco);
    m_titulo
        = campoDoCadastro(QStringLiteral("titulo"),
                          ::traduzido(QStringLiteral("Título — sem título, fica o nome do site")),
                          CardParts::fonte(this, 14),
                          m_link);
    connect(m_titulo, &QLineEdit::textEdited, &m_cadastro, &CadastroDeAnexo::setTitulo);
    pilha->addWidget(m_titulo);
}

void FormularioDeAnexo::montarContato()
{
    m_contato = new QWidget(this);
    m_contato->setObjectName(QStringLiteral("camposDoContato"));
    auto *pilha = Disposicao::emColuna(m_contato, {}, 10);
    const auto editar = [this](const std::function<void(Contato &)> &mudar) {
        Contato c = m_cadastro.contato();
        mudar(c);
        m_cadastro.setContato(c);
    };
    m_nome = campoDoCadastro(QStringLiteral("nome"),
                             ::traduzido(QStringLiteral("Nome — como você procuraria"))
                                 + QStringLiteral(" (") + ::traduzido(QStringLiteral("ex.:"))
                                 + QStringLiteral(" Marina Duarte - Padaria Aurora)"),
                             CardParts::fonte(this, 14),
                             m_contato);
    connect(m_nome, &QLineEdit::textEdited, this, [editar](const QString &t) {
        editar([&t](Contato &c) { c.nome = t; });
    });
    pilha->addWidget(m_nome);

    m_caixaDosParecidos = new QWidget(m_contato);
    m_caixaDosParecidos->setObjectName(QStringLiteral("parecidos"));
    m_listaDosParecidos = Disposicao::emColuna(m_caixaDosParecidos, {}, 2);
    pilha->addWidget(m_caixaDosParecidos);

    QStringList canais;
    for (const Contato::Tipo t : Contato::tipos())
        canais.append(Contato::rotulo(t));
    m_grupoDosCanais = segmentosDoCadastro(canais, m_contato, pilha);
    connect(m_grupoDosCanais, &QButtonGroup::idClicked, this, [this, editar](int id) {
        const QList<Contato::Tipo> tipos = Contato::tipos();
        if (id >= 0 && id < tipos.size())
            editar([&](Contato &c) { c.canal = Contato::valorDoTipo(tipos.at(id)); });
    });

    m_numero
        = campoDoCadastro(QStringLiteral("numero"), QString(), FonteFixa::emPixels(this, 14), m_contato);
    connect(m_numero, &QLineEdit::textEdited, &m_cadastro, &CadastroDeAnexo::setNumero);
    pilha->addWidget(m_numero);
    m_email = campoDoCadastro(QStringLiteral("email"),
                              ::traduzido(QStringLiteral("Email (opcional)")),
                              CardParts::fonte(this, 14),
                              m_contato);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // An emptied field stores an empty text, not an absent email.
    connect(m_email, &QLineEdit::textEdited, this, [editar](const QString &t) {
        editar([&t](Contato &c) { c.email = t; });
    });
    pilha->addWidget(m_email);
    m_notas = campoDoCadastro(QStringLiteral("notas"),
                              ::traduzido(QStringLiteral("Notas — quem é, de onde conhece")),
                              CardParts::fonte(this, 13),
                              m_contato);
    connect(m_notas, &QLineEdit::textEdited, this, [editar](const QString &t) {
        editar([&t](Contato &c) { c.notas = t; });
    });
    pilha->addWidget(m_notas);
}

void FormularioDeAnexo::montarNota()
{
    m_nota = new QWidget(this);
    m_nota->setObjectName(QStringLiteral("camposDaNota"));
    auto *pilha = Disposicao::emColuna(m_nota, {}, 10);
    m_tituloDaNota = campoDoCadastro(QStringLiteral("tituloDaNota"),
                                     ::traduzido(QStringLiteral("Título — vira o nome do arquivo")),
                                     CardParts::fonte(this, 14),
                                     m_nota);
    connect(m_tituloDaNota, &QLineEdit::textEdited, &m_cadastro, &CadastroDeAnexo::setTituloDaNota);
    pilha->addWidget(m_tituloDaNota);
    m_corpoDaNota = new QPlainTextEdit(m_nota);
    m_corpoDaNota->setObjectName(QStringLiteral("corpoDaNota"));
    m_corpoDaNota->setFont(FonteFixa::emPixels(this, 13));
    m_corpoDaNota->setPlaceholderText(::traduzido(QStringLiteral("Texto em markdown")));
    m_corpoDaNota->setMinimumHeight(220);
    m_corpoDaNota->setTabChangesFocus(false);
    connect(m_corpoDaNota, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = m_corpoDaNota->toPlainText();
        if (texto != m_cadastro.textoDaNota())
            m_cadastro.setTextoDaNota(texto);
    });
    pilha->addWidget(m_corpoDaNota);
    pilha->addWidget(CardParts::rotulo(
        ::traduzido(QStringLiteral("Guardada como .md na pasta reference/ do projeto.")),
        11,
        CardParts::tom(this, Tom::terciario),
        m_nota));
}

void FormularioDeAnexo::montarArquivos()
{
    auto *area = new AreaDosArquivosDoCadastro(this);
    m_arquivos = area;
    m_arquivos->setObjectName(QStringLiteral("areaDosArquivos"));
    auto *pilha = new QVBoxLayout(m_arquivos);
    pilha->setSpacing(10);
    pilha->addStretch(1);
    pilha->addWidget(new SimbolosDaJanela::Simbolo(QStringLiteral("tray.and.arrow.down"),
                                                   26,
                                                   CardParts::tom(this, Tom::terciario),
                                                   m_arquivos),
                     0,
                     Qt::AlignHCenter);
    auto *arraste = CardParts::rotulo(::traduzido(QStringLiteral("Arraste arquivos para cá")),
                                      14,
                                      CardParts::tom(this, Tom::primario),
                                      m_arquivos);
    arraste->setFont(CardParts::fonte(this, 14, QFont::Medium));
    pilha->addWidget(arraste, 0, Qt::AlignHCenter);
    auto *fila = new QHBoxLayout;
    fila->addStretch(1);
    auto *escolher = new QPushButton(::traduzido(QStringLiteral("Escolher arquivos…")), m_arquivos);
    escolher->setObjectName(QStringLiteral("escolherArquivos"));
    escolher->setFocusPolicy(Qt::NoFocus);
    connect(escolher, &QPushButton::clicked, this, [this] { m_anexos.escolherArquivos(); });
    auto *colar = new QPushButton(::traduzido(QStringLiteral("Colar")), m_arquivos);
    colar->setObjectName(QStringLiteral("colarArquivos"));
    colar->setFocusPolicy(Qt::NoFocus);
    connect(colar, &QPushButton::clicked, this, [this] { m_anexos.colarPeloMenu(); });
    fila->addWidget(escolher);
    fila->addWidget(colar);
    fila->addStretch(1);
    pilha->addLayout(fila);
    pilha->addWidget(
        CardParts::rotulo(
            ::traduzido(QStringLiteral("Eles são copiados para a pasta reference/ do projeto.")),
            11,
            CardParts::tom(this, Tom::terciario),
            m_arquivos),
        0,
        Qt::AlignHCenter);
    pilha->addStretch(1);
}

QList<CampoDoCadastro> FormularioDeAnexo::campos() const
{
    switch (m_cadastro.tipo()) {
    case CadastroDeAnexo::Tipo::link:
        return {Campo::endereco, Campo::titulo};
    case CadastroDeAnexo::Tipo::contato:
        return {Campo::nome, Campo::numero, Campo::email, Campo::notas};
    case CadastroDeAnexo::Tipo::arquivo:
        return {};
    case CadastroDeAnexo::Tipo::nota:
        return {Campo::tituloDaNota, Campo::corpoDaNota};
    }
    return {};
}

QWidget *FormularioDeAnexo::campo(Campo c) const
{
    switch (c) {
    case Campo::endereco:
        return m_endereco;
    case Campo::titulo:
        return m_titulo;
    case Campo::nome:
        return m_nome;
    case Campo::numero:
        return m_numero;
    case Campo::email:
        return m_email;
    case Campo::notas:
        return m_notas;
    case Campo::tituloDaNota:
        return m_tituloDaNota;
    case Campo::corpoDaNota:
        return m_corpoDaNota;
    }
    return nullptr;
}

std::optional<CampoDoCadastro> FormularioDeAnexo::focado() const
{
    return m_focado;
}

QList<QAbstractButton *> FormularioDeAnexo::tipos() const
{
    return m_grupoDosTipos->buttons();
}

QList<QAbstractButton *> FormularioDeAnexo::canais() const
{
    return m_grupoDosCanais->buttons();
}

void FormularioDeAnexo::aoMudar()
{
    using Tipo = CadastroDeAnexo::Tipo;
    const Tipo tipo = m_cadastro.tipo();
    if (QAbstractButton *b = m_grupoDosTipos->button(int(tipo)))
        b->setChecked(true);
    m_link->setVisible(tipo == Tipo::link);
    m_contato->setVisible(tipo == Tipo::contato);
    m_nota->setVisible(tipo == Tipo::nota);
    m_arquivos->setVisible(tipo == Tipo::arquivo);
    m_botoes->setVisible(tipo != Tipo::arquivo);

    sincronizarCampoDoCadastro(m_endereco, m_cadastro.endereco());
    sincronizarCampoDoCadastro(m_titulo, m_cadastro.titulo());
    const Contato &c = m_cadastro.contato();
    sincronizarCampoDoCadastro(m_nome, c.nome);
    sincronizarCampoDoCadastro(m_numero, m_cadastro.numero());
    sincronizarCampoDoCadastro(m_email, c.email.value_or(QString()));
    sincronizarCampoDoCadastro(m_notas, c.notas);
    const Contato::Tipo canal = c.tipo();
    if (QAbstractButton *b = m_grupoDosCanais->button(int(Contato::tipos().indexOf(canal))))
        b->setChecked(true);
    m_numero->setPlaceholderText(canal == Contato::Tipo::gchat
                                     ? ::traduzido(QStringLiteral("Link do chat"))
                                           + QStringLiteral(" (https://chat.google.com/dm/…)")
                                     : ::traduzido(QStringLiteral("Número (84 99999-9999)")));
    sincronizarCampoDoCadastro(m_tituloDaNota, m_cadastro.tituloDaNota());
    if (m_corpoDaNota->toPlainText() != m_cadastro.textoDaNota())
        m_corpoDaNota->setPlainText(m_cadastro.textoDaNota());
    montarParecidos();

    m_erro->setVisible(m_cadastro.erro().has_value());
    m_erro->setText(m_cadastro.erro().value_or(QString()));

    if (m_cadastro.trocouDeTipo() != m_trocouDeTipo) {
        m_trocouDeTipo = m_cadastro.trocouDeTipo();
        if (isVisible())
            focarNoComeco();
    }
    aplicarPedidoDeCampo();
}

void FormularioDeAnexo::montarParecidos()
{
    const QList<Contato> &parecidos = m_cadastro.parecidos();
    CardParts::esvaziar(m_listaDosParecidos);
    m_linhasParecidas.clear();
    m_caixaDosParecidos->setVisible(!parecidos.isEmpty());
    if (parecidos.isEmpty())
        return;
    auto *titulo = CardParts::rotulo(
        ::traduzido(QStringLiteral("JÁ CADASTRADOS · clique para trazer a este projeto")),
        10,
        CardParts::tom(this, Tom::terciario),
        m_caixaDosParecidos);
    titulo->setFont(CardParts::fonte(this, 10, QFont::DemiBold));
    m_listaDosParecidos->addWidget(titulo);
    titulo->show();
    const std::optional<int> emFoco = m_cadastro.parecidoEmFoco();
    for (qsizetype i = 0; i < parecidos.size(); ++i) {
        const Contato c = parecidos.at(i);
        auto *linha = new ParecidoNoCadastro(
            c, emFoco == int(i), [this, c] { m_anexos.trazerContato(c); }, m_caixaDosParecidos);
        m_listaDosParecidos->addWidget(linha);
        linha->show();
        m_linhasParecidas.append(linha);
    }
}

void FormularioDeAnexo::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    m_trocouDeTipo = m_cadastro.trocouDeTipo();
    focarNoComeco();
}

void FormularioDeAnexo::focarNoComeco()
{
    using Tipo = CadastroDeAnexo::Tipo;
    std::optional<Campo> alvo;
    if (m_cadastro.tipo() == Tipo::link && !m_cadastro.endereco().isEmpty())
        alvo = Campo::titulo;
    else if (const QList<Campo> c = campos(); !c.isEmpty())
        alvo = c.first();
    focar(alvo);
    QPointer<FormularioDeAnexo> eu(this);
    QTimer::singleShot(0, this, [eu, alvo] {
        if (eu && eu->isVisible())
            eu->focar(alvo);
    });
}

void FormularioDeAnexo::focar(std::optional<Campo> c)
{
    if (c) {
        if (QWidget *w = campo(*c))
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // No field: the window holds the keyboard, so Return reaches the form's keys.
    QWidget *dono = window();
    if (QWidget *atual = dono->focusWidget(); atual && isAncestorOf(atual))
        dono->setFocus(Qt::OtherFocusReason);
    m_focado.reset();
    m_cadastro.setNoCorpoDaNota(false);
}

void FormularioDeAnexo::aoMudarOFoco()
{
    std::optional<Campo> agora;
    QWidget *w = QApplication::focusWidget();
    for (const Campo c : {Campo::endereco,
                          Campo::titulo,
                          Campo::nome,
                          Campo::numero,
                          Campo::email,
                          Campo::notas,
                          Campo::tituloDaNota,
                          Campo::corpoDaNota}) {
        if (w && campo(c) == w)
            agora = c;
    }
    if (agora == m_focado)
        return;
    m_focado = agora;
    m_cadastro.setNoCorpoDaNota(agora == Campo::corpoDaNota);
    if (m_corpoDaNota) {
        const QColor borda
            = agora == Campo::corpoDaNota
                  ? CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.6)
                  : CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.15);
        m_corpoDaNota->setStyleSheet(
            QStringLiteral("QPlainTextEdit { background: %1; border: 1px solid %2; "
                           "border-radius: 6px; padding: 6px; }")
                .arg(palette().color(QPalette::Base).name(QColor::HexArgb),
                     borda.name(QColor::HexArgb)));
    }
}

void FormularioDeAnexo::aplicarPedidoDeCampo()
{
    const std::optional<int> passo = m_cadastro.pedirCampo();
    if (!passo)
        return;
    m_cadastro.setPedirCampo(std::nullopt);
    const QList<Campo> c = campos();
    if (c.isEmpty())
        return;
    const qsizetype onde = m_focado ? c.indexOf(*m_focado) : -1;
    const int posicao = onde < 0 ? 0 : int(onde);
    const int n = int(c.size());
    focar(c.at(((posicao + *passo) % n + n) % n));
}
