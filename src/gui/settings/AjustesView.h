#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "base/config/Config.h"
#include "base/intake/HotKeyManager.h"
#include "base/settings/Preferencias.h"
#include "base/settings/SecoesDosAjustes.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class VinculosDosAjustes;

// The settings window's content, 820 × 620: the sidebar with its search and the link to
// config.json, and the selected section's header and content in a scrolling column. It is
// built once with its window, so the search text lives as long as the window; the section
// chosen lives in the user defaults.
class AjustesView final : public QWidget
{
    Q_OBJECT

public:
    using Secao = SecoesDosAjustes::Secao;

    explicit AjustesView(Preferencias &preferencias, QWidget *parent = nullptr);

    QString busca() const;
    QLineEdit *campoDaBusca() const { return m_busca; }
    QList<Secao> secoesVisiveis() const;
    Secao secaoSelecionada() const;
    void selecionar(Secao secao);
    // The selected section built again from the published settings (the window is shown).
    void recarregar();

    // The sidebar rows shown, in order, and the content column's scroll area.
    QList<QAbstractButton *> botoesDasSecoes() const;
    QLabel *nadaEncontrado() const { return m_nada; }
    QScrollArea *coluna() const { return m_coluna; }
    QWidget *conteudo() const { return m_conteudo; }
    // The line that says a write of config.json was refused or failed.
    QWidget *avisoDeGravacao() const { return m_aviso; }
    // The names last handed to the transcriber, as the dictation section computed them.
    const QStringList &vocabulario() const { return m_vocabulario; }

    // The shared row builders of every section.
    QWidget *grupo(const QList<QWidget *> &linhas);
    QWidget *celula(const QString &titulo, const std::optional<QString> &ajuda, QWidget *controle);
    QLabel *rotulo(const QString &texto);
    // Shows the hot key of that field ("—" when empty) and follows it; pressing it asks for a
    // new combination for the target.
    QPushButton *botaoDeAtalho(QString Config::*campo, AlvoDoAtalho alvo);
    // The inbox capture hot key's row, placed here and in the inbox section.
    QWidget *celulaDoAtalhoDaCaptura();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

signals:
    // Escape: the window hides.
    void fechamentoPedido();
    // A shortcut button: capture a new combination for that hot key.
    void descobertaDeTeclaPedida(AlvoDoAtalho alvo);
    // "Abrir config.json" and the System section's "Abrir".
    void aberturaDoConfigPedida();

private:
    QWidget *construirBarraLateral();
    QWidget *construirCabecalho(Secao secao);
    void montarBarraLateral();
    void montarConteudo();
    void atualizarBarraLateral();
    void mostrarFalha(Preferencias::Falha falha);

    // The sections' contents: cards and captions stacked in the column.
    QList<QWidget *> pecasDaSecao(Secao secao);
    QList<QWidget *> sistema();
    QList<QWidget *> avisos();
    QList<QWidget *> lancador();
    QList<QWidget *> teclado();
    QList<QWidget *> aparencia();
    QList<QWidget *> ditado();
    QList<QWidget *> destino();
    QList<QWidget *> agentes();
    QList<QWidget *> emBreve(Secao secao);
    QWidget *linhaEmBreve(const QString &texto);

    Preferencias &m_preferencias;
    QLineEdit *m_busca = nullptr;
    QVBoxLayout *m_linhasDaBarra = nullptr;
    QList<QAbstractButton *> m_botoes;
    QLabel *m_nada = nullptr;
    QScrollArea *m_coluna = nullptr;
    QPointer<QWidget> m_conteudo;
    QWidget *m_aviso = nullptr;
    QLabel *m_textoDoAviso = nullptr;
    // The controls of the section on screen; replaced with the section.
    QPointer<VinculosDosAjustes> m_vinculos;
    // Kept while the window lives; computed again each time the dictation section is shown.
    QStringList m_vocabulario;
    // The pickers of the System section keep their own state from the first build.
    std::optional<int> m_idioma;
    std::optional<int> m_ordemDaData;
};
