#pragma once

// Speech transcription on the machine.
class AppleTranscriber final
{
public:
    // Whether speech can be transcribed on this machine. No on-machine engine is built
    // yet, so this answers false and the first run chooses the cloud engine.
    static bool disponivel() { return false; }
};
