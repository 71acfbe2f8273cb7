#pragma once

#include <functional>

#include "app/AmbienteDaAplicacao.h"

// The application's environment under test: each call runs what the test put under its name
// in `ganchos`; with nothing there, the machine's own (a notice is then only logged).
class AmbienteDaAplicacaoDeTeste final : public AmbienteDoSistema
{
public:
    struct
    {
        std::function<void(std::chrono::milliseconds, std::function<void()>)> agendar;
        std::function<double()> segundosDesdeOArranque;
        std::function<void()> instalarCaptura;
        std::function<void(const QString &, const QString &)> alerta;
        std::function<void(const QString &, const QString &)> aviso;
        std::function<void(
            const QString &, const QString &, const QString &, std::function<void()>)>
            perguntar;
        std::function<bool()> bandejaDisponivel;
        std::function<void()> instalarEntradaDoDesktop;
        std::function<void()> garantirChaveDaSincronia;
        std::function<void()> iniciarInstalacao;
        std::function<void()> vigiarReferencias;
        std::function<void()> iniciarSincronia;
        std::function<void()> bipe;
        std::function<void()> vigiarEngasgos;
        std::function<void()> iniciarVigia;
    } ganchos;

    // The machine's start-up services left unstarted, an hour after start: a window opened
    // over a stand-in starts no capture, watchdog, installer, sync or desktop entry.
    void semServicosDoArranque()
    {
        ganchos.segundosDesdeOArranque = [] { return 3600.0; };
        ganchos.instalarCaptura = [] {};
        ganchos.vigiarEngasgos = [] {};
        ganchos.iniciarVigia = [] {};
        ganchos.instalarEntradaDoDesktop = [] {};
        ganchos.garantirChaveDaSincronia = [] {};
        ganchos.iniciarInstalacao = [] {};
        ganchos.vigiarReferencias = [] {};
        ganchos.iniciarSincronia = [] {};
    }

    void agendar(std::chrono::milliseconds atraso, std::function<void()> fazer) override
    {
        if (ganchos.agendar)
            ganchos.agendar(atraso, std::move(fazer));
        else
            AmbienteDoSistema::agendar(atraso, std::move(fazer));
    }
    double segundosDesdeOArranque() override
    {
        return ganchos.segundosDesdeOArranque ? ganchos.segundosDesdeOArranque()
                                              : AmbienteDoSistema::segundosDesdeOArranque();
    }
    void instalarCaptura() override
    {
        rodar(ganchos.instalarCaptura, [this] { AmbienteDoSistema::instalarCaptura(); });
    }
    void alerta(const QString &mensagem, const QString &informativo) override
    {
        if (ganchos.alerta)
            ganchos.alerta(mensagem, informativo);
        else
            AmbienteDoSistema::alerta(mensagem, informativo);
    }
    void aviso(const QString &mensagem, const QString &informativo) override
    {
        if (ganchos.aviso)
            ganchos.aviso(mensagem, informativo);
        else
            AmbienteDoSistema::aviso(mensagem, informativo);
    }
    void perguntar(const QString &mensagem,
                   const QString &informativo,
                   const QString &botao,
                   std::function<void()> aoAceitar) override
    {
        if (ganchos.perguntar)
            ganchos.perguntar(mensagem, informativo, botao, std::move(aoAceitar));
        else
            AmbienteDoSistema::perguntar(mensagem, informativo, botao, std::move(aoAceitar));
    }
    bool bandejaDisponivel() override
    {
        return ganchos.bandejaDisponivel ? ganchos.bandejaDisponivel()
                                         : AmbienteDoSistema::bandejaDisponivel();
    }
    void instalarEntradaDoDesktop() override
    {
        rodar(ganchos.instalarEntradaDoDesktop,
              [this] { AmbienteDoSistema::instalarEntradaDoDesktop(); });
    }
    void garantirChaveDaSincronia() override
    {
        rodar(ganchos.garantirChaveDaSincronia,
              [this] { AmbienteDoSistema::garantirChaveDaSincronia(); });
    }
    void iniciarInstalacao() override
    {
        rodar(ganchos.iniciarInstalacao, [this] { AmbienteDoSistema::iniciarInstalacao(); });
    }
    void vigiarReferencias() override
    {
        rodar(ganchos.vigiarReferencias, [this] { AmbienteDoSistema::vigiarReferencias(); });
    }
    void iniciarSincronia(QObject *contexto) override
    {
        if (ganchos.iniciarSincronia)
            ganchos.iniciarSincronia();
        else
            AmbienteDoSistema::iniciarSincronia(contexto);
    }
    void bipe() override
    {
        rodar(ganchos.bipe, [this] { AmbienteDoSistema::bipe(); });
    }
    void vigiarEngasgos() override
    {
        rodar(ganchos.vigiarEngasgos, [this] { AmbienteDoSistema::vigiarEngasgos(); });
    }
    void iniciarVigia() override
    {
        rodar(ganchos.iniciarVigia, [this] { AmbienteDoSistema::iniciarVigia(); });
    }

private:
    // The system's own is named, not reached through a member pointer, which would call the
    // override again.
    void rodar(const std::function<void()> &gancho, const std::function<void()> &doSistema)
    {
        if (gancho)
            gancho();
        else
            doSistema();
    }
};
