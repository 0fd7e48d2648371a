#pragma once
#pragma GCC visibility push(default)

// The statements the program has prepared and run so far, on every
// connection: around a run, what it cost in statements (a benchmark's
// statements per row). Statements that triggers and procedures run inside
// the engine are not counted.
struct ContagemComandos {
    long long preparados = 0;
    long long executados = 0;
};
ContagemComandos ComandosDoPrograma();
#pragma GCC visibility pop
