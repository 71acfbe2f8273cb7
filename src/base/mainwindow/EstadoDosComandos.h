#pragma once

#include <QObject>
#include <QString>

// The command palette's observable state, one per main window and held by its model for the
// model's life. The palette's views observe this object, not the window model; the global
// search closes the palette through `setAberta(false)`.
class EstadoDosComandos final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EstadoDosComandos)

public:
    explicit EstadoDosComandos(QObject *parent = nullptr);

    bool aberta() const { return m_aberta; }
    // As typed in the palette's field.
    const QString &busca() const { return m_busca; }
    // The highlighted row of the current results.
    int destacado() const { return m_destacado; }
    // Open, but the table is not built yet.
    bool carregando() const { return m_carregando; }

    void setAberta(bool aberta);
    // A different text puts the highlight back on the first row.
    void setBusca(const QString &busca);
    void setDestacado(int destacado);
    void setCarregando(bool carregando);

    // For a change no field shows (a new command table was stored): the views read again.
    void anunciar() { emit mudou(); }

signals:
    void mudou();

private:
    bool m_aberta = false;
    QString m_busca;
    int m_destacado = 0;
    bool m_carregando = false;
};
