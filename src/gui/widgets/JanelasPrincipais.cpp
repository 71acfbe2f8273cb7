#include "gui/widgets/JanelasPrincipais.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "base/navigation/VisaoDosProjetos.h"
#include "base/references/AnexosDaThread.h"

namespace {

struct JanelaRegistrada
{
    QPointer<QWidget> janela;
    qint64 numero = 0;
};

// Follows each recorded window's activation, so the last active one is known when none is.
class RegistroDasJanelas final : public QObject
{
public:
    QList<JanelaRegistrada> janelas;
    // Numbers, the most recently activated last.
    QList<qint64> ativadas;
    qint64 proximo = 1;

    static RegistroDasJanelas &instancia()
    {
        static RegistroDasJanelas registro;
        return registro;
    }

    void esquecer(qint64 numero)
    {
        for (qsizetype i = janelas.size() - 1; i >= 0; --i) {
            if (janelas.at(i).numero == numero || !janelas.at(i).janela)
                janelas.removeAt(i);
        }
        ativadas.removeAll(numero);
    }

    void ativou(qint64 numero)
    {
        ativadas.removeAll(numero);
        ativadas.append(numero);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::WindowActivate) {
            if (const std::optional<qint64> n
                = JanelasPrincipais::numero(qobject_cast<QWidget *>(objeto)))
                ativou(*n);
        }
        return QObject::eventFilter(objeto, evento);
    }
};

} // namespace

namespace JanelasPrincipais {

qint64 registrar(QWidget *janela)
{
    Q_ASSERT(janela);
    if (const std::optional<qint64> ja = numero(janela))
        return *ja;
    RegistroDasJanelas &r = RegistroDasJanelas::instancia();
    // The shared screens record their owner from here, as the key dispatch compares.
    if (!AnexosDaThread::numeroDaJanelaChave)
        AnexosDaThread::numeroDaJanelaChave = &JanelasPrincipais::numeroDaJanelaChave;
    if (!VisaoDosProjetos::numeroDaJanelaChave)
        VisaoDosProjetos::numeroDaJanelaChave = &JanelasPrincipais::numeroDaJanelaChave;
    const qint64 n = r.proximo++;
    r.janelas.append({janela, n});
    janela->installEventFilter(&r);
    QObject::connect(
        janela, &QObject::destroyed, &r, [n] { RegistroDasJanelas::instancia().esquecer(n); });
    if (janela->isActiveWindow())
        r.ativou(n);
    return n;
}

std::optional<qint64> numero(const QWidget *janela)
{
    if (!janela)
        return std::nullopt;
    for (const JanelaRegistrada &j : std::as_const(RegistroDasJanelas::instancia().janelas)) {
        if (j.janela == janela)
            return j.numero;
    }
    return std::nullopt;
}

std::optional<qint64> numeroDaJanelaChave()
{
    if (const std::optional<qint64> chave = numero(QApplication::activeWindow()))
        return chave;
    const RegistroDasJanelas &r = RegistroDasJanelas::instancia();
    if (r.ativadas.isEmpty())
        return std::nullopt;
    return r.ativadas.constLast();
}

} // namespace JanelasPrincipais
