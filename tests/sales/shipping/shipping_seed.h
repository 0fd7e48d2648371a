// A route of company 1 over the city of the order seed (CURITIBA) and a
// second city, the carrier 1 with its load capacity, and orders of the
// customer waiting for a list: what the shipping-list tests and the
// benchmark start from.
#pragma once

#include "tests/sales/orders_logic/order_seed.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QString>
#include <QVariant>

namespace carga
{

inline QVariant valor(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.rows().empty() ? QVariant() : q.rows().front().front();
}

inline void rotaECarga(Connection &c, const QString &capacidade = QStringLiteral("1000"))
{
    semente::cadastros(c);
    semente::exec(c, QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (8, "
                                    "'ARAUCARIA', 'PR', 2)"));
    semente::exec(c, QStringLiteral("INSERT INTO ROTA (EMPRESA, ROTA, DESCRICAO, ANOTACAO) VALUES (1, 1, 'CENTRO', '.')"));
    semente::exec(c, QStringLiteral("INSERT INTO ROTA_CIDADE (EMPRESA, ROTA, SEQUENCIA, CIDADE, KM_DISTANCIA, ANOTACAO) "
                                    "VALUES (1, 1, 1, 7, 0, '.')"));
    semente::exec(c, QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, "
                                    "CIDADE, CNPJ, CAPACIDADE_PESO) VALUES (1, 'J', 'TRANSPORTES RAPIDO', 'RUA C', "
                                    "'CENTRO', '80.000-000', 7, '22.333.444/0001-55', %1)")
                         .arg(capacidade));
    semente::produto(c, 101);
    semente::produto(c, 102);
}

// an order of the customer with two items (2 x 101 and 1 x 102 at 10.00)
// and the given total and gross weight
inline void pedido(Connection &c, int numero, const QString &total = QStringLiteral("100"),
                   const QString &peso = QStringLiteral("600"))
{
    semente::pedido(c, numero, semente::kTransacaoSimples);
    semente::item(c, numero, 1, 101, QStringLiteral("10"), QStringLiteral("2"));
    semente::item(c, numero, 2, 102, QStringLiteral("10"), QStringLiteral("1"));
    semente::exec(c, QStringLiteral("UPDATE PEDIDO SET SUBTOTAL = %2, TOTAL = %2, PESOBRUTO = %3, PESOLIQUIDO = %3 - 10 "
                                    "WHERE EMPRESA = 1 AND PEDIDO = %1")
                         .arg(numero)
                         .arg(total, peso));
}

} // namespace carga
