// "Sistema Integrado de Informaçoes Sobre Operaçoes Interestaduais com
// Mercadorias e Serviços" (TSintegra): the company, the month and the codes
// of the Sintegra file, and its run into the SINTEGRA folder of drive C.
// The company typed is read into the form's own row (the working company
// when the form opens); Enter in the year derives the period and enables
// Confirmar, and the run takes the period from the boxes as they stand.
#pragma once
#pragma GCC visibility push(default)

#include "sintegra_run.h"

#include "core/ui/form.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStatusBar;

// the folder of the file: "c:\sintegra" under the drive-C root
QString PastaSintegra();

class TSintegra : public Form
{
    Q_OBJECT
public:
    explicit TSintegra(QWidget *parent = nullptr);

    QLineEdit *txtEmpresa;
    QLabel *pnl_empresa;
    QComboBox *cboIdentificacao;
    QComboBox *cboNatureza;
    QComboBox *cboFinalidade;
    QLineEdit *txtMes;
    QLineEdit *txtAno;
    QLineEdit *dbCNPJ, *dbEndereco, *dbInscricao, *dbNumero, *dbCidade, *dbUF, *dbContato, *dbFone, *dbBairro, *dbCEP;
    QCheckBox *chkEntradas;
    QCheckBox *chkSaidas;
    QCheckBox *chkItem;
    QLabel *pnl_pasta;
    QLabel *pnl_arquivo;
    QGroupBox *pnl_processos;
    QCheckBox *chkDenominacao, *chkPeriodo, *ChkNotasFiscais, *chkProdutos, *chkTotalizadoresAliquotas,
        *chkTotalizadores;
    QPushButton *cmdOK;
    QPushButton *cmdFechar;
    QStatusBar *SB;
    QLabel *SBPainel;

    void txtEmpresaKeyPress();
    void txtAnoKeyPress();
    void cmdOKClick();
    void cmdFecharClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrarEmpresa();
    void status(const QString &texto);
    QString pasta_;
    std::optional<EmpresaSintegra> empresa_;
};

void RegistrarSintegra();
#pragma GCC visibility pop
