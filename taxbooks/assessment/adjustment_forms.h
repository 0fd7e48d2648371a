// The operations of the tax assessment and the company's adjustment codes:
// "MANUTENÇÃO - OPERAÇÕES IMPOSTOS" (TfrmCadOperacaoImposto, one list for the
// installation, "LISTAGEM OPERACOES") with its search "Operações"
// (TPESQUISA_OPERACAO); "MANUTENÇÃO DE AJUSTES" (TfrmAjustes, per company:
// the tax and the operation each code adjusts, named beside their codes, F1
// searching them; "LISTAGEM DE AJUSTES FISCAIS") with its search "Ajustes"
// (TPESQUISA_AJUSTE, the working company's codes). New codes are the
// highest + 1, taken again inside the saving transaction.
#pragma once
#pragma GCC visibility push(default)

#include "accounting/registers_base.h"

class TfrmCadOperacaoImposto : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadOperacaoImposto(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
};

class TfrmAjustes : public CadastroContabil
{
    Q_OBJECT
public:
    explicit TfrmAjustes(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
    static ExtrasCadastro extras();
};

DefinicaoPesquisa PesquisaOperacaoImposto();
DefinicaoPesquisa PesquisaAjusteImposto();

void RegistrarAjustesImposto();
#pragma GCC visibility pop
