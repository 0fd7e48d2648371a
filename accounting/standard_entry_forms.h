// Standard entries of the working company (a named pair of debit and credit
// accounts with a standard history): the register "MANUTENÇÃO LANÇAMENTOS
// PADRONIZADOS" (TCADLancamentoPadrao) and its search "Lançamento"
// (TPESQUISA_LANCAMENTO), which also answers the two accounts of the pick in
// ContaDevedora and ContaCredora.
#pragma once
#pragma GCC visibility push(default)

#include "registers_base.h"

class QPushButton;

class TPESQUISA_LANCAMENTO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_LANCAMENTO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // Enter and double click: the pick with its two accounts
    void escolherLancamento();
};

class TCADLancamentoPadrao : public CadastroContabil
{
    Q_OBJECT
public:
    explicit TCADLancamentoPadrao(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
    static ExtrasCadastro extras();

    QPushButton *cmdHistorico;

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
