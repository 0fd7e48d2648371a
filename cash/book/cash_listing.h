// The run of a cash register's printed list: the working company's name and
// the rows of the list's query on the register's connection.
#pragma once

class Connection;
class ListagemCadastro;

void ImprimirListagemCaixa(ListagemCadastro &lista, Connection *conexao);
