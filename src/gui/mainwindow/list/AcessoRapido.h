#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include "base/mainwindow/list/ModeloDaColunaDaLista.h"

class AcoesDaJanela;
class BootClockTimer;
class QAbstractButton;
class QGridLayout;
class QLabel;

// The small collapsible block of the list column: a title row that opens and closes it and,
// open, four tiles (projects overview, search, tags, review). It counts the projects due for
// review in the background, every minute while on screen and after the review changes; the
// count shows on the review tile and, closed, beside the title. Open or closed is one choice
// for every main window, kept across launches.
class AcessoRapido final : public QWidget
{
    Q_OBJECT

public:
    // One tile.
    struct Atalho
    {
        QString id;
        QString nome;
        QString simbolo;
        QColor cor;
        std::optional<int> contagem;
        QString ajuda;
        // Each shortcut's action, part of the row's value the owner rebuilds.
        // A seam for tests, which run the count and its answer on their own thread.
        std::function<void()> acao;
    };

    // What the strip takes from its surroundings; tests replace any part.
    struct Ambiente
    {
        // The count itself, run off the main thread.
        // The count run off the main thread, handed in per badge.
        std::function<int()> contar;
        // Runs `trabalho` off the main thread and hands its result to `volta` on the owner's
        // thread; nothing comes back once the owner is gone.
        std::function<void(
            QObject *dono, std::function<int()> trabalho, std::function<void(int)> volta)>
            aoFundo;
        // The pause between two counts of the loop.
        int intervaloMs = 60000;

        static Ambiente padrao();
    };

    AcessoRapido(ModeloDaColunaDaLista &modelo,
                 AcoesDaJanela &acoes,
                 QWidget *parent = nullptr,
                 Ambiente ambiente = Ambiente::padrao());
    ~AcessoRapido() override;

    static bool abertoGuardado();
    // Opens or closes the strip of every main window, and remembers it.
    static void definirAberto(bool aberto);

    bool aberto() const { return m_aberto; }
    int vencidas() const { return m_vencidas; }
    // Counts started, by the loop and by the model's changes.
    int recontagens() const { return m_recontagens; }
    QList<Atalho> atalhos() const;

    QAbstractButton *titulo() const { return m_titulo; }
    QLabel *nota() const { return m_nota; }
    QWidget *seta() const { return m_seta; }
    QWidget *grade() const { return m_grade; }
    // The tile's button, by id.
    QAbstractButton *botao(const QString &id) const;
    BootClockTimer *espera() const { return m_espera; }

    // Starts one count; the newest request's answer is the one kept.
    void recontar();

protected:
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    void aoMudar(ModeloDaColunaDaLista::Campo campo);
    void aplicarAberto(bool aberto);
    void atualizar();
    void voltaDoLaco();

    ModeloDaColunaDaLista &m_modelo;
    AcoesDaJanela &m_acoes;
    Ambiente m_ambiente;
    bool m_aberto = false;
    int m_vencidas = 0;
    int m_recontagens = 0;
    int m_ultimoPedido = 0;
    int m_ultimoGuardado = 0;
    // Bumped whenever the loop stops, so a count or wait of an old loop does not go on.
    int m_geracaoDoLaco = 0;
    bool m_lacoRodando = false;
    bool m_editandoProjeto = false;
    QAbstractButton *m_titulo = nullptr;
    QLabel *m_nota = nullptr;
    QWidget *m_seta = nullptr;
    QWidget *m_grade = nullptr;
    QGridLayout *m_gradeLayout = nullptr;
    BootClockTimer *m_espera = nullptr;
};
