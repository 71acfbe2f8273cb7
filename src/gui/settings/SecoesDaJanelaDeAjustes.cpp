// The contents of the settings window's sections, built from the shared row builders.

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"
#include "base/config/Traducao.h"
#include "base/core/PonteDoInbox.h"
#include "base/settings/FolhaDoVim.h"
#include "base/settings/PreferenciasDaMoldura.h"
#include "gui/settings/AjustesView.h"
#include "gui/settings/CartaoDaChaveDaSincronia.h"
#include "gui/settings/EditorDeLinksDoLancador.h"
#include "gui/settings/VinculosDosAjustes.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"

using CardParts::Tom;

namespace {

// A picker whose choice lives in the view and is stored only when the user changes it.
QComboBox *seletorDosAjustes(const QStringList &rotulos, int atual, QWidget *pai)
{
    auto *caixa = new QComboBox(pai);
    caixa->addItems(rotulos);
    caixa->setFixedWidth(180);
    const QSignalBlocker bloqueio(caixa);
    caixa->setCurrentIndex(atual);
    return caixa;
}

} // namespace

QWidget *AjustesView::linhaEmBreve(const QString &texto)
{
    auto *linha
        = CardParts::rotulo(traduzido(texto), 12.5, CardParts::tom(this, Tom::secundario), this);
    linha->setObjectName(QStringLiteral("emBreve"));
    linha->setWordWrap(true);
    linha->setContentsMargins(14, 12, 14, 12);
    return grupo({linha});
}

QList<QWidget *> AjustesView::emBreve(Secao)
{
    return {linhaEmBreve(QStringLiteral("O conteúdo desta seção chega numa próxima versão."))};
}

QList<QWidget *> AjustesView::sistema()
{
    // The pickers start from the stored values once and then keep their own state.
    if (!m_idioma)
        m_idioma = int(Idioma::todos().indexOf(Idioma::atual()));
    if (!m_ordemDaData)
        m_ordemDaData = int(OrdemDaData::todos().indexOf(OrdemDaData::escolhida()));

    // Language names are shown as written, in no translation.
    auto *idioma = seletorDosAjustes({QStringLiteral("English"),
                                      QStringLiteral("Português"),
                                      QStringLiteral("Sistema / System")},
                                     *m_idioma,
                                     nullptr);
    idioma->setObjectName(QStringLiteral("idioma"));
    connect(idioma, &QComboBox::activated, this, [this](int indice) {
        if (indice < 0 || indice == m_idioma)
            return;
        m_idioma = indice;
        Idioma::setAtual(Idioma::todos().at(indice));
    });
    auto *ordem = seletorDosAjustes({traduzido(QStringLiteral("Segue o idioma")),
                                     traduzido(QStringLiteral("Dia/mês (25/03)")),
                                     traduzido(QStringLiteral("Mês/dia (03/25)"))},
                                    *m_ordemDaData,
                                    nullptr);
    ordem->setObjectName(QStringLiteral("ordemDaData"));
    connect(ordem, &QComboBox::activated, this, [this](int indice) {
        if (indice < 0 || indice == m_ordemDaData)
            return;
        m_ordemDaData = indice;
        OrdemDaData::setEscolhida(OrdemDaData::todos().at(indice));
    });
    auto *login = m_vinculos->interruptor(
        &Config::openAtLogin, traduzido(QStringLiteral("Abrir o Tarvix no login")), nullptr);
    login->setObjectName(QStringLiteral("openAtLogin"));

    QWidget *primeiro = grupo({
        celula(QStringLiteral("Idioma"),
               QStringLiteral("Muda na próxima vez que o Tarvix abrir. O que vai para os agentes "
                              "continua em português."),
               idioma),
        CardParts::divisor(this),
        celula(QStringLiteral("Formato da data"),
               QStringLiteral("A ordem de dia e mês na tela e no que você digita. Muda na "
                              "próxima vez que o Tarvix abrir."),
               ordem),
        CardParts::divisor(this),
        celula(QStringLiteral("Abrir o Tarvix no login"), std::nullopt, login),
    });

    QWidget *chave = new CartaoDaChaveDaSincronia(*this);

    auto *porta = new QLabel;
    porta->setObjectName(QStringLiteral("debugPort"));
    porta->setFont(FonteFixa::emPixels(this, 12.5));
    CardParts::pintar(porta, CardParts::tom(this, Tom::secundario));
    Preferencias *preferencias = &m_preferencias;
    m_vinculos->acompanhar([porta, preferencias] {
        porta->setText(QString::number(preferencias->config().debugPort));
    });
    auto *abrir = new QPushButton(traduzido(QStringLiteral("Abrir")));
    abrir->setObjectName(QStringLiteral("abrirConfigDoSistema"));
    connect(abrir, &QPushButton::clicked, this, [this] { emit aberturaDoConfigPedida(); });
    QWidget *terceiro = grupo({
        celula(QStringLiteral("Porta do servidor de debug"),
               QStringLiteral("Só no config.json."),
               porta),
        CardParts::divisor(this),
        celula(QStringLiteral("config.json"),
               QStringLiteral("Ferramentas, templates e o resto que não está aqui."),
               abrir),
    });
    return {primeiro, chave, terceiro};
}

QList<QWidget *> AjustesView::avisos()
{
    const QString entrega = QStringLiteral("Avisar quando a mensagem chegar ao agente");
    const QString conclusao = QStringLiteral("Pedir ao agente que avise ao concluir");
    auto *aoEntregar
        = m_vinculos->interruptor(&Config::notifyOnDelivery, traduzido(entrega), nullptr);
    aoEntregar->setObjectName(QStringLiteral("notifyOnDelivery"));
    auto *aoConcluir
        = m_vinculos->interruptor(&Config::notifyOnCompletion, traduzido(conclusao), nullptr);
    aoConcluir->setObjectName(QStringLiteral("notifyOnCompletion"));
    return {grupo({
        celula(entrega, std::nullopt, aoEntregar),
        CardParts::divisor(this),
        celula(conclusao, std::nullopt, aoConcluir),
    })};
}

QList<QWidget *> AjustesView::lancador()
{
    QWidget *cartao = grupo({celula(
        QStringLiteral("Atalho do lançador"),
        QStringLiteral("Abre de qualquer app. ⏎ abre o projeto na janela ou o link no navegador; "
                       "⌘⏎ mostra a pasta no gerenciador de arquivos ou copia o endereço."),
        botaoDeAtalho(&Config::lancadorHotkey, AlvoDoAtalho::lancador))});
    // Built afresh with the section: its list comes from links.json, its fields start empty.
    auto *editor = new EditorDeLinksDoLancador;
    return {cartao, editor};
}

QList<QWidget *> AjustesView::teclado()
{
    QList<QWidget *> atalhos = {
        celula(QStringLiteral("Atalho do ditado"),
               std::nullopt,
               botaoDeAtalho(&Config::hotkey, AlvoDoAtalho::ditado)),
        CardParts::divisor(this),
        celula(QStringLiteral("Atalho do comando por texto"),
               std::nullopt,
               botaoDeAtalho(&Config::textHotkey, AlvoDoAtalho::texto)),
    };
    if (PonteDoInbox::configurado())
        atalhos << CardParts::divisor(this) << celulaDoAtalhoDaCaptura();
    atalhos << CardParts::divisor(this)
            << celula(QStringLiteral("Atalho da captura de tela"),
                      QStringLiteral("Recorta a tela e abre a anotação, de qualquer app."),
                      botaoDeAtalho(&Config::anotacaoHotkey, AlvoDoAtalho::anotacao))
            << CardParts::divisor(this)
            << celula(QStringLiteral("Atalho do lançador"),
                      QStringLiteral("Projetos e links, de qualquer app."),
                      botaoDeAtalho(&Config::lancadorHotkey, AlvoDoAtalho::lancador));

    const QString tituloDoVim = QStringLiteral("Modo vim nos campos de texto");
    auto *vim = m_vinculos->interruptor(&Config::vimMode, traduzido(tituloDoVim), nullptr);
    vim->setObjectName(QStringLiteral("vimMode"));
    QFrame *divisorDaFolha = CardParts::divisor(this);
    auto *folha = new QWidget;
    folha->setObjectName(QStringLiteral("folhaDoVim"));
    auto *linhas = Disposicao::emColuna(folha, {14, 11, 14, 11}, 5);
    for (const FolhaDoVim::Linha &l : FolhaDoVim::linhas()) {
        auto *linha = new QHBoxLayout;
        linha->setSpacing(8);
        auto *teclas = new QLabel(l.teclas, folha);
        teclas->setObjectName(QStringLiteral("teclas"));
        teclas->setFont(FonteFixa::emPixels(this, 11.5));
        CardParts::pintar(teclas, palette().color(QPalette::Highlight));
        teclas->setFixedWidth(38);
        auto *descricao = CardParts::rotulo(
            traduzido(l.descricao), 11.5, CardParts::tom(this, Tom::secundario), folha);
        descricao->setObjectName(QStringLiteral("descricao"));
        linha->addWidget(teclas, 0, Qt::AlignBaseline);
        linha->addWidget(descricao, 1, Qt::AlignBaseline);
        linhas->addLayout(linha);
    }
    Preferencias *preferencias = &m_preferencias;
    m_vinculos->acompanhar([preferencias, folha, divisorDaFolha] {
        const bool ligado = preferencias->config().vimMode;
        folha->setVisible(ligado);
        divisorDaFolha->setVisible(ligado);
    });
    QWidget *cartaoDoVim = grupo({
        celula(tituloDoVim,
               QStringLiteral("Os campos abrem escrevendo; o esc leva à navegação. Só o registro "
                              "reescrito na timeline nasce navegando."),
               vim),
        divisorDaFolha,
        folha,
    });
    return {grupo(atalhos), cartaoDoVim};
}

QList<QWidget *> AjustesView::aparencia()
{
    using Medida = PreferenciasDaMoldura::Medida;
    PreferenciasDaMoldura &moldura = PreferenciasDaMoldura::shared();
    QList<QWidget *> linhas;
    for (const PreferenciasDaMoldura::Regua &r : PreferenciasDaMoldura::reguas()) {
        const Medida medida = r.medida;
        auto *regua = new QWidget;
        regua->setObjectName(QStringLiteral("regua-") + r.chave);
        auto *linha = Disposicao::emLinha(regua, {}, 8);
        auto *barra = new QSlider(Qt::Horizontal, regua);
        barra->setObjectName(QStringLiteral("barra"));
        barra->setRange(0, PreferenciasDaMoldura::passosDaRegua(medida));
        barra->setFixedWidth(200);
        auto *valor = new QLabel(regua);
        valor->setObjectName(QStringLiteral("valor"));
        valor->setFont(FonteFixa::emPixels(this, 12));
        valor->setFixedWidth(52);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha->addWidget(barra);
        linha->addWidget(valor);
        const auto mostrar = [barra, valor, medida] {
            const double v = PreferenciasDaMoldura::valor(medida);
            const QSignalBlocker bloqueio(barra);
            barra->setValue(PreferenciasDaMoldura::passoNaRegua(medida, v));
            valor->setText(PreferenciasDaMoldura::rotulo(medida, v));
        };
        mostrar();
        connect(&moldura, &PreferenciasDaMoldura::mudou, regua, mostrar);
        connect(barra, &QSlider::valueChanged, regua, [medida](int passo) {
            PreferenciasDaMoldura::shared().definir(
                medida, PreferenciasDaMoldura::valorDoPasso(medida, passo));
        });
        if (!linhas.isEmpty())
            linhas << CardParts::divisor(this);
        linhas << celula(r.titulo, std::nullopt, regua);
    }

    auto *rodape = new QWidget;
    auto *linha = Disposicao::emLinha(rodape, {}, 10);
    auto *restaurar
        = new QPushButton(traduzido(QStringLiteral("Restaurar (1 pt · 100% · 9 · 3)")), rodape);
    restaurar->setObjectName(QStringLiteral("restaurar"));
    connect(restaurar, &QPushButton::clicked, this, [] {
        PreferenciasDaMoldura::shared().restaurar();
    });
    linha->addWidget(restaurar);
    QLabel *aoArrastar = CardParts::rotulo(
        traduzido(QStringLiteral("A janela de demandas muda enquanto você arrasta.")),
        11.5,
        CardParts::tom(this, Tom::secundario),
        rodape);
    // Beside the button it goes on to a second line rather than push the section sideways.
    aoArrastar->setWordWrap(true);
    linha->addWidget(aoArrastar, 1);
    return {rotulo(QStringLiteral("Moldura de foco (provisório)")), grupo(linhas), rodape};
}
