#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QScrollArea;
class FichaDeEtiqueta;

// The tags a custom view gathers: every known tag as a chip that a click adds to or takes
// out of the caller's list, and a caption that states the rule. The chosen names live in the
// caller; the picker keeps none of its own.
class EscolhaDeEtiquetas final : public QWidget
{
    Q_OBJECT

public:
    struct Escolhidas
    {
        // A binding to the owner's value of this update, replaced with it.
        std::function<QStringList()> ler;
        std::function<void(const QStringList &)> escrever;
    };

    explicit EscolhaDeEtiquetas(Escolhidas escolhidas, QWidget *parent = nullptr);

    // Reads the known tags again (a tag made elsewhere shows up) and redraws.
    void recarregar();
    // Redraws the chips and the caption from the caller's list.
    void atualizar();

    const QStringList &todas() const { return m_todas; }
    QString legenda() const;
    void alternar(const QString &tag);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void montar();
    void dispor();

    Escolhidas m_escolhidas;
    QStringList m_todas;
    QLabel *m_vazio = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_grade = nullptr;
    QGridLayout *m_disposicao = nullptr;
    QLabel *m_legenda = nullptr;
    QList<FichaDeEtiqueta *> m_fichas;
    int m_colunas = 0;
};
