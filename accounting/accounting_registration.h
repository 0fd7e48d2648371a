#pragma once
#pragma GCC visibility push(default)

// the accounting forms in the form catalogue
void RegistrarFormulariosContabilidade();

// one part each: the chart, the small registers, the journal
void RegistrarPlanoContas();
void RegistrarCadastrosContabeis();
void RegistrarLancamentosContabeis();
// the printed books, their terms and the zeroing of the result accounts
void RegistrarLivrosContabeis();
#pragma GCC visibility pop
