#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QStringList>
#include <QWidget>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"

class AcoesDaJanela;
class ColunaDaLista;
class ColunaDasTarefas;
class ColunaDaThread;
class PainelModal;
class QLabel;
class QToolButton;
class QVariantAnimation;

// The content of every main-window instance: the full window's three columns with the list
// handle, the focus frame and the footer, or a single thread or task-list column; the
// overlays lie over all of it. It observes the window's model and sends every action to it.
class DemandsView final : public QWidget
{
    Q_OBJECT

public:
    enum class Tom { pagina, lista, tarefas, rodape };

    DemandsView(DemandsModel &modelo,
                AcoesDaJanela &acoes,
                bool somenteTarefas,
                bool somenteThread,
                double escala,
                QWidget *parent = nullptr);
    ~DemandsView() override;

    bool somenteTarefas() const { return m_somenteTarefas; }
    bool somenteThread() const { return m_somenteThread; }
    double escala() const { return m_escala; }

    static QColor tom(Tom tom, bool escuro);

    // Parts of the window (null where the variant has none).
    ColunaDaLista *colunaDaLista() const { return m_colunaDaLista; }
    QWidget *colunaDaThread() const { return m_thread; }
    // What the thread column shows (null where the variant has none).
    ColunaDaThread *conteudoDaThread() const { return m_colunaDaThread; }
    QWidget *colunaDasTarefas() const { return m_tarefas; }
    // What the tasks column shows.
    ColunaDasTarefas *conteudoDasTarefas() const { return m_colunaDasTarefas; }
    QWidget *tarefasRecolhidas() const { return m_recolhidas; }
    QWidget *regua() const { return m_regua; }
    QWidget *alca() const { return m_alca; }
    QWidget *rodape() const { return m_rodape; }
    QLabel *aviso() const { return m_aviso; }
    QWidget *divisorDoAviso() const { return m_divisorDoAviso; }
    QWidget *moldura() const { return m_moldura; }
    // Where the orchestrator's sheet is shown while the model asks for it.
    PainelModal *painelDoOrquestrador() const { return m_painelDoOrquestrador; }

    // The focus frame: shown at each change of the focused column, faded out 1 s after the
    // last one over 1.2 s.
    bool molduraVisivel() const { return m_molduraVisivel; }
    int geracaoDaMoldura() const { return m_geracaoDaMoldura; }
    qreal opacidadeDaMoldura() const { return m_opacidadeDaMoldura; }
    QVariantAnimation *esmaecimento() const { return m_esmaecimento; }
    // Runs work later on the main thread; tests hold it to fire it themselves.
    void setAgendar(std::function<void(int ms, std::function<void()>)> agendar);

    double larguraDaLista() const { return m_larguraDaLista; }
    // A drag of the list handle by `dx` from where it began; `fim` ends the drag.
    void arrastarAlca(double dx);
    void soltarAlca();

    // The overlay layers shown now, bottom to top.
    QStringList camadasAbertas() const;

    bool etiquetaFocada() const { return m_etiquetaFocada; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *coluna(const QString &nome, Tom tom, QWidget *pai);
    void montarJanelaInteira();
    void preencherThread();
    void preencherTarefas();
    void aoMudar(DemandsModel::Campo campo);
    // The tags screen asked for the keyboard in its name field.
    void focarEtiqueta();
    void aoMudarNaLista(ModeloDaColunaDaLista::Campo campo);
    void piscarMoldura();
    void posicionarMoldura();
    void atualizarTarefas();
    void atualizarSobreposicoes();
    void refazerSobreposicoes();
    bool fechadaAposMostrar() const;
    // What builds the screen of a layer that covers the whole window; nothing for the others.
    std::function<QWidget *(QWidget *)> telaInteira(const QString &camada);
    void atualizarTons();
    void mostrarAviso();
    void atualizarOrquestrador();
    void focarTitulo(int tentativa);
    bool escuro() const;

    DemandsModel &m_modelo;
    AcoesDaJanela &m_acoes;
    bool m_somenteTarefas;
    bool m_somenteThread;
    double m_escala;
    // Injected so tests run the timers themselves; one call, no bundle to type.
    std::function<void(int, std::function<void()>)> m_agendar;

    ColunaDaLista *m_colunaDaLista = nullptr;
    QWidget *m_thread = nullptr;
    ColunaDaThread *m_colunaDaThread = nullptr;
    QWidget *m_tarefas = nullptr;
    ColunaDasTarefas *m_colunaDasTarefas = nullptr;
    QWidget *m_recolhidas = nullptr;
    QWidget *m_regua = nullptr;
    QWidget *m_alca = nullptr;
    QWidget *m_rodape = nullptr;
    QLabel *m_aviso = nullptr;
    QWidget *m_divisorDoAviso = nullptr;
    QWidget *m_moldura = nullptr;
    QWidget *m_sobreposicoes = nullptr;
    PainelModal *m_painelDoOrquestrador = nullptr;
    QList<QWidget *> m_camadas;
    QList<QWidget *> m_tonalizadas;

    double m_larguraDaLista = 330;
    std::optional<double> m_larguraNoInicioDoArraste;
    bool m_molduraVisivel = false;
    int m_geracaoDaMoldura = 0;
    qreal m_opacidadeDaMoldura = 0;
    QVariantAnimation *m_esmaecimento = nullptr;
    bool m_etiquetaFocada = false;
    bool m_jaMostrada = false;
    bool m_sobreposicoesAtrasadas = false;
};
