// Two small forms over the outbound invoice loaded in the shared dataset
// DMEscrita->SAIDA (the invoice form's): the closing form, which edits the
// header values the NF-e and the books carry besides the lines, and the
// consultation, which finds an invoice of the working company by its fiscal
// number and loads it into the shared invoice datasets. Both leave SAIDA
// open when they close.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// The menu item whose super right lets a user change the fields of an
// authorised invoice that its NF-e does not carry.
inline const char *const ItemMenuNotaSaida = "MNUNotaFiscalSaida";

// "MANUTENÇÃO DE NOTAS FISCAIS": "&Alterar" F3, "&Gravar" F5, "&Cancelar"
// F6, "&Sair" F9. An authorised invoice (NFESTATUS 100) keeps every field
// locked for every user but the NF-e protocol; a user with the super right
// of the invoice's menu item may change its service order and requisition
// too, which the NF-e does not carry. "Limprar XML" empties the stored XML
// of an invoice that is not authorised.
class TFECHAMENTO_NFSAIDA : public ManutencaoBase
{
    Q_OBJECT
public:
    explicit TFECHAMENTO_NFSAIDA(QWidget *parent = nullptr);
    static std::vector<CampoCadastro> campos();

    DataSource *DATASOURCE;
    QPushButton *cmdLimparXML;

    // writes the invoice's closing values in one transaction: an empty
    // freight kind becomes "9", VALOR_CONTABIL takes TOTAL, the audit
    // columns stay; a refusal is shown and the values stay typed, in edit
    bool Grava() override;
    // "Limprar XML"
    void LimparXML();

protected:
    void FormShow() override;
    void FocarEdicao() override;
    std::pair<QWidget *, QString> CampoDaColuna(const QString &coluna) const override;

private:
    // the fields of an authorised invoice locked, the others not
    void aplicarTrava();
    bool autorizada() const;
    // the columns a user may change on an authorised invoice
    QStringList livresNaAutorizada() const;
    bool direitoSuper_ = false;
};

// "CONSULTA NOTA FISCAL": "Número Nota Fiscal" and "Modelo" (F1: the model
// search); "Consultar" loads the invoice found into the shared datasets and
// leaves its NUMERO in NumeroNFSaida.
class TCONSULTA_NFSAIDA : public Form
{
    Q_OBJECT
public:
    explicit TCONSULTA_NFSAIDA(QWidget *parent = nullptr);

    QLineEdit *txtNF;
    QLineEdit *txtModelo;
    QPushButton *cmdConsultar;
    QPushButton *cmdSair;
    QStatusBar *SB;
    QLabel *SB_Panel0;

    // answers the number of invoices found (the last one read is loaded)
    int Consultar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

// Opens the outbound invoice NUMERO of the working company in the shared
// datasets: the header, its product and service lines, its book rows and
// its IPI summary. True when the header was found.
bool AbrirNotaSaidaCompartilhada(int numero);

void RegistrarFechamentoConsultaNF();
#pragma GCC visibility pop
