#pragma once
#pragma GCC visibility push(default)

// the task manager, the task board and the agenda in the form catalogue
void RegistrarFormulariosTarefas();
#pragma GCC visibility pop
