#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "base/core/Simbolos.h"
#include "base/mainwindow/VistaDaLista.h"

// The windows' front over the one symbol table (base/core/Simbolos): the same names and
// drawings, plus the list colours and a symbol as a widget.
namespace SimbolosDaJanela {

using Simbolos::arquivoEmbutido;
using Simbolos::desenhar;
using Simbolos::figura;
using Simbolos::icone;
using Simbolos::nomeNoTema;
using Simbolos::nomes;

// The colour a list colour names, in the given palette.
QColor cor(VistaDaLista::Cor cor, const QPalette &paleta);

// A symbol as a widget of its own, sized after a text of `pontos` points beside it.
class Simbolo final : public QWidget
{
    Q_OBJECT

public:
    Simbolo(const QString &nome, qreal pontos, const QColor &cor, QWidget *parent = nullptr);

    const QString &nome() const { return m_nome; }
    qreal pontos() const { return m_pontos; }
    void setNome(const QString &nome);
    QColor cor() const { return m_cor; }
    void setCor(const QColor &cor);
    // 0 draws nothing but keeps the symbol's place.
    qreal opacidade() const { return m_opacidade; }
    void setOpacidade(qreal opacidade);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_nome;
    qreal m_pontos;
    QColor m_cor;
    qreal m_opacidade = 1;
};

} // namespace SimbolosDaJanela
