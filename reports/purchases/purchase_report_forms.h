// The panels of the purchase-order reports.
#pragma once
#pragma GCC visibility push(default)

#include "purchase_reports.h"

class TRELCOMPRAS_PERIODO : public FormRelatorioEstoque<RelComprasPeriodo>
{
public:
    explicit TRELCOMPRAS_PERIODO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

// no buttons: Enter in the end date runs it, Esc closes
class TRELCOMPRAS_FORNECEDOR : public FormRelatorioEstoque<RelComprasFornecedor>
{
public:
    explicit TRELCOMPRAS_FORNECEDOR(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELCOMPRAS_PRODUTO : public FormRelatorioEstoque<RelComprasProduto>
{
public:
    explicit TRELCOMPRAS_PRODUTO(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELCompras_Pendentes : public FormRelatorioEstoque<RelComprasPendentes>
{
public:
    explicit TRELCompras_Pendentes(Connection *conexao = nullptr, QWidget *parent = nullptr);
};
#pragma GCC visibility pop
