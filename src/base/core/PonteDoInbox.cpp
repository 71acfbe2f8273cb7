#include "base/core/PonteDoInbox.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// Installed once at launch and read from any thread afterwards; tests install and reset them.
struct EstadoDaPonte
{
    QMutex mutex;
    std::function<QString()> pastaMonitorada;
    std::function<bool()> configurado;
    std::function<void()> abrirCaptura;
    std::function<void()> abrirInbox;
    std::shared_ptr<PonteDoInbox::Ajustes> ajustes;
    std::function<std::optional<QString>()> situacaoDaPasta;
    std::function<void()> reaplicarAjustes;
    QString atalhoDaCaptura;
};

EstadoDaPonte &estadoDaPonte()
{
    static EstadoDaPonte estado;
    return estado;
}

template <typename T>
T copiaDaPonte(T EstadoDaPonte::*membro)
{
    EstadoDaPonte &e = estadoDaPonte();
    const QMutexLocker trava(&e.mutex);
    return e.*membro;
}

template <typename T>
void trocaNaPonte(T EstadoDaPonte::*membro, T novo)
{
    EstadoDaPonte &e = estadoDaPonte();
    const QMutexLocker trava(&e.mutex);
    e.*membro = std::move(novo);
}

} // namespace

QString PonteDoInbox::pastaMonitorada()
{
    const auto f = copiaDaPonte(&EstadoDaPonte::pastaMonitorada);
    return f ? f() : QString();
}

void PonteDoInbox::definirPastaMonitorada(std::function<QString()> fonte)
{
    trocaNaPonte(&EstadoDaPonte::pastaMonitorada, std::move(fonte));
}

bool PonteDoInbox::configurado()
{
    const auto f = copiaDaPonte(&EstadoDaPonte::configurado);
    return f && f();
}

void PonteDoInbox::definirConfigurado(std::function<bool()> fonte)
{
    trocaNaPonte(&EstadoDaPonte::configurado, std::move(fonte));
}

bool PonteDoInbox::abrirCaptura()
{
    const auto f = copiaDaPonte(&EstadoDaPonte::abrirCaptura);
    if (f)
        f();
    return bool(f);
}

bool PonteDoInbox::abrirInbox()
{
    const auto f = copiaDaPonte(&EstadoDaPonte::abrirInbox);
    if (f)
        f();
    return bool(f);
}

void PonteDoInbox::definirAberturas(std::function<void()> captura, std::function<void()> inbox)
{
    trocaNaPonte(&EstadoDaPonte::abrirCaptura, std::move(captura));
    trocaNaPonte(&EstadoDaPonte::abrirInbox, std::move(inbox));
}

QString PonteDoInbox::atalhoDaCaptura()
{
    return copiaDaPonte(&EstadoDaPonte::atalhoDaCaptura);
}

void PonteDoInbox::setAtalhoDaCaptura(const QString &texto)
{
    trocaNaPonte(&EstadoDaPonte::atalhoDaCaptura, texto);
}

QString PonteDoInbox::ajuste(Ajuste qual)
{
    const std::shared_ptr<Ajustes> a = copiaDaPonte(&EstadoDaPonte::ajustes);
    return a ? a->ler(qual) : QString();
}

void PonteDoInbox::definirAjuste(Ajuste qual, const QString &valor)
{
    const std::shared_ptr<Ajustes> a = copiaDaPonte(&EstadoDaPonte::ajustes);
    if (a)
        a->gravar(qual, valor);
}

void PonteDoInbox::definirAjustes(std::shared_ptr<Ajustes> ajustes)
{
    trocaNaPonte(&EstadoDaPonte::ajustes, std::move(ajustes));
}

std::optional<QString> PonteDoInbox::situacaoDaPasta()
{
    const auto f = copiaDaPonte(&EstadoDaPonte::situacaoDaPasta);
    return f ? f() : std::nullopt;
}

void PonteDoInbox::definirSituacaoDaPasta(std::function<std::optional<QString>()> fonte)
{
    trocaNaPonte(&EstadoDaPonte::situacaoDaPasta, std::move(fonte));
}

bool PonteDoInbox::reaplicarAjustes()
{
    const auto f = copiaDaPonte(&EstadoDaPonte::reaplicarAjustes);
    if (f)
        f();
    return bool(f);
}

void PonteDoInbox::definirReaplicarAjustes(std::function<void()> reaplicar)
{
    trocaNaPonte(&EstadoDaPonte::reaplicarAjustes, std::move(reaplicar));
}

void PonteDoInbox::redefinirParaTeste()
{
    definirSituacaoDaPasta({});
    definirReaplicarAjustes({});
    definirPastaMonitorada({});
    definirConfigurado({});
    definirAberturas({}, {});
    definirAjustes({});
    setAtalhoDaCaptura({});
}
