// "MANUTENÇÃO DE CONTAS A PAGAR" (TLCT_PAGAR): one payable of the working
// company with its instalments, the bills that the settlement, the protest
// and the supplier statement address by FATURA: the payable side declared on
// the title form (titles/title_form.h), with what is its own: the count of
// instalments, the cost centre and the purchase order in the header, the
// instalments of a new payable made from the payment plan by its checks
// (every save path runs them).
#pragma once
#pragma GCC visibility push(default)

#include "titles/title_form.h"

#include "core/data/decimal.h"

#include <utility>
#include <vector>

class GradeEditavel;
class QLabel;
class QLineEdit;
class QPushButton;

class TLCT_PAGAR : public FormularioTitulo
{
    Q_OBJECT
public:
    explicit TLCT_PAGAR(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TLCT_PAGAR() override;
    static DefinicaoCadastro definicao();

    QLineEdit *dbPagar = nullptr;
    QLabel *pnlTotalCalculado = nullptr;
    QPushButton *cmdCompra = nullptr;

    bool Validar() override;
    // the instalments of the payable from its plan, when it has none yet;
    // false (told) when they cannot be made
    bool GerarParcelas();
    // loads the working company's payable; false when it has none of that number
    bool AbrirPagar(int pagar) { return AbrirNumero(pagar); }

protected:
    void CalcularTitulo(ClientDataSet &ds) override;
    void NovoTitulo(ClientDataSet &dados) override;
    bool EnterNoNumero(QKeyEvent *e) override;
    void EnterNoCampo(const QString &foco) override;
};
#pragma GCC visibility pop
