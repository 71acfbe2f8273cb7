#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QPoint>
#include <QRect>
#include <QString>

// A floating panel that follows a background conversation with a project's agent. The
// registry owns it and drops it from inside its close notification, so an implementation
// over a widget deletes the widget later, not in its destructor.
class PainelDeAcompanhamento
{
public:
    virtual ~PainelDeAcompanhamento() = default;
    virtual void moverPara(const QPoint &topoEsquerdo) = 0;
    // To the front without taking the keyboard.
    virtual void trazerSemFoco() = 0;
    // To the front as the key window.
    virtual void tornarChave() = 0;
};

// The open follow panels, one per project folder, placed in a cascade from the screen's
// top-right corner. Main thread only.
class JanelasDeAcompanhamento final
{
public:
    struct Ganchos
    {
        // Makes a panel with that title; it reports its closing through fechou().
        std::function<std::unique_ptr<PainelDeAcompanhamento>(const QString &titulo)> criar;
        // The main screen's visible area; nothing without a screen.
        std::function<std::optional<QRect>()> areaVisivel;
    };

    explicit JanelasDeAcompanhamento(Ganchos ganchos);
    ~JanelasDeAcompanhamento();

    // The top-left corner of the panel opened while `abertos` others are open.
    static QPoint posicao(const QRect &areaVisivel, int abertos);

    // The panel of the conversation in `pasta`, titled after `nome`: brought forward as key
    // when it is open (the close action is then not kept), else made, placed and shown.
    void abrir(const QString &pasta, const QString &nome, std::function<void()> aoFechar = {});
    // The panel of that folder closed: forgotten, and its close action run.
    void fechou(const QString &pasta);

    bool aberto(const QString &pasta) const { return m_janelas.count(pasta) > 0; }
    int quantos() const { return int(m_janelas.size()); }

private:
    Ganchos m_ganchos;
    std::map<QString, std::unique_ptr<PainelDeAcompanhamento>> m_janelas;
    std::map<QString, std::function<void()>> m_aoFechar;
};
