#pragma once

#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QUrl>
#include <QWidget>

#include "base/contacts/Contato.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"

class AcoesDaJanela;
class QHBoxLayout;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
class RotuloCortado;

// One chip of the references strip: a contact or a file, at most 160 wide, on a faint
// capsule.
class FichaDaFaixa final : public QAbstractButton
{
    Q_OBJECT

public:
    // A contact's chip opens its conversation.
    FichaDaFaixa(ModeloDaColunaDaLista &modelo, const Contato &contato, QWidget *parent = nullptr);
    // A file's chip opens it through the one opener; it can be dragged out of the window.
    FichaDaFaixa(const QUrl &arquivo, QWidget *parent = nullptr);

    std::optional<Contato> contato() const { return m_contato; }
    std::optional<QUrl> arquivo() const { return m_arquivo; }
    RotuloCortado *rotulo() const { return m_rotulo; }
    QWidget *icone() const { return m_icone; }
    // The file chip's menu (the caller owns it): open, reveal, copy the path.
    QMenu *menu(QWidget *pai);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void montar(QWidget *icone, const QString &texto, Qt::TextElideMode corte);
    void abrirArquivo();

    std::optional<Contato> m_contato;
    std::optional<QUrl> m_arquivo;
    QWidget *m_icone = nullptr;
    RotuloCortado *m_rotulo = nullptr;
    std::optional<QPoint> m_inicioDoArraste;
};

// The band at the foot of the list column: the contacts linked to the window's subject and
// the entries of its reference/ folder, with the buttons that open the reference material,
// and a drop target that copies files into reference/.
class FaixaDeReferencias final : public QWidget
{
    Q_OBJECT

public:
    FaixaDeReferencias(ModeloDaColunaDaLista &modelo,
                       AcoesDaJanela &acoes,
                       QWidget *parent = nullptr);

    QAbstractButton *titulo() const { return m_titulo; }
    RotuloCortado *assunto() const { return m_assunto; }
    QLabel *contagem() const { return m_contagem; }
    QToolButton *buscar() const { return m_buscar; }
    QToolButton *cadastrar() const { return m_cadastrar; }
    QToolButton *pasta() const { return m_pasta; }
    QLabel *dica() const { return m_dica; }
    QScrollArea *rolagem() const { return m_rolagem; }
    // Contacts first, then files, in list order.
    QList<FichaDaFaixa *> fichas() const { return m_fichas; }
    bool arrastando() const { return m_arrastando; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void aoMudar(ModeloDaColunaDaLista::Campo campo);
    void atualizarCabecalho();
    void atualizarFichas();
    void abrirMaterial();
    void setArrastando(bool arrastando);

    ModeloDaColunaDaLista &m_modelo;
    AcoesDaJanela &m_acoes;
    QAbstractButton *m_titulo = nullptr;
    RotuloCortado *m_assunto = nullptr;
    QLabel *m_contagem = nullptr;
    QToolButton *m_buscar = nullptr;
    QToolButton *m_cadastrar = nullptr;
    QToolButton *m_pasta = nullptr;
    QLabel *m_dica = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QHBoxLayout *m_linhaDasFichas = nullptr;
    QList<FichaDaFaixa *> m_fichas;
    bool m_arrastando = false;
    // The project the header's tooltips name, as last set.
    std::optional<QString> m_nomeDasDicas;
};
