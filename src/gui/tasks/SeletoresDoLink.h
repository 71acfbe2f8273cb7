#pragma once

#include <functional>
#include <optional>

#include <QFrame>
#include <QList>
#include <QString>

#include "base/contacts/CaixaDeContatos.h"
#include "base/taskeditor/TeclasDoSeletor.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The link field's small search lists: a search field, the options with one highlighted
// row, and a hint. Driven by their own field and by the keys the window relays through
// TeclasDoSeletor while no field of theirs has the keyboard.
class SeletorView : public QFrame
{
    Q_OBJECT

public:
    ~SeletorView() override;

    int destacado() const { return m_destacado; }
    QLineEdit *campo() const { return m_campo; }
    // The options' texts, or the one "nothing found" line.
    QStringList textosDasLinhas() const;
    QList<QWidget *> linhas() const { return m_linhas; }
    // What a relayed request does.
    void aplicar(const TeclasDoSeletor::Pedido &pedido);

signals:
    // Escape, in its field or relayed.
    void pediuFechar();
    // The popup left the screen by any means.
    void sumiu();

protected:
    SeletorView(int largura, const QString &placeholder, QWidget *parent);

    virtual int quantos() const = 0;
    virtual QString textoDaLinha(int i) const = 0;
    virtual QWidget *linha(int i, QWidget *pai) const = 0;
    virtual void escolher(int i) = 0;
    virtual QString vazio(const QString &busca) const = 0;
    virtual void recalcular(const QString &busca) = 0;

    void atualizar();
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    void descer();
    void subir();
    void escolherDestacado();

    QLineEdit *m_campo = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QVBoxLayout *m_lista = nullptr;
    QList<QWidget *> m_linhas;
    class QLabel *m_vazio = nullptr;
    int m_destacado = 0;
};

// Today and tomorrow of the Diary, then every registered project.
class SeletorDoLinkView final : public SeletorView
{
    Q_OBJECT

public:
    explicit SeletorDoLinkView(QWidget *parent = nullptr);

signals:
    void escolhido(const QString &link);

protected:
    int quantos() const override { return int(m_opcoes.size()); }
    QString textoDaLinha(int i) const override { return m_opcoes.at(i); }
    QWidget *linha(int i, QWidget *pai) const override;
    void escolher(int i) override;
    QString vazio(const QString &busca) const override;
    void recalcular(const QString &busca) override;

private:
    QStringList m_opcoes;
};

// Contacts, those of the task's project first.
class SeletorDeContatoView final : public SeletorView
{
    Q_OBJECT

public:
    explicit SeletorDeContatoView(std::optional<QString> projeto, QWidget *parent = nullptr);

signals:
    void escolhido(const Contato &contato);

protected:
    int quantos() const override { return int(m_opcoes.size()); }
    QString textoDaLinha(int i) const override { return m_opcoes.at(i).nome; }
    QWidget *linha(int i, QWidget *pai) const override;
    void escolher(int i) override;
    QString vazio(const QString &busca) const override;
    void recalcular(const QString &busca) override;

private:
    std::optional<QString> m_projeto;
    QList<Contato> m_opcoes;
};
