#include "mindmap/model/VideoService.h"

namespace {

VideoService &servicoDeVideoAtual()
{
    static VideoService service;
    return service;
}

} // namespace

QString VideoService::embedDomain() const
{
    const qsizetype dot = embedHost.indexOf(u'.');
    return dot < 0 ? embedHost : embedHost.mid(dot + 1);
}

const VideoService &VideoService::current()
{
    return servicoDeVideoAtual();
}

void VideoService::setCurrent(const VideoService &service)
{
    servicoDeVideoAtual() = service;
}
