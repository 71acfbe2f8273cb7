#include "gui/settings/AjustesDoInbox.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/net/HttpClient.h"
#include "gui/settings/AjustesView.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"

using PonteDoInbox::Ajuste;

namespace {

const QString kDescricaoDaPasta
    = QStringLiteral("O que cair nela vai para o inbox e sai da pasta.");

std::optional<QString> escolherPastaNoPainel(const QString &inicio)
{
    const QString pasta = QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), traduzido(QStringLiteral("Pasta monitorada")), inicio);
    if (pasta.isEmpty())
        return std::nullopt;
    return pasta;
}

} // namespace

AjustesDoInbox::AjustesDoInbox(AjustesView &vista, QWidget *parent)
    : QWidget(parent)
    , m_escolherPasta(&escolherPastaNoPainel)
{
    setObjectName(QStringLiteral("ajustesDoInbox"));
    auto *coluna = Disposicao::emColuna(this, {}, 18);
    coluna->addWidget(vista.grupo({vista.celulaDoAtalhoDaCaptura()}));

    // An address row carries, as its detail, why the address is refused when it is.
    const auto linhaDoEndereco = [this, &vista](const QString &titulo, QLineEdit *campo) {
        QWidget *linha = vista.celula(titulo, QString(), campo);
        auto *aviso = linha->findChild<QLabel *>(QStringLiteral("ajuda"));
        aviso->setObjectName(QStringLiteral("semHttps"));
        CardParts::pintar(aviso, QColor(255, 149, 0));
        m_enderecos.append({campo, aviso});
        return linha;
    };
    QLineEdit *servidor = campo(Ajuste::apiUrl, QStringLiteral("apiUrl"), 280, false);
    QLineEdit *token = campo(Ajuste::token, QStringLiteral("token"), 280, true);
    token->setAccessibleName(traduzido(QStringLiteral("Token do inbox")));
    coluna->addWidget(vista.grupo({
        linhaDoEndereco(QStringLiteral("Servidor do inbox"), servidor),
        CardParts::divisor(this),
        vista.celula(QStringLiteral("Token do inbox"),
                     QStringLiteral("Sem ele, a captura e a caixa ficam desligadas."),
                     token),
    }));

    QLineEdit *tarefas = campo(Ajuste::quenvarUrl, QStringLiteral("quenvarUrl"), 280, false);
    QLineEdit *aparelho = campo(Ajuste::quenvarToken, QStringLiteral("quenvarToken"), 280, true);
    aparelho->setAccessibleName(traduzido(QStringLiteral("Token do aparelho")));
    coluna->addWidget(vista.grupo({
        linhaDoEndereco(QStringLiteral("Servidor de tarefas e projetos"), tarefas),
        CardParts::divisor(this),
        vista.celula(QStringLiteral("Token do aparelho"),
                     QStringLiteral("É com ele que a captura grava tarefas e projetos."),
                     aparelho),
    }));

    m_pasta = campo(Ajuste::folderPath, QStringLiteral("folderPath"), 200, false);
    auto *escolher = new QPushButton(traduzido(QStringLiteral("Escolher…")));
    escolher->setObjectName(QStringLiteral("escolherPasta"));
    connect(escolher, &QPushButton::clicked, this, &AjustesDoInbox::escolherPastaDoInbox);
    auto *controles = new QWidget;
    auto *fila = Disposicao::emLinha(controles, {}, 6);
    fila->addWidget(m_pasta);
    fila->addWidget(escolher);
    QWidget *linhaDaPasta
        = vista.celula(QStringLiteral("Pasta monitorada"), kDescricaoDaPasta, controles);
    m_detalheDaPasta = linhaDaPasta->findChild<QLabel *>(QStringLiteral("ajuda"));
    m_detalheDaPasta->setObjectName(QStringLiteral("situacaoDaPasta"));
    coluna->addWidget(vista.grupo({linhaDaPasta}));

    auto *rodape = new QWidget(this);
    auto *filaDoRodape = Disposicao::emLinha(rodape, {});
    filaDoRodape->addStretch(1);
    auto *aplicarBotao = new QPushButton(traduzido(QStringLiteral("Aplicar")), rodape);
    aplicarBotao->setObjectName(QStringLiteral("aplicar"));
    aplicarBotao->setToolTip(
        traduzido(QStringLiteral("Refaz a pasta monitorada, o atalho e o menu")));
    connect(aplicarBotao, &QPushButton::clicked, this, &AjustesDoInbox::aplicar);
    filaDoRodape->addWidget(aplicarBotao);
    coluna->addWidget(rodape);
    mostrarDetalhes();
}

QLineEdit *AjustesDoInbox::campo(Ajuste ajuste, const QString &nome, int largura, bool secreto)
{
    auto *linha = new QLineEdit;
    linha->setObjectName(nome);
    linha->setFixedWidth(largura);
    if (secreto)
        linha->setEchoMode(QLineEdit::Password);
    linha->setText(PonteDoInbox::ajuste(ajuste));
    connect(linha, &QLineEdit::textEdited, this, [this, ajuste](const QString &texto) {
        PonteDoInbox::definirAjuste(ajuste, texto);
        mostrarDetalhes();
    });
    return linha;
}

void AjustesDoInbox::mostrarDetalhes()
{
    for (const auto &[campo, aviso] : std::as_const(m_enderecos)) {
        const std::optional<QString> recusa = HttpClient::recusaDoToken(campo->text());
        aviso->setText(recusa.value_or(QString()));
        aviso->setVisible(recusa.has_value());
    }
    m_detalheDaPasta->setText(
        PonteDoInbox::situacaoDaPasta().value_or(traduzido(kDescricaoDaPasta)));
}

void AjustesDoInbox::escolherPastaDoInbox()
{
    const std::optional<QString> pasta = m_escolherPasta(m_pasta->text());
    if (!pasta)
        return;
    m_pasta->setText(*pasta);
    PonteDoInbox::definirAjuste(Ajuste::folderPath, *pasta);
    mostrarDetalhes();
}

void AjustesDoInbox::aplicar()
{
    // Without the inbox module nothing can be redone: say so rather than stay silent.
    if (!PonteDoInbox::reaplicarAjustes())
        Bipe::tocar();
    mostrarDetalhes();
}
