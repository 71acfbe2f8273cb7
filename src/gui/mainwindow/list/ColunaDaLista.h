#pragma once

#include <optional>

#include <QColor>
#include <QDate>
#include <QWidget>

#include "base/mainwindow/list/ModeloDaColunaDaLista.h"

class AcoesDaJanela;
class ConfirmacaoNaLinha;
class DelegadoDaLista;
class FaixaDeVoz;
class ModeloDaLista;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QToolButton;

// The main window's left column: the header (filter, stop, "Novo", tabs, project filter),
// the voice strip of a new request, the list of triage rows, groups and threads, and the
// strips under it. It keeps nothing of its own; every control calls the model.
class ColunaDaLista final : public QWidget
{
    Q_OBJECT

public:
    ColunaDaLista(ModeloDaColunaDaLista &modelo, AcoesDaJanela &acoes, QWidget *parent = nullptr);

    QLineEdit *filtro() const { return m_filtro; }
    QToolButton *limpar() const { return m_limpar; }
    QToolButton *parar() const { return m_parar; }
    QToolButton *novo() const { return m_novo; }
    QPushButton *aba(bool arquivadas) const { return arquivadas ? m_arquivadas : m_abertas; }
    QPushButton *filtroDeProjeto() const { return m_filtroDeProjeto; }
    QToolButton *arquivado() const { return m_arquivado; }
    QToolButton *menuDoProjeto() const { return m_menuDoProjeto; }
    QWidget *faixaDeVoz() const { return m_faixaDeVoz; }
    FaixaDeVoz *conteudoDaVoz() const { return m_conteudoDaVoz; }
    QLabel *destinoDaVoz() const { return m_destinoDaVoz; }
    QWidget *referencias() const { return m_referencias; }
    QListView *lista() const { return m_lista; }
    ModeloDaLista *modeloDaLista() const { return m_modeloDaLista; }
    // The rename field of the thread being renamed, while there is one.
    QLineEdit *campoDoTitulo() const;
    // The confirmation open under a thread's row, while there is one.
    ConfirmacaoNaLinha *confirmacao(const QString &chave) const;

    // The context menu of a thread row (the caller owns it).
    QMenu *menuDaThread(const ThreadDeDemandas &thread, QWidget *pai);
    // A single click on a thread row.
    void clicar(const ThreadDeDemandas &thread);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montarCabecalho(class QVBoxLayout *coluna);
    void aoMudar(ModeloDaColunaDaLista::Campo campo);
    void atualizarCabecalho();
    void atualizarAbas();
    void reconstruirLista();
    // The selected thread's row is the list's current one to a screen reader; `dizer` tells
    // it so.
    void marcarASelecionada(bool dizer);
    void abrirRenome(bool rolar);
    void agir(const ThreadDeDemandas &thread, int acao);
    // The rows draw the time of day against today ("HH:mm", "ontem", a date) and the Diary
    // day's title, and only a row that changed is drawn again: the list is drawn again when
    // the local day turns.
    void esperarAViradaDoDia();
    void virarODia();

    ModeloDaColunaDaLista &m_modelo;
    AcoesDaJanela &m_acoes;
    QLineEdit *m_filtro = nullptr;
    QToolButton *m_limpar = nullptr;
    QToolButton *m_parar = nullptr;
    QToolButton *m_novo = nullptr;
    QPushButton *m_abertas = nullptr;
    QPushButton *m_arquivadas = nullptr;
    QPushButton *m_filtroDeProjeto = nullptr;
    QToolButton *m_arquivado = nullptr;
    QToolButton *m_menuDoProjeto = nullptr;
    QWidget *m_faixaDeVoz = nullptr;
    QLabel *m_destinoDaVoz = nullptr;
    FaixaDeVoz *m_conteudoDaVoz = nullptr;
    QListView *m_lista = nullptr;
    ModeloDaLista *m_modeloDaLista = nullptr;
    DelegadoDaLista *m_delegado = nullptr;
    QWidget *m_referencias = nullptr;
    QWidget *m_divisorDasReferencias = nullptr;
    std::optional<QString> m_selecionada;
    std::optional<QString> m_emRenome;
    // What the tabs show, as last set: their counts and which of them is active.
    struct AbasMostradas
    {
        int abertas = 0;
        int arquivadas = 0;
        bool nasArquivadas = false;
        bool operator==(const AbasMostradas &) const = default;
    };
    std::optional<AbasMostradas> m_abasMostradas;
    // The project filter's text colour, as last set.
    std::optional<QColor> m_corDoFiltroDeProjeto;
    // The local day the rows were last drawn for.
    QDate m_diaDesenhado;
};
