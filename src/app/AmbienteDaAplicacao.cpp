#include "app/AmbienteDaAplicacao.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>
#include <QTimer>

#include "app/EntradaDoDesktop.h"
#include "app/FiacaoDaBandeja.h"
#include "base/config/Engasgos.h"
#include "base/config/Log.h"
#include "base/config/Vigia.h"
#include "base/sync/ChaveDaSincronia.h"
#include "base/sync/ContaDoVexhall.h"
#include "base/sync/Instalacao.h"
#include "base/sync/ReferenciasLocais.h"
#include "base/sync/Sincronia.h"

void AmbienteDoSistema::agendar(std::chrono::milliseconds atraso, std::function<void()> fazer)
{
    QTimer::singleShot(atraso, QCoreApplication::instance(), std::move(fazer));
}

double AmbienteDoSistema::segundosDesdeOArranque()
{
    QFile file(QStringLiteral("/proc/uptime"));
    if (!file.open(QIODevice::ReadOnly))
        return 1e9;
    bool ok = false;
    const double seconds = QString::fromLatin1(file.readLine()).section(u' ', 0, 0).toDouble(&ok);
    return ok ? seconds : 1e9;
}

void AmbienteDoSistema::instalarCaptura()
{
    Log::instalarCaptura();
}

void AmbienteDoSistema::alerta(const QString &mensagem, const QString &informativo)
{
    Log::write(QStringLiteral("alerta: ") + mensagem + QStringLiteral(" — ") + informativo);
}

void AmbienteDoSistema::aviso(const QString &mensagem, const QString &informativo)
{
    alerta(mensagem, informativo);
}

void AmbienteDoSistema::perguntar(const QString &mensagem,
                                  const QString &informativo,
                                  const QString &,
                                  std::function<void()>)
{
    aviso(mensagem, informativo);
}

bool AmbienteDoSistema::bandejaDisponivel()
{
    return FiacaoDaBandeja::bandejaDoDesktop();
}

void AmbienteDoSistema::instalarEntradaDoDesktop()
{
    EntradaDoDesktop::instalar();
}

void AmbienteDoSistema::garantirChaveDaSincronia()
{
    // Behind any work already queued: nothing waits for its answer.
    QThreadPool::globalInstance()->start([] { ChaveDaSincronia::garantirOsDoisLugares(); }, -1);
}

void AmbienteDoSistema::iniciarInstalacao()
{
    Instalacao::iniciar();
}

void AmbienteDoSistema::vigiarReferencias()
{
    ReferenciasLocais::vigiar();
}

void AmbienteDoSistema::iniciarSincronia(QObject *contexto)
{
    Sincronia &sincronia = Sincronia::shared();
    sincronia.iniciar();
    // The account's session comes from the keychain after launch; the engine starts once it
    // is there.
    ContaDoVexhall &conta = ContaDoVexhall::shared();
    QObject::connect(&conta, &ContaDoVexhall::sessaoMudou, contexto, [&sincronia, &conta] {
        if (conta.sessao() && !sincronia.relogio())
            sincronia.iniciar();
    });
}

void AmbienteDoSistema::bipe()
{
    QApplication::beep();
}

void AmbienteDoSistema::vigiarEngasgos()
{
    Engasgos::vigiar();
}

void AmbienteDoSistema::iniciarVigia()
{
    Vigia::shared().iniciar();
}
