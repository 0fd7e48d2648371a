// The workshop every service-order benchmark starts from: its city and its
// customer 10, written among each fixture's own rows.
#pragma once

namespace semente_os
{
inline constexpr const char *kCidade =
    "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1) "
    "MATCHING (CIDADE)";
inline constexpr const char *kCliente =
    "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
    "VALUES (1, 10, 'J', 'MERCADO BOM', 'MERCADO BOM LTDA', 7, 'RUA B', 'CENTRO', '80.000-000')";
} // namespace semente_os
