#pragma once

#include <functional>
#include <optional>

#include "base/planner/PlanejamentoModelo.h"
#include "gui/planner/FolhaDoPlanejamento.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The sync sheet: what the plan would change in the calendar, the send, and what came of
// it. It closes itself (through the model's `sincronizando`) 0.9 s after a send without
// failures; with failures it stays open for another try.
class SincroniaDoPlano final : public FolhaDoPlanejamento
{
    Q_OBJECT

public:
    static constexpr int kEsperaAoFecharMs = 900;

    explicit SincroniaDoPlano(PlanejamentoModelo &modelo, QWidget *parent = nullptr);

    bool mandando() const { return m_mandando; }
    const std::optional<PlanejamentoModelo::Sincronia> &resultado() const { return m_resultado; }
    void mandar();

    // Runs work later on the main thread; tests hold it to run it themselves.
    void setAgendar(std::function<void(int ms, std::function<void()>)> agendar);

    QLabel *vazio() const { return m_vazio; }
    QScrollArea *lista() const { return m_lista; }
    QLabel *mensagem() const { return m_mensagem; }
    QPushButton *botaoFechar() const { return m_fechar; }
    QPushButton *botaoSincronizar() const { return m_sincronizar; }
    // The rows as shown: each difference's title, description and failure line.
    QList<QWidget *> linhas() const;

    static int alturaDaLista(int diferencas);

protected:
    // The calendar is asked again for the day: the differences are against what it holds now.
    void showEvent(QShowEvent *event) override;

private:
    void confirmar() override { mandar(); }
    void fechar() override { m_modelo.setSincronizando(false); }
    void atualizar();

    PlanejamentoModelo &m_modelo;
    bool m_mandando = false;
    std::optional<PlanejamentoModelo::Sincronia> m_resultado;
    // Injected so tests run the timers themselves; one call, no bundle to type.
    std::function<void(int, std::function<void()>)> m_agendar;
    QList<PlanejamentoModelo::Pendencia> m_mostradas;
    QList<std::optional<QString>> m_falhasMostradas;

    QLabel *m_vazio = nullptr;
    QScrollArea *m_lista = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_linhas = nullptr;
    QLabel *m_mensagem = nullptr;
    QProgressBar *m_progresso = nullptr;
    QPushButton *m_fechar = nullptr;
    QPushButton *m_sincronizar = nullptr;
};
