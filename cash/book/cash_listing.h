// The run of a cash register's printed list: the working company's name and
// the rows of the list's query on the register's connection.
#pragma once
#pragma GCC visibility push(default)

class Connection;
class ListagemCadastro;

void ImprimirListagemCaixa(ListagemCadastro &lista, Connection *conexao);
#pragma GCC visibility pop
