#pragma once

#include <array>

#include <QWidget>

class BuscaDeIcones;
class BotaoDoIcone;
class CampoDoFormulario;
class CartaoDoTipo;
class EscolhaDeEtiquetas;
class NovoProjetoModel;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The new-project form over its model: the name with the folder it makes, the icon, the kind
// cards and, by kind, the goal, description, repository and AI switch or the tags. Built once
// with its window, so what it keeps of its own (the "Avançado" group left open) outlives
// every reset of the form.
class NovoProjetoView final : public QWidget
{
    Q_OBJECT

public:
    explicit NovoProjetoView(NovoProjetoModel &modelo, QWidget *parent = nullptr);

    bool avancadoAberto() const { return m_avancadoAberto; }
    bool mostrandoIcones() const { return m_mostrandoIcones; }
    void setAvancadoAberto(bool aberto);
    void setMostrandoIcones(bool mostrando);

    QLineEdit *campoDoTitulo() const { return m_titulo; }
    QString previa() const;
    QPushButton *botaoCriar() const { return m_criar; }
    BuscaDeIcones *buscaDeIcones() const { return m_busca; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void atualizar();
    void atualizarErro();
    void focarTitulo();

    NovoProjetoModel &m_modelo;
    bool m_avancadoAberto = false;
    bool m_mostrandoIcones = false;

    BotaoDoIcone *m_icone = nullptr;
    QLineEdit *m_titulo = nullptr;
    QLabel *m_previa = nullptr;
    std::array<CartaoDoTipo *, 3> m_cartoes{};
    QWidget *m_secaoDasEtiquetas = nullptr;
    EscolhaDeEtiquetas *m_etiquetas = nullptr;
    QWidget *m_camposDoProjeto = nullptr;
    CampoDoFormulario *m_objetivo = nullptr;
    CampoDoFormulario *m_descricao = nullptr;
    QToolButton *m_avancado = nullptr;
    QWidget *m_conteudoAvancado = nullptr;
    CampoDoFormulario *m_repositorio = nullptr;
    QCheckBox *m_comIA = nullptr;
    QWidget *m_erro = nullptr;
    QLabel *m_textoDoErro = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_criar = nullptr;
    QFrame *m_popover = nullptr;
    BuscaDeIcones *m_busca = nullptr;
};
