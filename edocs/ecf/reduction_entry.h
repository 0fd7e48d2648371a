// "MANUTENÇÃO CUPOM FISCAL" (TLCT_CUPOM): a fiscal printer's daily
// reduction (MAQUINA, on DMEscrita.ECF) typed, looked up, corrected or
// deleted by hand, with its fiscal rows (MAQUINA_ESCRITURA, on
// DMEscrita.ECF_MOV) in the grid dbgImpostos. New reductions are numbered
// from GEN_MAQUINA_ECF, the numbering the monthly import takes too. A
// reduction and its rows are saved in one transaction and cancelled
// together; a reduction is deleted with its fiscal and item rows.
#pragma once
#pragma GCC visibility push(default)

#include "detail_register.h"

class GradeEditavel;
class QLabel;

class TLCT_CUPOM : public CadastroComLinhas
{
    Q_OBJECT
public:
    explicit TLCT_CUPOM(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    GradeEditavel *dbgImpostos = nullptr;
    QLabel *lblUltimo = nullptr;

    // the amount still to be spread over the fiscal rows
    double SaldoEscrituracao = 0;

    void Manutencao(ClientDataSet &dados, int tag) override;
    // "Último": the highest entry number of all companies
    void Mostra_Ultimo();
    // Insert in the grid: a fiscal row after the last, typed from its CFOP
    void IncluirLancamento();
    // Enter in the grid, by the column that has the focus
    void dbgImpostosEnter(const QString &coluna);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void DepoisDasLinhas() override { Mostra_Ultimo(); }

private:
    // Enter in the printer field: the reduction of that printer and day, when there is one
    bool procurarPorMaquinaEData();
};

void RegistrarLancamentoCupom();
#pragma GCC visibility pop
