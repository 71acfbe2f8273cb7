#pragma once

class QTimer;

// Keeps the default agent's tmux session up: one check now, then one every 120 s.
namespace AgentePadrao {

// Checks at once on the calling thread, then replaces any earlier timer with a new one
// whose checks run in the background.
void vigiar();
// One check; its outcome is a log line or nothing.
void garantir();
// The running timer, for tests.
const QTimer *relogio();

} // namespace AgentePadrao
