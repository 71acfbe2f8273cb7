#pragma once

class AppDelegate;
class ContaDoVexhall;

// Sync and account: the sync key, the installation ping, the references' scan, the encrypted
// sync and the account that signs it in, and the server transcription's credentials.
class FiacaoDaSincronia final
{
public:
    // Fills the delegate's parts of the sync that a test left unset.
    explicit FiacaoDaSincronia(AppDelegate &app);
    FiacaoDaSincronia(const FiacaoDaSincronia &) = delete;
    FiacaoDaSincronia &operator=(const FiacaoDaSincronia &) = delete;

    // The account that takes the sign-in redirect.
    ContaDoVexhall &conta();

private:
    AppDelegate &m_app;
};
