#include "base/report/MedidaDaEdicao.h"

#include <algorithm>

#include <QCoreApplication>
#include <QThread>

#include "base/config/Log.h"
#include "base/core/Monotonico.h"

namespace MedidaDaEdicao {

namespace {

struct EstadoDaMedida
{
    bool aberta = false;
    QString chave;
    double comecou = 0;
    QList<double> esperas;
    QList<double> trabalhos;
    int desenhos = 0;
};

EstadoDaMedida &estadoDaMedida()
{
    static EstadoDaMedida estado;
    return estado;
}

std::function<double()> &relogioDaMedida()
{
    static std::function<double()> relogio;
    return relogio;
}

double agoraDaMedida()
{
    if (relogioDaMedida())
        return relogioDaMedida()();
    return Monotonico::segundos();
}

bool naThreadPrincipalDaMedida()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// A time stamp further back than this is not on our clock.
constexpr qint64 kEsperaPlausivelMs = 60'000;

} // namespace

void comecar(const QString &chave, qsizetype letras, qsizetype nos)
{
    EstadoDaMedida &e = estadoDaMedida();
    e = EstadoDaMedida{};
    e.aberta = true;
    e.chave = chave;
    e.comecou = agoraDaMedida();
    Log::write(QStringLiteral("nó: edição de ") + chave + QStringLiteral(" (")
               + QString::number(letras) + QStringLiteral(" letras, ") + QString::number(nos)
               + QStringLiteral(" nós na thread)"));
}

void fechar()
{
    EstadoDaMedida &e = estadoDaMedida();
    if (!e.aberta)
        return;
    e.aberta = false;
    const qint64 duracao = qint64(agoraDaMedida() - e.comecou);
    Log::write(QStringLiteral("nó: fim da edição de ") + e.chave + QStringLiteral(": ")
               + QString::number(e.esperas.size()) + QStringLiteral(" teclas em ")
               + QString::number(duracao) + QStringLiteral(" s · espera ") + resumo(e.esperas)
               + QStringLiteral(" · trabalho ") + resumo(e.trabalhos) + QStringLiteral(" · ")
               + QString::number(e.desenhos) + QStringLiteral(" desenhos da janela"));
}

void contarDesenho()
{
    EstadoDaMedida &e = estadoDaMedida();
    if (e.aberta)
        ++e.desenhos;
}

bool aberta()
{
    return estadoDaMedida().aberta;
}

void medirTecla(double espera, double trabalho)
{
    EstadoDaMedida &e = estadoDaMedida();
    // The state is the main thread's; a key measured anywhere else is dropped.
    if (!e.aberta || !naThreadPrincipalDaMedida())
        return;
    e.esperas << espera * 1000.0;
    e.trabalhos << trabalho * 1000.0;
}

double esperaDaTecla(quint64 carimboMs, qint64 inicioMs, double desdeAEntrega)
{
    if (carimboMs > 0 && inicioMs >= 0) {
        // A 32-bit stamp wraps about every 49 days; compare it with our clock cut alike.
        const qint64 nosso = carimboMs <= 0xFFFFFFFFULL ? (inicioMs & 0xFFFFFFFFLL) : inicioMs;
        const qint64 espera = nosso - qint64(carimboMs);
        if (espera >= 0 && espera <= kEsperaPlausivelMs)
            return double(espera) / 1000.0;
    }
    return std::max(0.0, desdeAEntrega);
}

QString resumo(QList<double> ms)
{
    if (ms.isEmpty())
        return QStringLiteral("sem medida");
    std::sort(ms.begin(), ms.end());
    const qint64 mediana = qint64(ms.at(ms.size() / 2));
    const qint64 pior = qint64(ms.last());
    return QStringLiteral("mediana ") + QString::number(mediana) + QStringLiteral(" ms, pior ")
           + QString::number(pior) + QStringLiteral(" ms");
}

void definirRelogioParaTeste(std::function<double()> relogio)
{
    relogioDaMedida() = std::move(relogio);
}

} // namespace MedidaDaEdicao
