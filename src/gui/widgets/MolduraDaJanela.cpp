#include "gui/widgets/MolduraDaJanela.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/UserDefaults.h"

MolduraDaJanela::MolduraDaJanela(QWidget *janela, QString nome)
    : QObject(janela)
    , m_janela(janela)
    , m_nome(std::move(nome))
    , m_adiar(new QTimer(this))
{
    m_adiar->setSingleShot(true);
    m_adiar->setInterval(500);
    connect(m_adiar, &QTimer::timeout, this, &MolduraDaJanela::guardar);
    const QByteArray salva = QByteArray::fromBase64(
        UserDefaults::string(chave(m_nome)).value_or(QString()).toLatin1());
    if (!salva.isEmpty())
        m_janela->restoreGeometry(salva);
    m_janela->installEventFilter(this);
}

MolduraDaJanela *MolduraDaJanela::compartilhada(QWidget *janela, const QString &nome)
{
    static QHash<QString, QPointer<QWidget>> donos;
    QPointer<QWidget> &dono = donos[nome];
    if (dono && dono != janela)
        return nullptr;
    dono = janela;
    return new MolduraDaJanela(janela, nome);
}

QString MolduraDaJanela::chave(const QString &nome)
{
    return QStringLiteral("molduras/") + nome;
}

bool MolduraDaJanela::guardada(const QString &nome)
{
    return UserDefaults::contains(chave(nome));
}

bool MolduraDaJanela::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_janela) {
        switch (evento->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (m_janela->isVisible())
                m_adiar->start();
            break;
        case QEvent::Hide:
        case QEvent::Close:
            guardar();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void MolduraDaJanela::guardar()
{
    m_adiar->stop();
    if (m_janela->isVisible() || m_janela->testAttribute(Qt::WA_WState_Created))
        UserDefaults::setValueSemEsperar(chave(m_nome),
                                         QString::fromLatin1(m_janela->saveGeometry().toBase64()));
}
