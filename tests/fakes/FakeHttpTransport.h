#pragma once

#include <map>
#include <vector>

#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

#include "base/net/HttpExchange.h"

// A transport that records every request and answers by the request's path with a canned
// status and body (404 with no body for a path it was not given). Like the real one, it
// cuts a body past the request's limit. Callable from any thread.
class FakeHttpTransport final : public HttpExchange
{
public:
    struct Resposta
    {
        int status = 200;
        QByteArray corpo;
        // A transfer that failed: status 0 and this reason.
        QString erro;
    };

    void responder(const QString &caminho, const Resposta &resposta)
    {
        const QMutexLocker trava(&m_mutex);
        m_respostas[caminho] = resposta;
    }

    std::vector<HttpRequest> pedidos() const
    {
        const QMutexLocker trava(&m_mutex);
        return m_pedidos;
    }

    Result<HttpResponse> send(const HttpRequest &request) override
    {
        const QMutexLocker trava(&m_mutex);
        m_pedidos.push_back(request);
        const auto roteiro = m_respostas.find(QUrl(request.url).path());
        const Resposta resposta
            = roteiro == m_respostas.end() ? Resposta{404, {}, {}} : roteiro->second;
        HttpResponse answer;
        if (!resposta.erro.isEmpty()) {
            answer.error = resposta.erro;
            return answer;
        }
        answer.status = resposta.status;
        answer.body = resposta.corpo;
        if (request.maxBodyBytes >= 0 && answer.body.size() > request.maxBodyBytes) {
            answer.body.truncate(qsizetype(request.maxBodyBytes));
            answer.bodyTooLarge = true;
            answer.error = QStringLiteral("Maximum file size exceeded");
        }
        return answer;
    }

private:
    mutable QMutex m_mutex;
    std::map<QString, Resposta> m_respostas;
    std::vector<HttpRequest> m_pedidos;
};
