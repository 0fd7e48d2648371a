// The panels of the production reports: the production of a period (no
// buttons: Enter in the end date runs it), the raw materials of a product
// group, and the rewinder, printer-operator and waste reports of the
// printing plant.
#pragma once
#pragma GCC visibility push(default)

#include "plant_operator_reports.h"
#include "production_reports.h"

class TRELProducao : public FormRelatorioVendas<RelProducao>
{
public:
    explicit TRELProducao(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELEstoque_MP : public FormRelatorioVendas<RelEstoqueMP>
{
public:
    explicit TRELEstoque_MP(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELPRODUCAO_REBOBINADOR : public FormRelatorioVendas<RelProducaoRebobinador>
{
public:
    explicit TRELPRODUCAO_REBOBINADOR(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELPRODUCAO_IMPRESSOR : public FormRelatorioVendas<RelProducaoImpressor>
{
public:
    explicit TRELPRODUCAO_IMPRESSOR(Connection *conexao = nullptr, QWidget *parent = nullptr);
};

class TRELPRODUCAO_DESCARTE : public FormRelatorioVendas<RelProducaoDescarte>
{
public:
    explicit TRELPRODUCAO_DESCARTE(Connection *conexao = nullptr, QWidget *parent = nullptr);
};
#pragma GCC visibility pop
