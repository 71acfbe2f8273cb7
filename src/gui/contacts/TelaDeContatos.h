#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>

#include "base/mainwindow/screens/ModeloDosContatos.h"
#include "gui/widgets/CamadaFlutuante.h"

class ListaSobDemanda;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The contacts screen over the main window: a search field and the list, or the form of the
// contact being made or edited, with a footer of key hints. It draws the model's contact fields
// and keeps only its keyboard focus; keys reach the model through the window's dispatcher.
class TelaDeContatos final : public CamadaFlutuante
{
    Q_OBJECT

public:
    enum class Campo { busca, nome, numero, email, notas };

    explicit TelaDeContatos(ModeloDosContatos &modelo, QWidget *parent = nullptr);

    void focar(Campo campo);
    std::optional<Campo> focado() const;

    QLineEdit *campo(Campo campo) const;
    QWidget *cartao() const { return m_cartao; }
    QLabel *contagem() const { return m_contagem; }
    // The line shown in place of rows, or an empty text while rows show.
    QString textoSemLinhas() const;
    QString titulo() const;
    // The rows built, in their order: those in view and those seen before since the list
    // was last filled.
    QList<QWidget *> linhas() const;
    QScrollArea *rolagem() const { return m_rolagem; }
    QList<QAbstractButton *> tipos() const;
    QList<QPair<QString, QString>> dicas() const { return m_dicas; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void aoMudar(ModeloDosContatos::Campo campo);
    void atualizar();
    void montarLista();
    QWidget *construirLinha(int indice);
    QString chaveDaLinha(int indice) const;
    QWidget *amostraDaLinha(int indice);
    int alturaDaLinha(int indice, int largura);
    int larguraMinimaDaLinha(int indice);
    void montarFormulario();
    void montarRodape();
    void aplicarPedidoDeCampo();
    // Changes the contact in the form, when there is one.
    void editar(const std::function<void(Contato &)> &mudar);

    ModeloDosContatos &m_modelo;
    QWidget *m_cartao = nullptr;
    QWidget *m_modoLista = nullptr;
    QWidget *m_modoFormulario = nullptr;
    QLineEdit *m_busca = nullptr;
    QLabel *m_contagem = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QLabel *m_semLinhas = nullptr;
    ListaSobDemanda *m_linhasSobDemanda = nullptr;
    QList<Contato> m_filtrados;
    int m_destacado = -1;
    QString m_destacadoAnunciado;
    std::vector<QPointer<QWidget>> m_feitas;
    QHash<QString, QPointer<QWidget>> m_amostras;
    QPointer<QWidget> m_amostraDestacada;
    QLabel *m_titulo = nullptr;
    QLineEdit *m_nome = nullptr;
    QButtonGroup *m_tipos = nullptr;
    QLineEdit *m_numero = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_notas = nullptr;
    QLabel *m_projetos = nullptr;
    QWidget *m_rodape = nullptr;
    QWidget *m_dicasDoRodape = nullptr;
    QList<QPair<QString, QString>> m_dicas;
    std::optional<QString> m_idNoFormulario;
    bool m_primeiraVez = true;
};
