#include "gui/settings/VinculosDosAjustes.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSpinBox>

#include "base/settings/Preferencias.h"
#include "gui/widgets/CardParts.h"

Interruptor::Interruptor(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void Interruptor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A switch that cannot be changed still shows its value, faded.
    if (!isEnabled())
        p.setOpacity(0.45);
    const QRectF trilho = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal raio = trilho.height() / 2;
    const QColor primaria = CardParts::tom(this, CardParts::Tom::primario);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? palette().color(QPalette::Highlight)
                           : CardParts::comOpacidade(primaria, 0.18));
    p.drawRoundedRect(trilho, raio, raio);
    const qreal lado = trilho.height() - 4;
    const qreal x = isChecked() ? trilho.right() - 2 - lado : trilho.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, trilho.top() + 2, lado, lado));
    // The ring of the keyboard is the window's (AnelDoFoco), the same around every control.
}

VinculosDosAjustes::VinculosDosAjustes(Preferencias &preferencias, QObject *parent)
    : QObject(parent)
    , m_preferencias(preferencias)
{
    connect(&m_preferencias, &Preferencias::configMudou, this, [this] { carregar(); });
    // A refused write: the control goes back to what was last published.
    connect(&m_preferencias, &Preferencias::gravacaoFalhou, this, [this] { carregar(); });
}

void VinculosDosAjustes::acompanhar(std::function<void()> carregador)
{
    carregador();
    m_carregadores.append(std::move(carregador));
}

void VinculosDosAjustes::carregar()
{
    for (const auto &c : std::as_const(m_carregadores))
        c();
}

Interruptor *
VinculosDosAjustes::interruptor(bool Config::*campo, const QString &rotuloAcessivel, QWidget *pai)
{
    auto *botao = new Interruptor(pai);
    botao->setAccessibleName(rotuloAcessivel);
    const auto ligacao = m_preferencias.ligado(campo);
    connect(botao, &QAbstractButton::toggled, botao, [ligacao](bool ligado) {
        ligacao.definir(ligado);
    });
    acompanhar([botao, ligacao] {
        const QSignalBlocker bloqueio(botao);
        botao->setChecked(ligacao.valor());
        botao->update();
    });
    return botao;
}

QLineEdit *VinculosDosAjustes::campo(QString Config::*campo, QWidget *pai)
{
    auto *linha = new QLineEdit(pai);
    const auto ligacao = m_preferencias.ligado(campo);
    connect(linha, &QLineEdit::textEdited, linha, [ligacao](const QString &texto) {
        ligacao.definir(texto);
    });
    acompanhar([linha, ligacao] { recarregar(linha, ligacao.valor()); });
    return linha;
}

void VinculosDosAjustes::recarregar(QLineEdit *linha, const QString &valor)
{
    if (linha->text() == valor)
        return;
    const QSignalBlocker bloqueio(linha);
    const int cursor = linha->cursorPosition();
    linha->setText(valor);
    linha->setCursorPosition(std::min<int>(cursor, int(valor.size())));
}

QComboBox *VinculosDosAjustes::escolha(QString Config::*campo,
                                       const QList<std::pair<QString, QString>> &opcoes,
                                       QWidget *pai)
{
    auto *caixa = new QComboBox(pai);
    for (const auto &[rotulo, valor] : opcoes)
        caixa->addItem(rotulo, valor);
    const auto ligacao = m_preferencias.ligado(campo);
    connect(caixa, &QComboBox::activated, caixa, [caixa, ligacao](int indice) {
        if (indice >= 0)
            ligacao.definir(caixa->itemData(indice).toString());
    });
    acompanhar([caixa, ligacao] {
        const QSignalBlocker bloqueio(caixa);
        caixa->setCurrentIndex(caixa->findData(ligacao.valor()));
    });
    return caixa;
}

namespace {

// The spin box shows the stored number even when it lies outside the range the control
// offers: drawing the section must not clamp it into the file.
template <typename Caixa, typename T>
void mostrarNumero(Caixa *caixa, T valor, T minimo, T maximo)
{
    const QSignalBlocker bloqueio(caixa);
    caixa->setRange(std::min(minimo, valor), std::max(maximo, valor));
    caixa->setValue(valor);
}

} // namespace

QSpinBox *VinculosDosAjustes::numero(int Config::*campo, int minimo, int maximo, QWidget *pai)
{
    auto *caixa = new QSpinBox(pai);
    caixa->setRange(minimo, maximo);
    const auto ligacao = m_preferencias.ligado(campo);
    connect(caixa, &QSpinBox::valueChanged, caixa, [ligacao](int valor) {
        if (valor != ligacao.valor())
            ligacao.definir(valor);
    });
    acompanhar([caixa, ligacao, minimo, maximo] {
        mostrarNumero(caixa, ligacao.valor(), minimo, maximo);
    });
    return caixa;
}

QDoubleSpinBox *VinculosDosAjustes::numero(
    double Config::*campo, double minimo, double maximo, double passo, QWidget *pai)
{
    auto *caixa = new QDoubleSpinBox(pai);
    caixa->setRange(minimo, maximo);
    caixa->setSingleStep(passo);
    const auto ligacao = m_preferencias.ligado(campo);
    connect(caixa, &QDoubleSpinBox::valueChanged, caixa, [ligacao](double valor) {
        if (valor != ligacao.valor())
            ligacao.definir(valor);
    });
    acompanhar([caixa, ligacao, minimo, maximo] {
        const double v = ligacao.valor();
        // A stored value that is not a number shows the lower end and stays as it is.
        mostrarNumero(caixa, std::isfinite(v) ? v : minimo, minimo, maximo);
    });
    return caixa;
}
