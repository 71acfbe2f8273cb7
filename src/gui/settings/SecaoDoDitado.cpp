// The dictation section: hot key, microphone, shortest dictation, the transcription engine
// with the cloud note and the own-key card, phone polling and the vocabulary.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "base/config/Traducao.h"
#include "base/intake/AppleTranscriber.h"
#include "base/intake/Destinations.h"
#include "base/settings/ChavePropriaDaOpenAI.h"
#include "base/settings/OpcoesDosAjustes.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/VinculosDosAjustes.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/PapelAcessivel.h"

using CardParts::Tom;

namespace {

// One engine card: a button drawn as a card, selected while `transcritor` holds its value.
// Only the published settings check it; a click asks for the write.
class CartaoDeTranscritor final : public QAbstractButton
{
public:
    CartaoDeTranscritor(const QString &valor, QWidget *pai)
        : QAbstractButton(pai)
    {
        setObjectName(QStringLiteral("transcritor-") + valor);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *coluna = Disposicao::emColuna(this, {12, 10, 12, 10}, 2);
        m_titulo = CardParts::rotulo(QString(), 12.5, CardParts::tom(this, Tom::primario), this);
        m_titulo->setObjectName(QStringLiteral("titulo"));
        m_titulo->setFont(CardParts::fonte(this, 12.5, QFont::DemiBold));
        coluna->addWidget(m_titulo);
        m_segundaLinha
            = CardParts::rotulo(QString(), 11.5, CardParts::tom(this, Tom::secundario), this);
        m_segundaLinha->setObjectName(QStringLiteral("segundaLinha"));
        m_segundaLinha->setWordWrap(true);
        coluna->addWidget(m_segundaLinha);
        coluna->addStretch(1);
    }

    void mostrar(const OpcoesDosAjustes::Transcritor &t, bool selecionado)
    {
        setText(t.titulo);
        setAccessibleName(t.titulo);
        m_titulo->setText(t.titulo);
        m_segundaLinha->setText(t.segundaLinha.value_or(QString()));
        m_segundaLinha->setVisible(t.segundaLinha.has_value());
        setEnabled(t.habilitado);
        setChecked(selecionado);
        update();
    }

protected:
    void nextCheckState() override {}

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled())
            p.setOpacity(0.5);
        const QColor destaque = palette().color(QPalette::Highlight);
        const qreal borda = isChecked() ? 2 : 1;
        QPainterPath forma;
        forma.addRoundedRect(
            QRectF(rect()).adjusted(borda / 2, borda / 2, -borda / 2, -borda / 2), 8, 8);
        if (isChecked())
            p.fillPath(forma, CardParts::comOpacidade(destaque, 0.08));
        p.setPen(QPen(isChecked()
                          ? destaque
                          : CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.12),
                      borda));
        p.drawPath(forma);
        if (hasFocus()) {
            p.setPen(QPen(CardParts::comOpacidade(destaque, 0.5), 1, Qt::DotLine));
            p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 6, 6);
        }
    }

private:
    QLabel *m_titulo = nullptr;
    QLabel *m_segundaLinha = nullptr;
};

// The "Avançado" card: the switch to the user's own key and, while it is on, the key field.
class CartaoDaChavePropria final : public QWidget
{
public:
    CartaoDaChavePropria(VinculosDosAjustes &vinculos, QWidget *pai)
        : QWidget(pai)
        , m_chave(new ChavePropriaDaOpenAI(this))
    {
        setObjectName(QStringLiteral("cartaoDaChavePropria"));
        auto *coluna = Disposicao::emColuna(this, {}, 6);

        m_abrir = new QToolButton(this);
        m_abrir->setObjectName(QStringLiteral("avancado"));
        m_abrir->setAutoRaise(true);
        m_abrir->setCheckable(true);
        m_abrir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_abrir->setText(traduzido(QStringLiteral("Avançado")));
        m_abrir->setFont(CardParts::fonte(this, 12));
        coluna->addWidget(m_abrir, 0, Qt::AlignLeft);

        m_conteudo = new QWidget(this);
        m_conteudo->setObjectName(QStringLiteral("conteudoDoAvancado"));
        auto *linhas = Disposicao::emColuna(m_conteudo, {}, 8);
        const QString usar = traduzido(QStringLiteral("Usar a minha própria chave da OpenAI"));
        auto *linhaDoUso = new QHBoxLayout;
        linhaDoUso->setSpacing(8);
        auto *interruptor = vinculos.interruptor(&Config::chavePropria, usar, m_conteudo);
        interruptor->setObjectName(QStringLiteral("chavePropria"));
        linhaDoUso->addWidget(
            CardParts::rotulo(usar, 12.5, CardParts::tom(this, Tom::primario), m_conteudo));
        linhaDoUso->addWidget(interruptor);
        linhaDoUso->addStretch(1);
        linhas->addLayout(linhaDoUso);

        m_linhaDaChave = new QWidget(m_conteudo);
        m_linhaDaChave->setObjectName(QStringLiteral("linhaDaChave"));
        auto *linhaDaChave = Disposicao::emLinha(m_linhaDaChave, {}, 8);
        m_campo = new QLineEdit(m_linhaDaChave);
        m_campo->setObjectName(QStringLiteral("chave"));
        m_campo->setEchoMode(QLineEdit::Password);
        m_guardar = new QPushButton(traduzido(QStringLiteral("Guardar")), m_linhaDaChave);
        m_guardar->setObjectName(QStringLiteral("guardar"));
        linhaDaChave->addWidget(m_campo, 1);
        linhaDaChave->addWidget(m_guardar);
        linhas->addWidget(m_linhaDaChave);
        m_erro = CardParts::rotulo(QString(), 11.5, CardParts::vermelho(), m_conteudo);
        m_erro->setObjectName(QStringLiteral("erroDaChave"));
        m_erro->setWordWrap(true);
        linhas->addWidget(m_erro);
        coluna->addWidget(m_conteudo);

        connect(m_abrir, &QToolButton::toggled, m_chave, &ChavePropriaDaOpenAI::setAberto);
        connect(m_campo, &QLineEdit::textEdited, m_chave, &ChavePropriaDaOpenAI::setChave);
        connect(m_guardar, &QPushButton::clicked, m_chave, &ChavePropriaDaOpenAI::guardar);
        connect(m_chave, &ChavePropriaDaOpenAI::mudou, this, [this] { mostrar(); });
        const Preferencias *preferencias = &vinculos.preferencias();
        vinculos.acompanhar([this, preferencias] {
            m_linhaDaChave->setVisible(preferencias->config().chavePropria);
        });
        mostrar();
    }

    ChavePropriaDaOpenAI &modelo() const { return *m_chave; }

private:
    void mostrar()
    {
        m_abrir->setArrowType(m_chave->aberto() ? Qt::DownArrow : Qt::RightArrow);
        m_conteudo->setVisible(m_chave->aberto());
        if (m_campo->text() != m_chave->chave())
            m_campo->setText(m_chave->chave());
        m_campo->setPlaceholderText(m_chave->dica());
        m_guardar->setEnabled(m_chave->podeGuardar());
        m_erro->setText(m_chave->erro().value_or(QString()));
        m_erro->setVisible(m_chave->erro().has_value());
    }

    ChavePropriaDaOpenAI *m_chave;
    QToolButton *m_abrir = nullptr;
    QWidget *m_conteudo = nullptr;
    QWidget *m_linhaDaChave = nullptr;
    QLineEdit *m_campo = nullptr;
    QPushButton *m_guardar = nullptr;
    QLabel *m_erro = nullptr;
};

// The vocabulary's popover under its button: the names one a line, selectable.
void mostrarVocabulario(const QStringList &nomes, QWidget *botao)
{
    auto *popover = new QFrame(botao, Qt::Popup);
    popover->setObjectName(QStringLiteral("listaDoVocabulario"));
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    PapelAcessivel::definir(popover, QAccessible::Window, traduzido(QStringLiteral("Vocabulário")));
    auto *caixa = Disposicao::emColuna(popover, {});
    auto *rolagem = new QScrollArea(popover);
    rolagem->setAccessibleName(traduzido(QStringLiteral("Vocabulário")));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setFixedSize(280, 320);
    auto *texto
        = CardParts::rotulo(nomes.join(u'\n'), 12, CardParts::tom(popover, Tom::primario), rolagem);
    texto->setObjectName(QStringLiteral("nomes"));
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setContentsMargins(12, 12, 12, 12);
    rolagem->setWidget(texto);
    caixa->addWidget(rolagem);
    popover->adjustSize();
    popover->move(botao->mapToGlobal(QPoint(0, botao->height() + 4)));
    popover->show();
}

} // namespace

QList<QWidget *> AjustesView::ditado()
{
    Preferencias *preferencias = &m_preferencias;

    // Card 1: hot key, microphone and the shortest dictation.
    auto *microfone
        = m_vinculos->escolha(&Config::inputDeviceUID, OpcoesDosAjustes::microfones(), nullptr);
    microfone->setObjectName(QStringLiteral("inputDeviceUID"));
    microfone->setAccessibleName(traduzido(QStringLiteral("Microfone")));
    microfone->setFixedWidth(250);
    auto *minimo = m_vinculos->numero(&Config::minimumSeconds, 0, 10, 0.5, nullptr);
    minimo->setObjectName(QStringLiteral("minimumSeconds"));
    {
        // Fewer decimals round the shown value; that must not reach the file.
        const QSignalBlocker bloqueio(minimo);
        minimo->setLocale(QLocale::c());
        minimo->setDecimals(1);
        minimo->setSuffix(QStringLiteral(" s"));
    }
    m_vinculos->carregar();
    minimo->setKeyboardTracking(false);
    const QFont mono = FonteFixa::emPixels(this, 12.5);
    minimo->setFont(mono);
    QWidget *primeiro = grupo({
        celula(QStringLiteral("Atalho do ditado"),
               QStringLiteral("Aperte para falar; Enter para enviar."),
               botaoDeAtalho(&Config::hotkey, AlvoDoAtalho::ditado)),
        CardParts::divisor(this),
        celula(QStringLiteral("Microfone"), std::nullopt, microfone),
        CardParts::divisor(this),
        celula(QStringLiteral("Duração mínima"),
               QStringLiteral("Abaixo disso é toque acidental, não ditado."),
               minimo),
    });

    // Card 2: the engines, the cloud note and the own key.
    auto *transcricao = new QWidget;
    transcricao->setObjectName(QStringLiteral("transcricao"));
    auto *coluna = Disposicao::emColuna(transcricao, {14, 11, 14, 11}, 8);
    coluna->addWidget(CardParts::rotulo(traduzido(QStringLiteral("Transcrição")),
                                        13,
                                        CardParts::tom(this, Tom::primario),
                                        transcricao));
    auto *cartoes = new QHBoxLayout;
    cartoes->setSpacing(8);
    // Whether the machine can transcribe is asked once per drawing of the section.
    const std::optional<QString> noComputador = AppleTranscriber::impedimento();
    QList<CartaoDeTranscritor *> motores;
    for (const OpcoesDosAjustes::Transcritor &t :
         OpcoesDosAjustes::transcritores(m_preferencias.config(), noComputador)) {
        const QString valor = t.valor;
        auto *cartao = new CartaoDeTranscritor(valor, transcricao);
        connect(cartao, &QAbstractButton::clicked, cartao, [preferencias, valor] {
            preferencias->gravar([valor](Config &c) { c.transcritor = valor; });
        });
        cartoes->addWidget(cartao, 1);
        motores.append(cartao);
    }
    m_vinculos->acompanhar([motores, preferencias, noComputador] {
        const Config &config = preferencias->config();
        const QList<OpcoesDosAjustes::Transcritor> ts
            = OpcoesDosAjustes::transcritores(config, noComputador);
        for (qsizetype i = 0; i < ts.size(); ++i)
            motores.at(i)->mostrar(ts.at(i), config.transcritor == ts.at(i).valor);
    });
    coluna->addLayout(cartoes);
    auto *nota
        = CardParts::rotulo(QString(), 11.5, CardParts::tom(this, Tom::secundario), transcricao);
    nota->setObjectName(QStringLiteral("detalhesDoGPT"));
    nota->setWordWrap(true);
    m_vinculos->acompanhar([nota, preferencias] {
        const std::optional<QString> texto = OpcoesDosAjustes::notaDaNuvem(preferencias->config());
        nota->setText(texto.value_or(QString()));
        nota->setVisible(texto.has_value());
    });
    coluna->addWidget(nota);
    coluna->addWidget(new CartaoDaChavePropria(*m_vinculos, transcricao));
    QWidget *segundo = grupo({transcricao});

    // Card 3: phone polling and the vocabulary.
    const QString tituloDaBusca = QStringLiteral("Buscar ditados do celular");
    auto *controlesDaBusca = new QWidget;
    auto *linhaDaBusca = Disposicao::emLinha(controlesDaBusca, {}, 10);
    auto *intervalo = m_vinculos->numero(&Config::inboxPollSeconds, 5, 300, controlesDaBusca);
    intervalo->setObjectName(QStringLiteral("inboxPollSeconds"));
    intervalo->setSingleStep(5);
    intervalo->setKeyboardTracking(false);
    auto *buscar = new Interruptor(controlesDaBusca);
    buscar->setObjectName(QStringLiteral("buscarDitados"));
    buscar->setAccessibleName(traduzido(tituloDaBusca));
    connect(buscar, &QAbstractButton::toggled, buscar, [preferencias](bool ligado) {
        preferencias->gravar([ligado](Config &c) {
            c.inboxPollSeconds = ligado ? OpcoesDosAjustes::kBuscaAoLigar : 0;
        });
    });
    linhaDaBusca->addWidget(intervalo);
    linhaDaBusca->addWidget(buscar);
    QWidget *celulaDaBusca = celula(tituloDaBusca, QString(), controlesDaBusca);
    auto *ajudaDaBusca = celulaDaBusca->findChild<QLabel *>(QStringLiteral("ajuda"));
    m_vinculos->acompanhar([preferencias, intervalo, buscar, ajudaDaBusca] {
        const int segundos = preferencias->config().inboxPollSeconds;
        const QSignalBlocker bloqueio(buscar);
        buscar->setChecked(segundos > 0);
        buscar->update();
        intervalo->setVisible(segundos > 0);
        ajudaDaBusca->setText(OpcoesDosAjustes::ajudaDaBusca(segundos));
    });

    auto *verLista = new QPushButton(traduzido(QStringLiteral("Ver lista")));
    verLista->setObjectName(QStringLiteral("verVocabulario"));
    QWidget *celulaDoVocabulario = celula(QStringLiteral("Vocabulário"), QString(), verLista);
    auto *ajudaDoVocabulario = celulaDoVocabulario->findChild<QLabel *>(QStringLiteral("ajuda"));
    const auto mostrarContagem = [this, verLista, ajudaDoVocabulario] {
        ajudaDoVocabulario->setText(OpcoesDosAjustes::ajudaDoVocabulario(m_vocabulario.size()));
        verLista->setEnabled(!m_vocabulario.isEmpty());
    };
    mostrarContagem();
    connect(verLista, &QPushButton::clicked, verLista, [this, verLista] {
        mostrarVocabulario(m_vocabulario, verLista);
    });
    // Reads the registry, the live sessions and folder dates, so off the main thread, on a
    // copy of the settings. The watcher goes with this section's controls: a section left
    // meanwhile gets nothing.
    const Config copia = m_preferencias.config();
    auto *vigia = new QFutureWatcher<QStringList>(m_vinculos);
    connect(vigia, &QFutureWatcher<QStringList>::finished, vigia, [this, vigia, mostrarContagem] {
        m_vocabulario = vigia->result();
        mostrarContagem();
    });
    vigia->setFuture(
        QtConcurrent::run([extra = copia.contextualStrings, dias = copia.vocabularyDays] {
            return Destinations::vocabulary(extra, dias, OpcoesDosAjustes::kLimiteDoVocabulario);
        }));

    QWidget *terceiro = grupo({celulaDaBusca, CardParts::divisor(this), celulaDoVocabulario});
    return {primeiro, segundo, terceiro};
}
