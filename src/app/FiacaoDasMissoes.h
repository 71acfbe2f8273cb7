#pragma once

class AppDelegate;
class PendenciasDoTobrin;

// Research missions: the missions panel lists a project's open threads and writes manual
// records through the main window's model and the pipeline.
class FiacaoDasMissoes final
{
public:
    explicit FiacaoDasMissoes(AppDelegate &app);
    FiacaoDasMissoes(const FiacaoDasMissoes &) = delete;
    FiacaoDasMissoes &operator=(const FiacaoDasMissoes &) = delete;

    void ligar(PendenciasDoTobrin &missoes);

private:
    AppDelegate &m_app;
};
