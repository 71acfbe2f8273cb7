#pragma once

#include <array>
#include <vector>

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include "base/navigation/LancadorModelo.h"

class ConteudoDoLancador;
class Lancador;
class LinhaDoLancador;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// The launcher panel's content: the search field, the ranked results and a footer of key
// hints. It draws the model and hands every launch to the launcher; the keys reach the
// launcher's key monitor, never this view.
class VistaDoLancador final : public QWidget
{
    Q_OBJECT

public:
    VistaDoLancador(LancadorModelo &modelo, Lancador &lancador, QWidget *parent = nullptr);

    // "Projeto", "Projeto arquivado", "Link" or "Endereço", translated.
    static QString rotulo(const ItemDoLancador &item);
    // What Ctrl+Return does with the highlighted item, translated (with the Mac's signs).
    QString dicaSecundaria() const;

    QLineEdit *campo() const { return m_campo; }
    // The result list; nullptr while there are no results.
    QScrollArea *lista() const { return m_lista; }
    // "Nada com esse nome."; nullptr unless a search found nothing.
    QLabel *vazio() const { return m_vazio; }
    const QList<QWidget *> &linhas() const { return m_linhas; }
    QLabel *dica() const { return m_dica; }
    // The notices of the item files that do not read; hidden while there is none.
    QLabel *aviso() const { return m_aviso; }

    static constexpr int kAlturaDaLinha = 46;

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    void aoMudar(LancadorModelo::Campo campo);
    void montarCorpo();
    void mostrarNaLista();
    void ajustarAlturaDaLista();
    void acertarLista();
    void marcarSelecao();
    void mostrarAvisos();
    void reservarLinhas();
    void reservarAlgumas();
    LinhaDoLancador *novaLinha(const ItemDoLancador &item);

    LancadorModelo &m_modelo;
    Lancador &m_lancador;
    QLineEdit *m_campo = nullptr;
    QWidget *m_corpo = nullptr;
    QVBoxLayout *m_colunaDoCorpo = nullptr;
    QScrollArea *m_lista = nullptr;
    ConteudoDoLancador *m_conteudoDaLista = nullptr;
    QScrollArea *m_listaGuardada = nullptr;
    QLabel *m_vazioGuardado = nullptr;
    QWidget *m_divisor = nullptr;
    // Every row of the list, with the item it shows and the last key that showed it.
    struct Guardada
    {
        QString id;
        quint64 rodada = 0;
    };
    // Two full lists of each kind: a key can bring back the rows of the one before.
    static constexpr qsizetype kLinhasDeUmTipo = 2 * LancadorModelo::kLimite;
    // Rows made a few per idle turn while the panel is open, before a key needs them.
    static constexpr int kReservasPorVez = 8;
    QHash<LinhaDoLancador *, Guardada> m_guardadas;
    // Per kind (links, projects): the rows made, and those of them that never showed an item.
    std::array<qsizetype, 2> m_feitas{};
    std::array<QList<LinhaDoLancador *>, 2> m_reservas;
    // How many rows of each kind the items could fill, up to two lists.
    std::array<qsizetype, 2> m_alvoDasReservas{};
    QTimer *m_reservando = nullptr;
    bool m_reservarAoDesenhar = false;
    QHash<QString, LinhaDoLancador *> m_linhaDoItem;
    quint64 m_rodada = 0;
    QLabel *m_vazio = nullptr;
    QList<QWidget *> m_linhas;
    QLabel *m_dica = nullptr;
    QLabel *m_aviso = nullptr;
};
