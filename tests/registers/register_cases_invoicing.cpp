#include "register_cases.h"

#include "invoicing/models_forms.h"

namespace {

const bool registrado = AcrescentarCasos({
    // the model number sorts the list: the other row's comes after the new one's
    {"TCADMODELO", "dbDescricao", nullptr, {{"dbModelo", "55"}},
     "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '65', 'VENDAS OUTRA')", true,
     "LISTAGEM DE MODELOS FISCAIS", "MODELO    DESCRICAO", " 55       VENDAS",
     "SELECT DESCRICAO FROM MODELO WHERE CODIGO = 2", [] { return new TCADMODELO; }, {}, "dbModelo"},
    // a series as wide as its column (a shorter one is shown with the column's blanks)
    {"TCADSERIE", "dbDescricao", "00001", {}, "INSERT INTO SERIE (SERIE, DESCRICAO) VALUES ('2', 'VENDAS OUTRA')", true,
     "LISTAGEM DE SERIES", "SERIE     DESCRICAO", "00001     VENDAS", "SELECT DESCRICAO FROM SERIE WHERE SERIE = '00001'",
     [] { return new TCADSERIE; }},
});

} // namespace
