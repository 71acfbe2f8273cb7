#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/planner/PlanejamentoModelo.h"

class QLabel;
class QVBoxLayout;

// The floating action menu of one item of the day grid, 290 wide: the item's title, one row
// per action the model offers for it (the highlighted one on the accent), and a line of its
// keys. It follows the model: title, rows and highlight are read again at each change. The
// keys are the model's; a click closes the menu in the model and then runs the row.
class MenuDeAcoesDaGrade final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLargura = 290;

    MenuDeAcoesDaGrade(PlanejamentoModelo *modelo, const QString &id, QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    // The rows as drawn, in order ("linhaDoMenu" widgets).
    QList<QWidget *> linhas() const { return m_linhas; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    // What the menu shows; rebuilt only when it changes.
    struct Vista
    {
        struct Linha
        {
            QString rotulo;
            QString tecla;
            bool destrutiva = false;
            bool separada = false;

            bool operator==(const Linha &) const = default;
        };
        QString titulo;
        QList<Linha> linhas;
        int emFoco = -1;

        bool operator==(const Vista &) const = default;
    };

    void acompanhar();
    void montar(const Vista &vista);
    void escolher(int indice);

    QPointer<PlanejamentoModelo> m_modelo;
    QString m_id;
    // The model's rows as last read: a click runs what the model offered at that moment.
    QList<PlanejamentoModelo::AcaoDaGrade> m_acoes;
    Vista m_vista;
    bool m_montado = false;
    QVBoxLayout *m_coluna = nullptr;
    QLabel *m_titulo = nullptr;
    QWidget *m_rodape = nullptr;
    QList<QWidget *> m_linhas;
    QList<QWidget *> m_divisores;
};
