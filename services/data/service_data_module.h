// TDMServico (DMServico): the service orders' data module, made at start-up
// on the main data module's connection and shared by every form of the
// service orders, so each dataset holds one current order, line list or
// register row at a time:
//  - ORDEM: one order (OS) of a company by number, with the names of its
//    transaction, attendance type, species, object, technician, customer
//    and payment plan, the situation in words and the amount due; loading
//    it leaves the shared transaction, species, customer and payment-plan
//    datasets (and this module's technician, attendance type and object)
//    on the order's rows, for the forms that read them next;
//  - OSSERVICO, OSPRODUTO: the order's service and product lines of the
//    company, with their descriptions, unit price after discount and total
//    (each load reads the names of all its lines at once);
//  - SERVICO, TECNICO, ATENDIMENTO, OBJETO, GRUPO: one register row each;
//  - SQL_PRODUTO (an active product of the company with brand and unit)
//    and SQL_SERVICO_RFB (a federal service code).
// Every refusal of the database on a dataset is told with its text.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

#define ERP_SERVICO_CHAIN(name) \
    ::Query SQL_##name;         \
    DataSetProvider DSP_##name; \
    ClientDataSet name;

class TDMServico
{
public:
    TDMServico();
    TDMServico(const TDMServico &) = delete;
    TDMServico &operator=(const TDMServico &) = delete;

    // (:EMPRESA, :NUMERO)
    ERP_SERVICO_CHAIN(ORDEM)
    ERP_SERVICO_CHAIN(OSSERVICO)
    ERP_SERVICO_CHAIN(OSPRODUTO)
    // (:SERVICO), (:TECNICO), (:ATENDIMENTO), (:OBJETO), (:GRUPO)
    ERP_SERVICO_CHAIN(SERVICO)
    ERP_SERVICO_CHAIN(TECNICO)
    ERP_SERVICO_CHAIN(ATENDIMENTO)
    ERP_SERVICO_CHAIN(OBJETO)
    ERP_SERVICO_CHAIN(GRUPO)

    // DESCRICAO, REFERENCIA, MEDIDA, MARCA, PRECO_VENDA, PRECO_CUSTO (:PRODUTO, :EMPRESA)
    ::Query SQL_PRODUTO;
    // CODIGO, DESCRICAO, TIPO (:CODIGO)
    ::Query SQL_SERVICO_RFB;

    // the order, its service lines and its product lines of the company
    // (0: all three empty); true when the order was found
    bool AbrirOrdem(int empresa, int numero);

    static void ORDEMCalcFields(ClientDataSet &ds);
    static void OSSERVICOCalcFields(ClientDataSet &ds);
    static void OSPRODUTOCalcFields(ClientDataSet &ds);
    static void SERVICOCalcFields(ClientDataSet &ds);
    static void OBJETOCalcFields(ClientDataSet &ds);
};

#undef ERP_SERVICO_CHAIN

extern TDMServico *DMServico;

// The program makes DMServico at start-up (creation order "TDMServico");
// CriarDMServico makes one on the main data module when there is none
// (tests, a form opened alone); LiberarDMServico frees that one.
void CriarDMServico();
void LiberarDMServico();
// the module, made when missing
TDMServico &ModuloServico();
#pragma GCC visibility pop
