#pragma once
#pragma GCC visibility push(default)

// the customer side's forms in the form catalogue
void RegistrarFormulariosClientes();

// each part of the area registers its own forms
void RegistrarCadastroCliente(); // the customer register, its accounts and the simplified register
void RegistrarPesquisaCliente(); // the customer search, carriers and plates
#pragma GCC visibility pop
