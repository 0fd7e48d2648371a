// "MANUTENÇÃO DE TITULOS A PAGAR" (TPROTESTO_PAGAR): marks a payable
// instalment of the working company as protested and records the protest
// date. The save is one update of the instalment's two protest columns,
// refused (nothing written) when another workstation changed them since
// they were read.
#pragma once

#include "core/data/decimal.h"
#include "core/ui/form.h"

#include <QDate>
#include <QString>

class ActionList;
class Connection;
class QComboBox;
class QLabel;
class QLineEdit;

// an instalment of the company as the protest form shows it
struct ParcelaProtesto {
    bool existe = false;
    int fatura = 0, pagar = 0, parcela = 0, codigoFornecedor = 0;
    QString fornecedor; // code padded to 5 + "-" + RAZAO
    QDate emissao, vencimento;
    Decimal valor, juroMora;
    QString protesto;   // "S", "N" or empty
    QDate dataProtesto; // invalid when none
    // days from the due date to `hoje` (negative before it) and their
    // interest on the instalment's value
    int atraso(const QDate &hoje) const;
    Decimal juros(const QDate &hoje) const;
};
ParcelaProtesto LerParcelaProtesto(Connection &c, int empresa, int fatura);

// writes the protest of the instalment read as `lida`; false (nothing
// written) when its protest columns no longer hold what was read
bool GravarProtesto(Connection &c, int empresa, const ParcelaProtesto &lida, const QString &protesto,
                    const QDate &dataProtesto);

class TPROTESTO_PAGAR : public Form
{
    Q_OBJECT
public:
    explicit TPROTESTO_PAGAR(QWidget *parent = nullptr);

    QLineEdit *txtNumero, *dbDataProtesto;
    QComboBox *cbProtestado;
    QLabel *lblFornecedor, *lblEmissao, *lblValor, *lblVencimento, *lblAtraso, *lblJuros;
    ActionList *acoes;

    void Manutencao(int tag);
    bool editando() const { return editando_; }

protected:
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void carregar();
    void mostrar();
    void atualizarBotoes();
    bool editando_ = false;
    ParcelaProtesto lida_;
};
