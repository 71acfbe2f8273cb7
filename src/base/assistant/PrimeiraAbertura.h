#pragma once

// Whether this machine already has data of the application, which spares it the first-run
// assistant at launch.
namespace PrimeiraAbertura {

// More than 2 bytes of tasks, an inbox.json, an account that owns synced data, or, given as
// `alguemEntrou`, an account signed in. Never fails: an unreadable tasks file counts as none.
bool temDados(bool alguemEntrou);

} // namespace PrimeiraAbertura
