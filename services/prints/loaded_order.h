// The service order as the order form holds it (DMServico's ORDEM with its
// service and product lines, unsaved changes included), taken once into
// plain values for the order print and the order's HTML page.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

class TDMServico;

struct LinhaOSCarregada {
    int item = 0, codigo = 0; // SERVICO or PRODUTO
    QString descricao, referencia, medida, marca;
    Decimal qtd, valor, desconto, percentualDesconto, valorComDesconto, total;
};

struct OrdemCarregada {
    int empresa = 0, numero = 0, cliente = 0, objeto = 0;
    QString situacao, nomeSituacao, nomeCliente, nomeAtendimento, nomeTecnico, nomeTransacao, nomeFormaPgto, nomeEspecie, nomeObjeto,
        identificacao, anotacao, numeroInmetro, seloReparado, lacreSaida;
    QDate entrada;
    Decimal totalEntrada, totalCalculado;
    std::vector<LinhaOSCarregada> servicos, produtos;
    // the note lines, as the notes memo splits them
    QStringList anotacoes() const;
};

// the module's current order and lines; a line being typed is kept first
OrdemCarregada OrdemDoModulo(TDMServico &m);
#pragma GCC visibility pop
