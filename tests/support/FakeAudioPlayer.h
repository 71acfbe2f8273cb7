#pragma once

#include <memory>

#include <QStringList>

#include "platform/AudioPlayer.h"

// A player that plays nothing and keeps what it was asked; `terminar()` is the end of the file.
class FakeAudioPlayer final : public AudioPlayer
{
public:
    struct Registro
    {
        QStringList tocados;
        int parados = 0;
        double posicao = 0;
        bool podeTocar = true;
        FakeAudioPlayer *ultimo = nullptr;
    };

    explicit FakeAudioPlayer(std::shared_ptr<Registro> registro)
        : m_registro(std::move(registro))
    {
        m_registro->ultimo = this;
    }
    ~FakeAudioPlayer() override
    {
        if (m_registro->ultimo == this)
            m_registro->ultimo = nullptr;
    }

    bool tocar(const QString &path) override
    {
        m_registro->tocados.append(path);
        return m_registro->podeTocar;
    }
    void parar() override { ++m_registro->parados; }
    double posicao() const override { return m_registro->posicao; }
    void terminar()
    {
        if (aoTerminar)
            aoTerminar();
    }

private:
    std::shared_ptr<Registro> m_registro;
};
