#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "base/projects/Glifos.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class GradeDeGlifos;

// The searchable grid in which the user picks a project's icon glyph. Every choice writes the
// caller's icon text first and then asks the caller to close the picker; "Escolher por mim"
// writes the empty text, so the icon follows the project's name.
class BuscaDeIcones final : public QWidget
{
    Q_OBJECT

public:
    struct Escolhido
    {
        // A binding to the owner's value of this update, replaced with it.
        std::function<QString()> ler;
        std::function<void(const QString &)> escrever;
    };

    BuscaDeIcones(Escolhido escolhido, std::function<void()> fechar, QWidget *parent = nullptr);

    // The view starts over: an empty search, the showcase and the focus in the field.
    void recomecar();
    // Hides `popover`, the popup that holds the view, or shows it at `onde` on the screen, sized
    // to the view started over; it starts over again once shown, where the focus can go into
    // the field.
    void mostrarEm(QWidget *popover, bool mostrando, const QPoint &onde);

    QLineEdit *campo() const { return m_campo; }
    const QList<Glifos::Glifo> &resultados() const { return m_resultados; }
    QString status() const;
    QString escolhidoAgora() const { return m_escolhido.ler ? m_escolhido.ler() : QString(); }

    // A glyph's tooltip: its name and set, or the glyph itself when it has no name.
    static QString descricao(const Glifos::Glifo &glifo);

    // Pointer tracking over the grid's cells.
    void entrou(const Glifos::Glifo &glifo);
    void saiu(const Glifos::Glifo &glifo);
    void escolher(const Glifos::Glifo &glifo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void buscar();
    void atualizarStatus();

    Escolhido m_escolhido;
    // Handed in by whoever opens this overlay, which is built anew for each opening.
    std::function<void()> m_fechar;
    QLineEdit *m_campo = nullptr;
    QToolButton *m_limpar = nullptr;
    QScrollArea *m_rolagem = nullptr;
    GradeDeGlifos *m_grade = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_porMim = nullptr;
    QList<Glifos::Glifo> m_resultados;
    std::optional<Glifos::Glifo> m_sobOMouse;
};
