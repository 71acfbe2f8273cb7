#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>

#include "base/kanban/ModeloDoKanban.h"
#include "gui/kanban/CamadaModal.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The column editor over the board, with its agent picker; rows are kept by their id so the
// name being typed keeps the keyboard.
class EditorDeColunas final : public CamadaModal
{
    Q_OBJECT

public:
    EditorDeColunas(ModeloDoKanban &modelo, QWidget *parent);

    // The model changed: rows, notice, picker.
    void atualizar();

    QLineEdit *campoDaLinha(const QUuid &id) const;
    QWidget *escolha() const { return m_escolha; }
    QLineEdit *busca() const { return m_busca; }

private:
    struct LinhaDaTela
    {
        QWidget *linha = nullptr;
        QLineEdit *nome = nullptr;
        QComboBox *tipo = nullptr;
        QPushButton *agente = nullptr;
        QToolButton *subir = nullptr;
        QToolButton *descer = nullptr;
    };

    LinhaDaTela linhaDaColuna(const LinhaDeColuna &linha);
    void focarLinhaAtual();
    void atualizarEscolha();

    ModeloDoKanban &m_modelo;
    QVBoxLayout *m_linhas;
    QHash<QUuid, LinhaDaTela> m_telas;
    QLabel *m_aviso;
    std::optional<QUuid> m_linhaEmFoco;
    std::optional<QUuid> m_escolhendo;
    QPointer<CamadaModal> m_escolha;
    QLineEdit *m_busca = nullptr;
    QListWidget *m_lista = nullptr;
};
