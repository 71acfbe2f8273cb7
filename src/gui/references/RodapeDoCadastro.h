#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

class CadastroDeAnexo;

// The key hints under the registration form, which replace the screen's own footer while
// the form shows: the kind keys, the keys of the current kind, and the way back to the list.
class RodapeDoCadastro final : public QWidget
{
    Q_OBJECT

public:
    explicit RodapeDoCadastro(CadastroDeAnexo &cadastro, QWidget *parent = nullptr);

    // (key, meaning) in order, as given before the keys are named for this keyboard.
    static QList<QPair<QString, QString>> dicasDe(const CadastroDeAnexo &cadastro);
    const QList<QPair<QString, QString>> &dicas() const { return m_dicas; }

private:
    void atualizar();

    CadastroDeAnexo &m_cadastro;
    QList<QPair<QString, QString>> m_dicas;
};
