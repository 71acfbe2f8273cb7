#pragma once

#include <functional>
#include <optional>

#include "base/agents/ProcessosDosAgentes.h"

// The machine behind a processes monitor under test: each service runs what the test put under
// its name in `ganchos`, and with nothing there the machine's own.
class ProcessosDeTeste final : public ServicosPadraoDosProcessos
{
public:
    struct Ganchos
    {
        std::function<std::optional<QString>(const QString &programa, const QStringList &args)>
            rodar;
        std::function<QList<QJsonObject>()> canais;
        std::function<QList<QJsonObject>()> projetos;
        QString proc = QStringLiteral("/proc");
        QStringList lsof{QStringLiteral("/usr/sbin/lsof"), QStringLiteral("/usr/bin/lsof")};
        std::function<bool(qint32 pid, int sinal)> sinalizar;
        std::function<void(const QUrl &)> abrirEndereco;
        std::function<void()> bipe;
        std::function<void(std::chrono::milliseconds, std::function<void()>)> depois;
    } ganchos;

    explicit ProcessosDeTeste(Ganchos g)
        : ganchos(std::move(g))
    {}

    std::optional<QString> rodar(const QString &programa, const QStringList &args) override
    {
        return ganchos.rodar ? ganchos.rodar(programa, args)
                             : ServicosPadraoDosProcessos::rodar(programa, args);
    }
    QList<QJsonObject> canais() override
    {
        return ganchos.canais ? ganchos.canais() : ServicosPadraoDosProcessos::canais();
    }
    QList<QJsonObject> projetos() override
    {
        return ganchos.projetos ? ganchos.projetos() : ServicosPadraoDosProcessos::projetos();
    }
    QString proc() override { return ganchos.proc; }
    QStringList lsof() override { return ganchos.lsof; }
    bool sinalizar(qint32 pid, int sinal) override
    {
        return ganchos.sinalizar ? ganchos.sinalizar(pid, sinal)
                                 : ServicosPadraoDosProcessos::sinalizar(pid, sinal);
    }
    void abrirEndereco(const QUrl &url) override
    {
        if (ganchos.abrirEndereco)
            ganchos.abrirEndereco(url);
        else
            ServicosPadraoDosProcessos::abrirEndereco(url);
    }
    void bipe() override
    {
        if (ganchos.bipe)
            ganchos.bipe();
        else
            ServicosPadraoDosProcessos::bipe();
    }
    void depois(std::chrono::milliseconds espera, std::function<void()> acao) override
    {
        if (ganchos.depois)
            ganchos.depois(espera, std::move(acao));
        else
            ServicosPadraoDosProcessos::depois(espera, std::move(acao));
    }
};
