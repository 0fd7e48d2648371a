// The fiscal printers of a company: the register TCADECF ("MANUTENÇÃO") of
// table ECF with the printer's rate map (ECF_ALIQUOTA, the grid
// dbgAliquota) on DMFaturamento.ECF and DMFaturamento.ECF_ALIQUOTA, and the
// search TPESQUISA_CUPOM ("PESQUISA CUPOM FISCAL") over the active printers.
// A printer and its pending rate changes are saved in one transaction and
// cancelled together; a printer is deleted with its rate map, and refused
// while daily reductions name it.
#pragma once
#pragma GCC visibility push(default)

#include "detail_register.h"

#include "core/forms/register_form.h"
#include "core/ui/db_grid.h"

class DBGrid;
class GradeEditavel;
class QPushButton;
class QStatusBar;

// the search's answer: the printer picked and its next coupon (0 and 0 on Esc)
extern int ECFSelecionado;
extern double CupomSelecionado;

// Every active printer of the working company in number order, the count
// in the status bar. Enter in the grid or "&OK" picks the current one and
// closes; Esc in the grid answers 0 and 0 and closes; "&Sair" closes.
class TPESQUISA_CUPOM : public Form
{
    Q_OBJECT
public:
    explicit TPESQUISA_CUPOM(QWidget *parent = nullptr);

    ::Query SQL_CUPOM;
    DataSetProvider DSP_CUPOM;
    ClientDataSet CUPOM;
    DataSource *DS_CUPOM = nullptr;
    DBGrid *dbgCupom = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSair = nullptr;
    QStatusBar *SB = nullptr;

    void cmdOKClick();
    void cmdSairClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

class TCADECF : public CadastroComLinhas
{
    Q_OBJECT
public:
    explicit TCADECF(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    GradeEditavel *dbgAliquota = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    // Insert in the grid: a rate row of the printer on screen, typed from
    // the first column
    void IncluirAliquota();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void AbrirPesquisa() override;
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;
};

// puts the register and its search in the form catalogue
void RegistrarFormulariosECF();
#pragma GCC visibility pop
