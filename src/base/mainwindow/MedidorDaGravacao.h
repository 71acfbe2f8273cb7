#pragma once

#include <QObject>

// Level and elapsed seconds of a dictation recorded from a window.
class MedidorDaGravacao final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MedidorDaGravacao)

public:
    explicit MedidorDaGravacao(QObject *parent = nullptr)
        : QObject(parent)
    {}

    float nivel() const { return m_nivel; }
    void setNivel(float nivel)
    {
        if (m_nivel == nivel)
            return;
        m_nivel = nivel;
        emit nivelChanged(nivel);
    }

    int segundos() const { return m_segundos; }
    void setSegundos(int segundos)
    {
        if (m_segundos == segundos)
            return;
        m_segundos = segundos;
        emit segundosChanged(segundos);
    }

signals:
    void nivelChanged(float nivel);
    void segundosChanged(int segundos);

private:
    float m_nivel = 0;
    int m_segundos = 0;
};
