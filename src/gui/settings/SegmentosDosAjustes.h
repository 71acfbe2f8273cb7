#pragma once

#include <utility>

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

// A segmented picker of the settings window: checkable buttons side by side, one per option
// (label, stored value). Showing a value never reports a choice; only a click does.
class SegmentosDosAjustes final : public QWidget
{
    Q_OBJECT

public:
    SegmentosDosAjustes(const QList<std::pair<QString, QString>> &opcoes,
                        const QString &rotuloAcessivel,
                        QWidget *parent = nullptr);

    QString valor() const;
    // A value no option holds shows none chosen.
    void mostrar(const QString &valor);
    QAbstractButton *botao(const QString &valor) const;

signals:
    void escolhido(const QString &valor);

private:
    QList<std::pair<QString, QString>> m_opcoes;
    QButtonGroup *m_grupo = nullptr;
};
