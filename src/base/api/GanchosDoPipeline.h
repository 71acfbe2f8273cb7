#pragma once

class Pipeline;
struct GanchosDoServidor;

// Sets the local server's dictation, record, journal, delete and resend hooks to reach the
// pipeline, for as long as it lives.
void instalarGanchosDoPipeline(GanchosDoServidor &ganchos, Pipeline &pipeline);
