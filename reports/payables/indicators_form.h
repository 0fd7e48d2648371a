// TfrmIndicadores: the manager's dashboard of a period: the payables and
// receivables due and settled, the cheques, the register counts, and from
// each figure a "..." button that opens the report or query listing it with
// the indicators' period (copied into DataInicial and DataFinal first).
#pragma once
#pragma GCC visibility push(default)

#include "indicators_data.h"

#include "core/ui/form.h"

#include <QMap>

class QDateEdit;
class QLabel;
class QPushButton;

class TfrmIndicadores : public Form
{
    Q_OBJECT
public:
    explicit TfrmIndicadores(QWidget *parent = nullptr);

    QDateEdit *txtDataInicial, *txtDataFinal;
    QLabel *pnlDiaInicial, *pnlDiaFinal;
    QPushButton *cmdProcessar, *cmdSair;

    void cmdProcessarClick();
    void txtDataInicialClick(); // the period into DataInicial and DataFinal
    const Indicadores &figuras() const { return figuras_; }

    // the form each "..." button opens
    static QString formularioDoBotao(const QString &botao);

protected:
    void FormShow() override;

private:
    void mostrar();
    QMap<QString, QLabel *> rotulos_; // "lblQtd..." / "lblValor..." / the register counts
    Indicadores figuras_;
};
#pragma GCC visibility pop
