#pragma once

#include <QWidget>

#include "base/assistant/AssistenteDaPrimeiraAbertura.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class CartaoDaEscolha;
class LinhaDeVerificacao;
class BarraDeProgresso;
namespace SimbolosDaJanela {
class Simbolo;
}

// The first-run assistant's 720 × 500 content: the dark side column beside the current step,
// drawn from the model at each of its changes. The user's actions go to the model; Return
// presses the current step's primary button.
class VistaDoAssistente final : public QWidget
{
    Q_OBJECT

public:
    explicit VistaDoAssistente(AssistenteDaPrimeiraAbertura &modelo, QWidget *parent = nullptr);

    AssistenteDaPrimeiraAbertura &modelo() { return m_modelo; }

    // The primary button of the step on screen.
    QPushButton *botaoPrincipal() const;
    QLineEdit *campoDoNome() const { return m_nome; }
    // What the column shows now: its heading and running texts, top to bottom.
    QStringList textosDaColuna() const;
    int segmentosAcesos() const;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QWidget *construirColuna();
    QWidget *construirPassoDaConta();
    QWidget *construirPassoDoClaude();
    QWidget *construirPassoFinal();
    void atualizar();
    void atualizarColuna();
    void atualizarConta();
    void atualizarClaude();
    void atualizarFinal();

    AssistenteDaPrimeiraAbertura &m_modelo;
    QStackedWidget *m_passos = nullptr;

    // The column.
    QWidget *m_conteudoDaColuna = nullptr;
    QVBoxLayout *m_layoutDaColuna = nullptr;
    std::optional<AssistenteDaPrimeiraAbertura::Situacao> m_situacaoDesenhada;
    BarraDeProgresso *m_progresso = nullptr;

    // Where the data lives.
    QStackedWidget *m_facesDaConta = nullptr;
    CartaoDaEscolha *m_cartaoLocal = nullptr;
    CartaoDaEscolha *m_cartaoComConta = nullptr;
    QWidget *m_extrasDaConta = nullptr;
    QList<QPushButton *> m_botoesDeEntrar;
    QLabel *m_linhaDoNavegador = nullptr;
    QWidget *m_linhaInterrompida = nullptr;
    QLabel *m_aviso = nullptr;
    QPushButton *m_continuarSemConta = nullptr;
    QLabel *m_avatar = nullptr;
    QLabel *m_rotuloDaConta = nullptr;
    QLabel *m_emailDaConta = nullptr;
    LinhaDeVerificacao *m_linhaDaChave = nullptr;
    LinhaDeVerificacao *m_linhaDaSincronia = nullptr;
    QPushButton *m_continuarComConta = nullptr;

    // The coding agent's command line.
    QLabel *m_subtituloDoClaude = nullptr;
    QWidget *m_instalacao = nullptr;
    QPushButton *m_copiar = nullptr;
    QWidget *m_encontrado = nullptr;
    QLabel *m_detalheDoInstalado = nullptr;
    QWidget *m_conectado = nullptr;
    QLabel *m_detalheDoConectado = nullptr;
    QWidget *m_semLogin = nullptr;
    QWidget *m_esperando = nullptr;
    QLabel *m_textoDaEspera = nullptr;
    QPushButton *m_continuarDoClaude = nullptr;

    // The first project.
    QStackedWidget *m_facesDoFinal = nullptr;
    QLineEdit *m_nome = nullptr;
    QWidget *m_previa = nullptr;
    QLabel *m_caminhoDaPrevia = nullptr;
    QLineEdit *m_objetivo = nullptr;
    QPlainTextEdit *m_descricao = nullptr;
    QLabel *m_erroDoProjeto = nullptr;
    QPushButton *m_criar = nullptr;
    QWidget *m_cartaoDoProjeto = nullptr;
    QLabel *m_nomeDoProjeto = nullptr;
    QLabel *m_pastaDoProjeto = nullptr;
    QLabel *m_tituloDosAtalhos = nullptr;
    QLabel *m_textoDoDitado = nullptr;
    QLabel *m_teclaDoDitado = nullptr;
    QLabel *m_teclaDoTexto = nullptr;
    QPushButton *m_voltarDoFinal = nullptr;
    QPushButton *m_abrir = nullptr;
};
