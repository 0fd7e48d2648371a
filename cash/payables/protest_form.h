// "MANUTENÇÃO DE TITULOS A PAGAR" (TPROTESTO_PAGAR), declared on the titles'
// protest form (titles/protest_form.h): marks a payable instalment of the
// working company as protested and records the protest date. The save is
// one update of the instalment's two protest columns, refused (nothing
// written) when another workstation changed them since they were read.
#pragma once
#pragma GCC visibility push(default)

#include "titles/protest_form.h"

class Connection;

ParcelaProtesto LerParcelaProtesto(Connection &c, int empresa, int fatura);

// writes the protest of the instalment read as `lida`; false (nothing
// written) when its protest columns no longer hold what was read
bool GravarProtesto(Connection &c, int empresa, const ParcelaProtesto &lida, const QString &protesto,
                    const QDate &dataProtesto);

class TPROTESTO_PAGAR : public FormularioProtesto
{
    Q_OBJECT
public:
    explicit TPROTESTO_PAGAR(QWidget *parent = nullptr);

    QLineEdit *txtNumero, *dbDataProtesto;
    QComboBox *cbProtestado;
    QLabel *lblFornecedor;

protected:
    ParcelaProtesto Ler(long long fatura) override;
    bool GravarDoLado(const QString &protesto, const QDate &data) override;
};
#pragma GCC visibility pop
