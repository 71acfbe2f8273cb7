#pragma once

class PortaDaPlataforma;
class PortaDasJanelas;
class PortaDoPipeline;
class PortaDosAgentes;

// The application behind a main-window model, handed to it when it is made; every part must
// be given. The parts outlive every model made with them.
struct PortasDoModelo
{
    PortaDoPipeline &pipeline;
    PortaDosAgentes &agentes;
    PortaDasJanelas &janelas;
    PortaDaPlataforma &plataforma;
};
