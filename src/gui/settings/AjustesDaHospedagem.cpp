#include "gui/settings/AjustesDaHospedagem.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFuture>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/QuandoPronto.h"
#include "base/core/Strings.h"
#include "base/settings/EdicaoDaHospedagem.h"
#include "base/settings/Preferencias.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/SegmentosDosAjustes.h"
#include "gui/settings/VinculosDosAjustes.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

// The notice at the top: the accent colour at 10 % on a rounded rectangle.
class AvisoDaHospedagem final : public QWidget
{
public:
    explicit AvisoDaHospedagem(QWidget *pai)
        : QWidget(pai)
    {
        setObjectName(QStringLiteral("avisoDaHospedagem"));
        auto *linha = Disposicao::emLinha(this, {12, 12, 12, 12}, 10);
        linha->addWidget(
            new SimbolosDaJanela::Simbolo(
                QStringLiteral("info.circle.fill"), 12, palette().color(QPalette::Highlight), this),
            0,
            Qt::AlignTop);
        auto *texto = CardParts::rotulo(
            traduzido(QStringLiteral(
                "A VPS não roda o Tarvix: o app e os agentes continuam no seu computador. Ela é "
                "só o destino onde os agentes publicam o que precisa ficar acessível pela web, "
                "como sites, APIs e painéis.")),
            12,
            CardParts::tom(this, Tom::primario),
            this);
        texto->setWordWrap(true);
        linha->addWidget(texto, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        FundoFlutuante::preencher(
            *this, 10, CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.10));
    }
};

// A row's controls side by side, 6 apart.
QWidget *lado(const QList<QWidget *> &pecas)
{
    auto *caixa = new QWidget;
    auto *fila = Disposicao::emLinha(caixa, {}, 6);
    for (QWidget *p : pecas)
        fila->addWidget(p);
    return caixa;
}

std::optional<QString> escolherChaveNoPainel(const QString &inicio)
{
    QFileDialog painel(QApplication::activeWindow(), traduzido(QStringLiteral("Chave privada")));
    painel.setFileMode(QFileDialog::ExistingFile);
    painel.setFilter(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    painel.setOption(QFileDialog::DontUseNativeDialog, false);
    painel.setDirectory(inicio);
    if (painel.exec() != QDialog::Accepted || painel.selectedFiles().isEmpty())
        return std::nullopt;
    return painel.selectedFiles().first();
}

} // namespace

AjustesDaHospedagem::AjustesDaHospedagem(AjustesView &vista,
                                         Preferencias &preferencias,
                                         QWidget *parent)
    : QWidget(parent)
    , m_vista(vista)
    , m_preferencias(preferencias)
    , m_escolherArquivo(&escolherChaveNoPainel)
    , m_senhaGuardada(Hospedagem::senhaGuardada())
{
    setObjectName(QStringLiteral("ajustesDaHospedagem"));
    auto *coluna = Disposicao::emColuna(this, {}, 18);
    coluna->addWidget(new AvisoDaHospedagem(this));

    const QString tituloDoInterruptor = QStringLiteral("Usar uma VPS para os agentes");
    m_interruptor = new Interruptor;
    m_interruptor->setObjectName(QStringLiteral("habilitada"));
    m_interruptor->setAccessibleName(traduzido(tituloDoInterruptor));
    connect(m_interruptor, &QAbstractButton::toggled, this, [this](bool ligada) {
        gravarCampo([ligada](Hospedagem &h) { h.habilitada = ligada; });
    });
    coluna->addWidget(m_vista.grupo({m_vista.celula(
        tituloDoInterruptor,
        QStringLiteral("Desligado, os agentes não recebem servidor nenhum daqui: cada projeto diz "
                       "onde publica."),
        m_interruptor)}));

    // Everything below the switch dims with it.
    m_abaixo = new QWidget(this);
    m_abaixo->setObjectName(QStringLiteral("abaixoDoInterruptor"));
    auto *colunaDeBaixo = Disposicao::emColuna(m_abaixo, {}, 18);
    m_abaixo->setGraphicsEffect(new QGraphicsOpacityEffect(m_abaixo));

    QLineEdit *endereco = campo(&Hospedagem::endereco, QStringLiteral("endereco"), 220);
    endereco->setPlaceholderText(QStringLiteral("203.0.113.10"));
    QLineEdit *usuario = campo(&Hospedagem::usuario, QStringLiteral("usuario"), 220);
    usuario->setPlaceholderText(QStringLiteral("root"));

    m_porta = new QLineEdit;
    m_porta->setObjectName(QStringLiteral("porta"));
    m_porta->setFixedWidth(80);
    m_porta->setPlaceholderText(QStringLiteral("22"));
    m_porta->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_porta));
    connect(m_porta, &QLineEdit::textEdited, this, [this](const QString &texto) {
        bool ok = false;
        const qint64 numero = texto.toLongLong(&ok);
        if (!ok)
            return;
        gravarCampo(
            [numero](Hospedagem &h) { h.porta = EdicaoDaHospedagem::portaLimitada(numero); });
    });
    m_carregadores << [this] {
        const QString texto = QString::number(h().porta);
        if (m_porta->text() != texto) {
            const QSignalBlocker bloqueio(m_porta);
            m_porta->setText(texto);
        }
    };

    m_entrarCom = new SegmentosDosAjustes(
        {{traduzido(QStringLiteral("Chave SSH")), QStringLiteral("chave")},
         {traduzido(QStringLiteral("Senha")), QStringLiteral("senha")}},
        traduzido(QStringLiteral("Entrar com")));
    m_entrarCom->setObjectName(QStringLiteral("autenticacao"));
    m_entrarCom->setFixedWidth(220);
    connect(m_entrarCom, &SegmentosDosAjustes::escolhido, this, [this](const QString &valor) {
        gravarCampo([valor](Hospedagem &h) { h.autenticacao = valor; });
    });

    QLineEdit *chave = campo(&Hospedagem::chave, QStringLiteral("chave"), 180);
    chave->setPlaceholderText(QStringLiteral("~/.ssh/id_ed25519"));
    auto *escolher = new QPushButton(traduzido(QStringLiteral("Escolher…")));
    escolher->setObjectName(QStringLiteral("escolherChave"));
    connect(escolher, &QPushButton::clicked, this, &AjustesDaHospedagem::escolherChave);
    m_linhaDaChave = m_vista.celula(
        QStringLiteral("Chave privada"),
        QStringLiteral("Só o caminho fica guardado; a chave não sai do seu computador."),
        lado({chave, escolher}));
    m_linhaDaChave->setObjectName(QStringLiteral("linhaDaChave"));

    m_senha = new QLineEdit;
    m_senha->setObjectName(QStringLiteral("senha"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_senha->setFixedWidth(160);
    m_guardar = new QPushButton(traduzido(QStringLiteral("Guardar")));
    m_guardar->setObjectName(QStringLiteral("guardarSenha"));
    m_apagar = new QPushButton(traduzido(QStringLiteral("Apagar")));
    m_apagar->setObjectName(QStringLiteral("apagarSenha"));
    connect(m_senha, &QLineEdit::textChanged, this, [this] { mostrarSenha(); });
    connect(m_guardar, &QPushButton::clicked, this, [this] {
        ConexaoDaHospedagem::gravarSenha(m_senha->text());
        m_senha->clear();
        m_senhaGuardada = Hospedagem::senhaGuardada();
        m_resultado.reset();
        mostrarSenha();
        mostrarResultado();
    });
    connect(m_apagar, &QPushButton::clicked, this, [this] {
        ConexaoDaHospedagem::gravarSenha(QString());
        m_senhaGuardada = Hospedagem::senhaGuardada();
        mostrarSenha();
    });
    m_linhaDaSenha = m_vista.celula(QStringLiteral("Senha"),
                                    QStringLiteral("Fica no chaveiro do sistema, não no arquivo "
                                                   "de ajustes."),
                                    lado({m_senha, m_guardar, m_apagar}));
    m_linhaDaSenha->setObjectName(QStringLiteral("linhaDaSenha"));
    m_ajudaDaSenha = m_linhaDaSenha->findChild<QLabel *>(QStringLiteral("ajuda"));

    m_divisorDaChave = CardParts::divisor(this);
    m_divisorDaSenha = CardParts::divisor(this);
    colunaDeBaixo->addWidget(m_vista.grupo({
        m_vista.celula(
            QStringLiteral("Endereço"), QStringLiteral("O IP ou o nome do servidor."), endereco),
        CardParts::divisor(this),
        m_vista.celula(QStringLiteral("Usuário"), QStringLiteral("Quem entra por SSH."), usuario),
        CardParts::divisor(this),
        m_vista.celula(QStringLiteral("Porta SSH"), std::nullopt, m_porta),
        CardParts::divisor(this),
        m_vista.celula(QStringLiteral("Entrar com"), std::nullopt, m_entrarCom),
        m_divisorDaChave,
        m_linhaDaChave,
        m_divisorDaSenha,
        m_linhaDaSenha,
    }));

    QLineEdit *dominio = campo(&Hospedagem::dominio, QStringLiteral("dominio"), 220);
    dominio->setPlaceholderText(traduzido(QStringLiteral("exemplo.com.br")));
    auto *blocoDasNotas = new QWidget;
    auto *notas = Disposicao::emColuna(blocoDasNotas, {14, 10, 14, 10}, 6);
    notas->addWidget(CardParts::rotulo(traduzido(QStringLiteral("Notas para os agentes")),
                                       13,
                                       CardParts::tom(this, Tom::primario),
                                       blocoDasNotas));
    auto *dicaDasNotas = CardParts::rotulo(
        traduzido(QStringLiteral(
            "Como o servidor está montado: nginx ou Caddy, pm2, onde ficam os apps.")),
        11.5,
        CardParts::tom(this, Tom::secundario),
        blocoDasNotas);
    dicaDasNotas->setWordWrap(true);
    notas->addWidget(dicaDasNotas);
    m_notas = new QPlainTextEdit(blocoDasNotas);
    m_notas->setObjectName(QStringLiteral("notas"));
    m_notas->setAccessibleName(traduzido(QStringLiteral("Notas para os agentes")));
    m_notas->setFont(CardParts::fonte(this, 12));
    m_notas->setFixedHeight(70);
    m_notas->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid rgba(%1,%2,%3,31); "
                                          "border-radius: 5px; }")
                               .arg(QString::number(CardParts::tom(this, Tom::primario).red()),
                                    QString::number(CardParts::tom(this, Tom::primario).green()),
                                    QString::number(CardParts::tom(this, Tom::primario).blue())));
    connect(m_notas, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = m_notas->toPlainText();
        if (texto != h().notas)
            gravarCampo([texto](Hospedagem &h) { h.notas = texto; });
    });
    m_carregadores << [this] {
        if (m_notas->toPlainText() != h().notas) {
            const QSignalBlocker bloqueio(m_notas);
            m_notas->setPlainText(h().notas);
        }
    };
    notas->addWidget(m_notas);
    colunaDeBaixo->addWidget(m_vista.grupo({
        m_vista.celula(QStringLiteral("Domínio"),
                       QStringLiteral("Opcional: o domínio base das soluções publicadas."),
                       dominio),
        CardParts::divisor(this),
        blocoDasNotas,
    }));

    auto *linhaDoTeste = new QWidget;
    auto *fila = Disposicao::emLinha(linhaDoTeste, {}, 10);
    m_testar = new QPushButton(linhaDoTeste);
    m_testar->setObjectName(QStringLiteral("testarConexao"));
    connect(m_testar, &QPushButton::clicked, this, &AjustesDaHospedagem::testar);
    fila->addWidget(m_testar);
    m_resultadoVisto = new QWidget(linhaDoTeste);
    m_resultadoVisto->setObjectName(QStringLiteral("resultadoDoTeste"));
    auto *filaDoResultado = Disposicao::emLinha(m_resultadoVisto, {}, 6);
    m_simboloDoResultado = new SimbolosDaJanela::Simbolo(
        QStringLiteral("checkmark.circle.fill"), 12, QColor(52, 199, 89), m_resultadoVisto);
    m_textoDoResultado
        = CardParts::rotulo(QString(), 12, CardParts::tom(this, Tom::primario), m_resultadoVisto);
    m_textoDoResultado->setObjectName(QStringLiteral("textoDoResultado"));
    m_textoDoResultado->setWordWrap(true);
    m_textoDoResultado->setMaximumHeight(m_textoDoResultado->fontMetrics().lineSpacing() * 2 + 2);
    filaDoResultado->addWidget(m_simboloDoResultado, 0, Qt::AlignTop);
    filaDoResultado->addWidget(m_textoDoResultado, 1);
    fila->addWidget(m_resultadoVisto, 1);
    colunaDeBaixo->addWidget(linhaDoTeste);
    coluna->addWidget(m_abaixo);

    connect(&m_preferencias, &Preferencias::configMudou, this, &AjustesDaHospedagem::carregar);
    connect(&m_preferencias, &Preferencias::gravacaoFalhou, this, &AjustesDaHospedagem::carregar);
    carregar();
    mostrarSenha();
    mostrarResultado();
}

Hospedagem AjustesDaHospedagem::h() const
{
    return EdicaoDaHospedagem::atual(m_preferencias.config());
}

void AjustesDaHospedagem::gravarCampo(const std::function<void(Hospedagem &)> &mudar)
{
    EdicaoDaHospedagem::gravar(m_preferencias, mudar);
    // A shown result belongs to the record as it was tested.
    m_resultado.reset();
    mostrarResultado();
}

QLineEdit *AjustesDaHospedagem::campo(QString Hospedagem::*campo, const QString &nome, int largura)
{
    auto *linha = new QLineEdit;
    linha->setObjectName(nome);
    linha->setFixedWidth(largura);
    connect(linha, &QLineEdit::textEdited, this, [this, campo](const QString &texto) {
        gravarCampo([campo, texto](Hospedagem &h) { h.*campo = texto; });
    });
    m_carregadores << [this, linha, campo] { VinculosDosAjustes::recarregar(linha, h().*campo); };
    return linha;
}

void AjustesDaHospedagem::carregar()
{
    const Hospedagem atual = h();
    {
        const QSignalBlocker bloqueio(m_interruptor);
        m_interruptor->setChecked(atual.ligada());
        m_interruptor->update();
    }
    m_abaixo->setEnabled(atual.ligada());
    static_cast<QGraphicsOpacityEffect *>(m_abaixo->graphicsEffect())
        ->setOpacity(atual.ligada() ? 1.0 : 0.45);
    m_entrarCom->mostrar(atual.autenticacao);
    const bool porSenha = atual.autenticacao == u"senha";
    m_linhaDaChave->setVisible(!porSenha);
    m_divisorDaChave->setVisible(!porSenha);
    m_linhaDaSenha->setVisible(porSenha);
    m_divisorDaSenha->setVisible(porSenha);
    for (const auto &c : std::as_const(m_carregadores))
        c();
    mostrarResultado();
}

void AjustesDaHospedagem::mostrarSenha()
{
    m_senha->setPlaceholderText(m_senhaGuardada ? QStringLiteral("••••••••") : QString());
    if (m_ajudaDaSenha)
        m_ajudaDaSenha->setText(traduzido(
            m_senhaGuardada
                ? QStringLiteral("Guardada no chaveiro do sistema. Digite outra para trocar.")
                : QStringLiteral("Fica no chaveiro do sistema, não no arquivo de ajustes.")));
    m_guardar->setEnabled(!m_senha->text().isEmpty());
    m_apagar->setVisible(m_senhaGuardada);
}

void AjustesDaHospedagem::mostrarResultado()
{
    m_testar->setText(
        traduzido(m_testando ? QStringLiteral("Testando…") : QStringLiteral("Testar conexão")));
    m_testar->setEnabled(!m_testando
                         && !Utils::Strings::trimmedSpacesAndTabs(h().endereco).isEmpty());
    m_resultadoVisto->setVisible(m_resultado.has_value());
    if (!m_resultado)
        return;
    m_simboloDoResultado->setNome(m_resultado->ok ? QStringLiteral("checkmark.circle.fill")
                                                  : QStringLiteral("xmark.octagon.fill"));
    m_simboloDoResultado->setCor(SimbolosDaJanela::cor(
        m_resultado->ok ? VistaDaLista::Cor::verde : VistaDaLista::Cor::vermelho, palette()));
    m_textoDoResultado->setText(m_resultado->texto);
    CardParts::pintar(m_textoDoResultado,
                      m_resultado->ok ? QColor(52, 199, 89) : QColor(255, 59, 48));
}

void AjustesDaHospedagem::escolherChave()
{
    const std::optional<QString> escolhido
        = m_escolherArquivo(QDir::homePath() + QStringLiteral("/.ssh"));
    if (!escolhido)
        return;
    const QString caminho = EdicaoDaHospedagem::caminhoDaChave(*escolhido, QDir::homePath());
    gravarCampo([caminho](Hospedagem &h) { h.chave = caminho; });
}

void AjustesDaHospedagem::testar()
{
    m_testando = true;
    m_resultado.reset();
    mostrarResultado();
    const Hospedagem atual = h();
    const std::optional<QString> senha
        = EdicaoDaHospedagem::senhaDoTeste(atual, m_senha->text(), &ConexaoDaHospedagem::lerSenha);
    QPointer<AjustesDaHospedagem> painel(this);
    // The log line is written even when the pane has gone meanwhile.
    Utils::Async::quandoPronto(qApp,
                               ConexaoDaHospedagem::testar(atual, senha, m_execucao),
                               [painel, atual](const ConexaoDaHospedagem::ResultadoDoTeste &r) {
                                   Log::write(EdicaoDaHospedagem::linhaDoLog(atual, r.ok));
                                   if (!painel)
                                       return;
                                   painel->m_resultado = r;
                                   painel->m_testando = false;
                                   painel->mostrarResultado();
                               });
}
