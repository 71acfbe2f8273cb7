#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "base/settings/ConexaoDaHospedagem.h"

class AjustesView;
class Interruptor;
class Preferencias;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SegmentosDosAjustes;

namespace SimbolosDaJanela {
class Simbolo;
}

// The Hosting section: the switch, the server's address, user and port, key or password
// login, the domain and notes for the agents, and the connection test. Every control writes
// its one field of the hosting record at once; the password reaches the keychain only through
// "Guardar".
class AjustesDaHospedagem final : public QWidget
{
    Q_OBJECT

public:
    AjustesDaHospedagem(AjustesView &vista, Preferencias &preferencias, QWidget *parent = nullptr);

    // The record as the pane shows it.
    Hospedagem h() const;
    bool senhaGuardada() const { return m_senhaGuardada; }
    bool testando() const { return m_testando; }
    const std::optional<ConexaoDaHospedagem::ResultadoDoTeste> &resultado() const
    {
        return m_resultado;
    }

    // Tests run the connection test against a fake ssh.
    void setExecucao(const ConexaoDaHospedagem::ExecucaoDoSsh &execucao) { m_execucao = execucao; }
    // The key chooser: the file picked from the starting folder, or nothing on cancel.
    using EscolherArquivo = std::function<std::optional<QString>(const QString &inicio)>;
    void setEscolherArquivo(EscolherArquivo escolher) { m_escolherArquivo = std::move(escolher); }

    void escolherChave();
    void testar();

private:
    void gravarCampo(const std::function<void(Hospedagem &)> &mudar);
    QLineEdit *campo(QString Hospedagem::*campo, const QString &nome, int largura);
    void carregar();
    void mostrarSenha();
    void mostrarResultado();

    AjustesView &m_vista;
    Preferencias &m_preferencias;
    ConexaoDaHospedagem::ExecucaoDoSsh m_execucao;
    EscolherArquivo m_escolherArquivo;
    bool m_senhaGuardada = false;
    bool m_testando = false;
    std::optional<ConexaoDaHospedagem::ResultadoDoTeste> m_resultado;
    QList<std::function<void()>> m_carregadores;

    Interruptor *m_interruptor = nullptr;
    QWidget *m_abaixo = nullptr;
    QLineEdit *m_porta = nullptr;
    SegmentosDosAjustes *m_entrarCom = nullptr;
    QWidget *m_linhaDaChave = nullptr;
    QWidget *m_divisorDaChave = nullptr;
    QWidget *m_linhaDaSenha = nullptr;
    QWidget *m_divisorDaSenha = nullptr;
    QLineEdit *m_senha = nullptr;
    QLabel *m_ajudaDaSenha = nullptr;
    QPushButton *m_guardar = nullptr;
    QPushButton *m_apagar = nullptr;
    QPlainTextEdit *m_notas = nullptr;
    QPushButton *m_testar = nullptr;
    QWidget *m_resultadoVisto = nullptr;
    SimbolosDaJanela::Simbolo *m_simboloDoResultado = nullptr;
    QLabel *m_textoDoResultado = nullptr;
};
