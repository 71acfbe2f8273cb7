#pragma once

// What the task map asks its window to do with the selected task.
enum class AcaoDoMapa {
    etiquetas, // edit its tags
    adiar,     // postpone it
    migrar,    // move it to a new thread or to another project's list
};
