#pragma once

#include <functional>

#include <QPlainTextEdit>
#include <QString>

// The in-place text field of the board: a new card, a card's new title, a new task. It starts
// with a text, takes the keyboard on the next turn and hands every change to its owner;
// confirming and cancelling are the board's keys.
class CampoDoCartao final : public QPlainTextEdit
{
    Q_OBJECT

public:
    CampoDoCartao(const QString &inicial,
                  const QString &rotulo,
                  std::function<void(const QString &)> aoMudar,
                  QWidget *parent = nullptr);

    // Between `minimas` and `maximas` lines tall, following the text.
    void definirLinhas(int minimas, int maximas);

private:
    void ajustarAltura();

    // Bound per field by the card that builds it, which is rebuilt rather than rewired.
    std::function<void(const QString &)> m_aoMudar;
    int m_minimas = 1;
    int m_maximas = 5;
};
