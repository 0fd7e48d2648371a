#pragma once

// the task manager, the task board and the agenda in the form catalogue
void RegistrarFormulariosTarefas();
