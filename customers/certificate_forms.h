// The digital-certificate sales: the register "Manutenção Certificado
// Digital" (TfrmCertificado) on TDMCertificado and the search "Certificado
// Digital" (TPESQUISA_CERTIFICADO) of the working company's sales by
// expiry period. The entry number is the highest one plus one, taken again
// inside the saving transaction (the table's key refuses a number another
// workstation took meanwhile, and the save takes the next).
#pragma once
#pragma GCC visibility push(default)

#include "certificate_data_module.h"

#include "core/forms/register_form.h"
#include "core/ui/form.h"

class DBGrid;
class DBMemo;
class DBText;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TPESQUISA_CERTIFICADO : public Form
{
    Q_OBJECT
public:
    explicit TPESQUISA_CERTIFICADO(QWidget *parent = nullptr);

    QLineEdit *txtVencimento, *txtVencimentoFinal;
    QPushButton *cmdFiltrar;
    DBGrid *dbgPesquisa;
    DBText *lblParceiro, *lblEscritorio;
    DBMemo *mAnotacao;
    QStatusBar *SB;
    ::Query SQL_PESQUISA;
    DataSetProvider DSP_PESQUISA;
    ClientDataSet PESQUISA;
    DataSource *DataSource_;

    // "Filtrar": the company's certificates expiring between the two dates,
    // newest expiry first; a date that is not valid is a conversion error
    void cmdFiltrarClick();
    // Enter or a double click: RetornoPesquisa takes the entry's number
    void Escolher();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

// the module is made before the register that stands on its dataset
struct ModuloCertificado {
    TDMCertificado DMCertificado;
};

class TfrmCertificado : private ModuloCertificado, public CadastroBase
{
public:
    explicit TfrmCertificado(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    TDMCertificado &modulo() { return DMCertificado; }

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    // the creator stays: USUARIO and TERMINAL are stamped on the new entry only
    void CarimbarAuditoria(ClientDataSet &dados) override;
    bool FormKeyDown(QKeyEvent *e) override;
    void AbrirPesquisa() override;
    // Tag 8: the expiry report
    void Listagem() override;

private:
    // Enter in the number: the company's entry of that number
    void carregarDigitado();
};
#pragma GCC visibility pop
