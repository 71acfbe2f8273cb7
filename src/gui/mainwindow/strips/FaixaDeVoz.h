#pragma once

#include <functional>

#include <QList>
#include <QPointer>
#include <QWidget>

class MedidorDaGravacao;
class ModeloDaThread;
class QLabel;
class QPushButton;
class QVariantAnimation;

// The level bars of a window dictation and its elapsed time.
class BarrasDaGravacao final : public QWidget
{
    Q_OBJECT

public:
    explicit BarrasDaGravacao(MedidorDaGravacao &medidor, QWidget *parent = nullptr);

    // The heights the bars settle at for the current level, in points.
    QList<double> alturas() const;
    QLabel *tempo() const { return m_tempo; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void aoMudarNivel(float nivel);

    QPointer<MedidorDaGravacao> m_medidor;
    QVariantAnimation *m_animacao = nullptr;
    double m_nivelDesenhado = 0;
    QWidget *m_barras = nullptr;
    QLabel *m_tempo = nullptr;
};

// The band shown while a dictation from the window records or transcribes: while recording,
// the red dot, the level bars, where the text will go and the send and cancel buttons; while
// transcribing, "transcrevendo…" and where the text will go.
class FaixaDeVoz final : public QWidget
{
    Q_OBJECT

public:
    FaixaDeVoz(ModeloDaThread &modelo, const QString &destino, QWidget *parent = nullptr);

    void setDestino(const QString &destino);
    QLabel *destino() const { return m_destino; }
    bool gravando() const { return m_gravando; }
    BarrasDaGravacao *barras() const { return m_barras; }
    QPushButton *enviar() const { return m_enviar; }
    QPushButton *cancelar() const { return m_cancelar; }

    // Reads the model's recording state again.
    void atualizar();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ModeloDaThread &m_modelo;
    bool m_gravando = false;
    QWidget *m_ponto = nullptr;
    BarrasDaGravacao *m_barras = nullptr;
    QWidget *m_reticencias = nullptr;
    QLabel *m_transcrevendo = nullptr;
    QLabel *m_destino = nullptr;
    QPushButton *m_enviar = nullptr;
    QPushButton *m_cancelar = nullptr;
};

// The borderless microphone button of an editor or the composer.
QPushButton *
botaoDeDitar(const QString &nome, const QString &dica, std::function<void()> acao, QWidget *pai);
// The red stop icon while this button's own dictation records, else the microphone.
void mostrarDitado(QPushButton *botao, bool gravandoAqui);
