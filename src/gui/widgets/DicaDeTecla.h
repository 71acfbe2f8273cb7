#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

// A key's text on a small rounded chip of the faintest fill: the key of a hint, a command's
// shortcut. The text is shown as given.
class ChipDeTecla final : public QLabel
{
public:
    ChipDeTecla(const QString &texto, qreal raio, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    qreal m_raio;
};

// One key hint of a footer: the key in a small rounded chip, then what it does. The key is
// shown as this keyboard names it ("⌘N" reads "Ctrl+N"); the meaning goes through the
// interface's translation.
class DicaDeTecla final : public QWidget
{
    Q_OBJECT

public:
    DicaDeTecla(const QString &tecla, const QString &oque, QWidget *parent = nullptr);

    // A hint whose meaning the caller translated already, its text `pontos` high (the cards
    // of other screens draw it a little larger).
    static DicaDeTecla *
    jaTraduzida(const QString &tecla, const QString &oque, qreal pontos, QWidget *parent);

    // As given: the key in the interface's own signs, the meaning untranslated.
    const QString &tecla() const { return m_tecla; }
    const QString &oque() const { return m_oque; }
    // As drawn.
    QString teclaNaTela() const;
    QString oqueNaTela() const;

private:
    DicaDeTecla(const QString &tecla,
                const QString &oque,
                const QString &mostrado,
                qreal pontos,
                QWidget *parent);

    QString m_tecla;
    QString m_oque;
    QLabel *m_chave = nullptr;
    QLabel *m_rotulo = nullptr;
};
