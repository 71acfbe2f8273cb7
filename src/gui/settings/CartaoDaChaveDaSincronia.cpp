#include "gui/settings/CartaoDaChaveDaSincronia.h"

#include <QClipboard>
#include <QDialog>
#include <QFuture>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "base/config/Log.h"
#include "base/config/Traducao.h"
#include "base/core/QuandoPronto.h"
#include "base/settings/ChaveNosAjustes.h"
#include "gui/settings/AjustesView.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;
using ChaveDaSincronia::Onde;

namespace {

// Clipboard managers that honour this hint keep no history of the text.
const QString kDicaDoGerenciador = QStringLiteral("x-kde-passwordManagerHint");

void porNoClipboard(const QString &texto)
{
    auto *dados = new QMimeData;
    dados->setText(texto);
    dados->setData(kDicaDoGerenciador, QByteArrayLiteral("secret"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(dados);
}

} // namespace

CartaoDaChaveDaSincronia::CartaoDaChaveDaSincronia(AjustesView &vista, Pecas pecas, QWidget *parent)
    : QWidget(parent)
    , m_pecas(std::move(pecas))
{
    setObjectName(QStringLiteral("cartaoDaChave"));
    if (!m_pecas.agendar)
        m_pecas.agendar = [](std::chrono::milliseconds espera, std::function<void()> fazer) {
            QTimer::singleShot(espera, qApp, std::move(fazer));
        };

    m_copiar = new QPushButton(traduzido(QStringLiteral("Copiar a cópia de recuperação")));
    m_copiar->setObjectName(QStringLiteral("copiarRecuperacao"));
    connect(m_copiar, &QPushButton::clicked, this, &CartaoDaChaveDaSincronia::copiarRecuperacao);
    QWidget *linhaDaChave = vista.celula(QStringLiteral("Chave da sincronia cifrada"),
                                         ChaveNosAjustes::detalhe(std::nullopt),
                                         m_copiar);
    m_detalhe = linhaDaChave->findChild<QLabel *>(QStringLiteral("ajuda"));

    auto *colarBotao = new QPushButton(traduzido(QStringLiteral("Colar…")));
    colarBotao->setObjectName(QStringLiteral("colarChave"));
    connect(colarBotao, &QPushButton::clicked, this, &CartaoDaChaveDaSincronia::abrirFolha);

    m_divisorDoAviso = CardParts::divisor(this);
    m_textoDoAviso
        = CardParts::rotulo(QString(), 11.5, CardParts::tom(this, Tom::secundario), this);
    m_textoDoAviso->setObjectName(QStringLiteral("avisoDaChave"));
    m_textoDoAviso->setWordWrap(true);
    m_textoDoAviso->setContentsMargins(14, 8, 14, 8);

    QWidget *cartao = vista.grupo({
        linhaDaChave,
        CardParts::divisor(this),
        vista.celula(QStringLiteral("Colar uma chave"),
                     QStringLiteral("Para recuperar a chave ou trazer a de outro aparelho. "
                                    "Substitui a atual."),
                     colarBotao),
        m_divisorDoAviso,
        m_textoDoAviso,
    });
    auto *coluna = Disposicao::emColuna(this, {});
    coluna->addWidget(cartao);
    mostrar();
    procurar();
}

void CartaoDaChaveDaSincronia::procurar()
{
    ++m_pendentes;
    Utils::Async::quandoPronto(this,
                               QtConcurrent::run([] { return ChaveDaSincronia::ler(); }),
                               [this](const std::optional<std::pair<QByteArray, Onde>> &achada) {
                                   --m_pendentes;
                                   m_chaveOnde
                                       = achada ? std::optional(achada->second) : std::nullopt;
                                   mostrar();
                               });
}

void CartaoDaChaveDaSincronia::copiarRecuperacao()
{
    ++m_pendentes;
    Utils::Async::quandoPronto(
        this,
        QtConcurrent::run([] { return ChaveDaSincronia::ler(); }),
        [this](const std::optional<std::pair<QByteArray, Onde>> &achada) {
            --m_pendentes;
            if (!achada) {
                m_chaveOnde.reset();
                mostrar();
                return;
            }
            const QString copia = ChaveDaSincronia::recuperacao(achada->first);
            porNoClipboard(copia);
            // Cleared only while it still holds this copy: whatever the user copied since stays.
            m_pecas.agendar(kLimpezaDoClipboard, [copia] {
                QClipboard *clipboard = QGuiApplication::clipboard();
                if (clipboard->text() == copia)
                    clipboard->clear();
            });
            Log::write(QStringLiteral("sincronia cifrada: cópia de recuperação copiada"));
            m_aviso = ::tr(QStringLiteral(
                "Copiada. Cole no gerenciador de senhas; o clipboard se limpa em 90 s."));
            mostrar();
        });
}

void CartaoDaChaveDaSincronia::abrirFolha()
{
    if (!m_folha) {
        m_folha = new QDialog(window());
        m_folha->setObjectName(QStringLiteral("folhaDaChave"));
        m_folha->setWindowModality(Qt::WindowModal);
        m_folha->setWindowTitle(traduzido(QStringLiteral("Colar a chave da sincronia")));
        m_folha->setFixedWidth(440);
        auto *coluna = Disposicao::emColuna(m_folha, {20, 20, 20, 20}, 12);
        auto *titulo = CardParts::rotulo(traduzido(QStringLiteral("Colar a chave da sincronia")),
                                         15,
                                         CardParts::tom(this, Tom::primario),
                                         m_folha);
        titulo->setFont(CardParts::fonte(this, 15, QFont::DemiBold));
        coluna->addWidget(titulo);
        m_explicacao
            = CardParts::rotulo(QString(), 12, CardParts::tom(this, Tom::secundario), m_folha);
        m_explicacao->setObjectName(QStringLiteral("explicacao"));
        m_explicacao->setWordWrap(true);
        coluna->addWidget(m_explicacao);
        m_campo = new QLineEdit(m_folha);
        m_campo->setObjectName(QStringLiteral("chaveColada"));
        m_campo->setEchoMode(QLineEdit::Password);
        m_campo->setPlaceholderText(traduzido(QStringLiteral("cópia de recuperação")));
        m_campo->setAccessibleName(m_campo->placeholderText());
        const QFont mono = FonteFixa::emPixels(this, 12);
        m_campo->setFont(mono);
        coluna->addWidget(m_campo);
        auto *fila = new QHBoxLayout;
        fila->addStretch(1);
        auto *cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), m_folha);
        cancelar->setObjectName(QStringLiteral("cancelar"));
        connect(cancelar, &QPushButton::clicked, m_folha, &QDialog::reject);
        fila->addWidget(cancelar);
        m_confirmar = new QPushButton(m_folha);
        m_confirmar->setObjectName(QStringLiteral("confirmar"));
        m_confirmar->setDefault(true);
        connect(m_confirmar, &QPushButton::clicked, this, &CartaoDaChaveDaSincronia::colar);
        fila->addWidget(m_confirmar);
        coluna->addLayout(fila);
        connect(m_campo, &QLineEdit::textChanged, this, [this] {
            m_confirmar->setEnabled(!m_campo->text().trimmed().isEmpty());
        });
    }
    m_campo->clear();
    m_confirmar->setEnabled(false);
    const bool semChave = !m_chaveOnde;
    m_explicacao->setText(
        semChave ? traduzido(QStringLiteral("A cópia de recuperação, em base64."))
                 : traduzido(QStringLiteral("A chave atual será trocada. O que já subiu cifrado "
                                            "com ela só volta a ser lido com ela.")));
    CardParts::pintar(m_explicacao,
                      semChave ? CardParts::tom(this, Tom::secundario)
                               : SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, palette()));
    m_confirmar->setText(semChave ? traduzido(QStringLiteral("Guardar"))
                                  : traduzido(QStringLiteral("Substituir")));
    m_folha->open();
    m_campo->setFocus();
}

void CartaoDaChaveDaSincronia::colar()
{
    if (!m_folha || m_campo->text().trimmed().isEmpty())
        return;
    const QString texto = m_campo->text();
    m_campo->clear();
    m_confirmar->setEnabled(false);
    ++m_pendentes;
    Utils::Async::quandoPronto(
        this,
        QtConcurrent::run([texto] { return ChaveDaSincronia::colar(texto); }),
        [this](const Result<Onde> &resultado) {
            --m_pendentes;
            m_aviso = ChaveNosAjustes::avisoDaColagem(resultado);
            if (resultado) {
                m_chaveOnde = *resultado;
                if (m_folha)
                    m_folha->accept();
            }
            mostrar();
        });
}

void CartaoDaChaveDaSincronia::mostrar()
{
    if (m_detalhe)
        m_detalhe->setText(ChaveNosAjustes::detalhe(m_chaveOnde));
    m_copiar->setVisible(m_chaveOnde.has_value());
    m_divisorDoAviso->setVisible(m_aviso.has_value());
    m_textoDoAviso->setVisible(m_aviso.has_value());
    m_textoDoAviso->setText(m_aviso.value_or(QString()));
}
