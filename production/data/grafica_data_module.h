// TDMGrafica: the data module of the printing plant, made at start-up on
// the main data module's connection and shared by every form of the plant
// for the whole run:
//  - the registers IMPRESSOR (press operators), MAQUINA (MAQUINA_GRAFICA),
//    REBOBINADOR, EMBALADOR, CONFERENTE and COR, one row each by code;
//  - ORDEM, one production order of the working company (ORDEM_PRODUCAO),
//    written with every column read (but the notes) in its WHERE, so an
//    order changed at another workstation is refused, not overwritten;
//  - PRODUCAO_REBOBINADOR and PRODUCAO_ALMOXARIFADO, the order's rewinding
//    and raw-material rows;
//  - CONVERTER_PRODUTO, the product an order's production converts into.
// The calculated fields turn codes into names and lengths into square
// metres; each handler reads what it needs once per load (the order's
// names in one statement, the names of a grid's rows in one statement for
// all of them) and the order's leaves VIVudorov.CLIENTE on its customer.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

class Connection;

#define ERP_GRAFICA_CHAIN(name) \
    ::Query SQL_##name;         \
    DataSetProvider DSP_##name; \
    ClientDataSet name;

class TDMGrafica
{
public:
    TDMGrafica();
    TDMGrafica(const TDMGrafica &) = delete;
    TDMGrafica &operator=(const TDMGrafica &) = delete;

    ERP_GRAFICA_CHAIN(IMPRESSOR)
    ERP_GRAFICA_CHAIN(MAQUINA)
    ERP_GRAFICA_CHAIN(REBOBINADOR)
    ERP_GRAFICA_CHAIN(EMBALADOR)
    ERP_GRAFICA_CHAIN(CONFERENTE)
    ERP_GRAFICA_CHAIN(COR)
    ERP_GRAFICA_CHAIN(ORDEM)
    ERP_GRAFICA_CHAIN(PRODUCAO_REBOBINADOR)
    ERP_GRAFICA_CHAIN(PRODUCAO_ALMOXARIFADO)

    // descricao, ESTOQUE and MEDIDA of a product (:empresa, :produto)
    ::Query CONVERTER_PRODUTO;

    static void ORDEMCalcFields(ClientDataSet &ds);
    static void PRODUCAO_REBOBINADORCalcFields(ClientDataSet &ds);
    static void PRODUCAO_ALMOXARIFADOCalcFields(ClientDataSet &ds);

    // opens the order of the working company with its rewinding and
    // raw-material rows; true when the order exists
    bool AbrirOrdem(int empresa, int numero);
};

#undef ERP_GRAFICA_CHAIN

extern TDMGrafica *DMGrafica;

// The next production-order number, from GEN_PRODUCAO on the caller's
// connection: the only source of order (and batch) numbers, never set back.
int ProximoNumeroProducao(Connection &conexao);

// The program makes DMGrafica at start-up (creation order "TDMGrafica");
// CriarDMGrafica makes one on the main data module when there is none
// (tests); LiberarDMGrafica frees that one.
void CriarDMGrafica();
void LiberarDMGrafica();
#pragma GCC visibility pop
