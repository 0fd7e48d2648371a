// The service invoice printed on the pre-printed form "Modelo A": a 66 x 96
// text page, every text in bold: the order's entry date (day, month in
// words, year), the customer's name, address, district, city, state, CEP,
// CNPJ and state registration, the payment plan, the service lines from
// line 22 (quantity, description, unit value after discount, total) and the
// order's service total on line 42. Lines that do not fit above the total
// go on to the next form, whose header is written again; the total stands
// on the last one.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;
class TextReport;

struct NotaModeloA {
    QDate entrada;
    QString razao, endereco, bairro, cidade, uf, cep, cnpj, inscricao;
    QString plano; // the payment plan's description
    struct Linha {
        Decimal qtd; // a whole number of times
        QString descricao;
        Decimal valorComDesconto, total;
    };
    std::vector<Linha> linhas;
    Decimal totalServico;
};

// the page settings (66 x 96, preview on at zoom 159)
void ConfigurarNotaModeloA(TextReport &r);
// writes the form into an open report
void EscreverNotaModeloA(TextReport &r, const NotaModeloA &n);
// the order of the company with its customer, city, plan and service
// lines, the working company's rows only; false when there is no such order
bool LerNotaModeloA(Connection &c, int empresa, int numero, NotaModeloA &n);
#pragma GCC visibility pop
