// "Unidades Produtos" (TPRODUTO_UNIDADE): the quantity of an item typed as
// boxes, and its unit price from the total of the boxes. A product without
// units per box gives no units: the units are typed, and a total over no
// units is refused instead of divided.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/ui/form.h"

#include <optional>

class QLineEdit;
class QPushButton;

class TPRODUTO_UNIDADE : public Form
{
    Q_OBJECT
public:
    explicit TPRODUTO_UNIDADE(QWidget *parent = nullptr);

    Decimal UnidadesPorCaixa;
    struct Quantidade {
        Decimal unidades;
        Decimal valorUnitario;
    };
    // what "&Ok" took
    std::optional<Quantidade> Resultado;

    QLineEdit *txtCaixas;
    QLineEdit *txtUnidades;
    QLineEdit *txtTotal;
    QLineEdit *txtValorUnitario;
    QPushButton *cmdOk;
    QPushButton *cmdSair;

    bool CalcularUnidades();
    bool CalcularValorUnitario();
    void Ok();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
