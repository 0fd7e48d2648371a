// Making a customer from the data read off a registration page: the code
// from GEN_CLIENTE and the row, in one transaction, for the working
// company. No widgets.
#pragma once
#pragma GCC visibility push(default)

#include "web_lookup_page.h"

class Connection;

// the customer whose CNPJ is exactly this text (0 when none)
int ClienteDoCNPJ(Connection &c, const QString &cnpj);

// whether the city register has this code
bool CidadeExiste(Connection &c, int cidade);

// Writes the new customer ("J": legal person, the number in CNPJ; "F":
// natural person, the number in CPF) of the company in the city; answers
// its code. Names are kept in upper case and cut to their columns. A house
// number that is not a whole number, or a refusal of the database, throws
// and nothing is written.
int CadastrarClienteWeb(Connection &c, const DadosCadastroWeb &d, QChar pessoa, int cidade, int empresa);
#pragma GCC visibility pop
