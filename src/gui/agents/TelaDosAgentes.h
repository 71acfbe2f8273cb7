#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "base/agents/AgentesComFuncao.h"

class CampoDeTexto;
class ModeloDosAgentes;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ListaDosAgentes;

// The agents window's content: the side list of role agents by place with its search, the
// form of the agent being edited, and the footer with the hint line and the buttons. It draws
// the model and calls only its operations.
class TelaDosAgentes final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TelaDosAgentes)

public:
    explicit TelaDosAgentes(ModeloDosAgentes &modelo, QWidget *parent = nullptr);

    QSize sizeHint() const override;

    QLineEdit *busca() const { return m_busca; }
    QListView *lista() const { return m_lista; }
    QLineEdit *nome() const { return m_nome; }
    QLabel *explicacaoDoNome() const { return m_explicacaoDoNome; }
    QComboBox *lugar() const { return m_lugar; }
    QLabel *explicacaoDoLugar() const { return m_explicacaoDoLugar; }
    QPlainTextEdit *descricao() const { return m_descricao; }
    CampoDeTexto *instrucoes() const { return m_instrucoes; }
    QComboBox *modelo() const { return m_modeloDoAgente; }
    QCheckBox *pedeInformacoes() const { return m_pede; }
    QToolButton *arquivo() const { return m_arquivo; }
    QLabel *mensagem() const { return m_mensagem; }
    QPushButton *botaoNovo() const { return m_novo; }
    QPushButton *botaoApagar() const { return m_apagar; }
    QPushButton *botaoDescartar() const { return m_descartar; }
    QPushButton *botaoGuardar() const { return m_guardar; }
    // The texts of the side list's lines, as drawn (headers upper-cased, "@" forms).
    QStringList linhasDaLista() const;

    // The mention form shown for a name ("@revisor-de-codigo", "@" alone for none).
    static QString mencao(const QString &nome);
    // The first line of a description that has something, or nothing.
    static QString primeiraLinha(const QString &descricao);

private:
    QWidget *montarLateral();
    QWidget *montarFormulario();
    QWidget *montarRodape();
    void atualizar();
    void atualizarFormulario();
    void refazerInstrucoes();

    ModeloDosAgentes &m_modelo;
    QLineEdit *m_busca = nullptr;
    QListView *m_lista = nullptr;
    ListaDosAgentes *m_itens = nullptr;
    QLineEdit *m_nome = nullptr;
    QLabel *m_explicacaoDoNome = nullptr;
    QComboBox *m_lugar = nullptr;
    QLabel *m_explicacaoDoLugar = nullptr;
    QPlainTextEdit *m_descricao = nullptr;
    QVBoxLayout *m_caixaDasInstrucoes = nullptr;
    CampoDeTexto *m_instrucoes = nullptr;
    QComboBox *m_modeloDoAgente = nullptr;
    QCheckBox *m_pede = nullptr;
    QToolButton *m_arquivo = nullptr;
    QLabel *m_mensagem = nullptr;
    QPushButton *m_novo = nullptr;
    QPushButton *m_apagar = nullptr;
    QPushButton *m_descartar = nullptr;
    QPushButton *m_guardar = nullptr;
    QList<AgenteComFuncao::Lugar> m_lugares;
    QStringList m_modelos;
    int m_focoNaBusca = 0;
    int m_focoNoNome = 0;
    int m_geracao = -1;
    bool m_preenchendo = false;
};
