// TfrmOrdemProducaoConverter "Conversor": the conversion of the current
// order's production (DMGrafica.ORDEM) into another product. It proposes
// as many target units as the stock's estimate makes; "Aprovar Conversão"
// checks and moves the stock once (ConverterOrdemProducao), "Reverter"
// (supervisors) puts back what the conversion moved. F3 edits the target
// and quantity, F5 saves them, F6 discards, F9 closes.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "production/orders/production_order_stock.h"

#include <functional>

class QPushButton;

class TfrmOrdemProducaoConverter : public ManutencaoBase
{
    Q_OBJECT
public:
    explicit TfrmOrdemProducaoConverter(QWidget *parent = nullptr);

    DataSource *DATASOURCE;
    QPushButton *cmdOK;
    QPushButton *cmdReverter;
    QPushButton *cmdSair;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    DireitosCadastro direitos() const override;
    void cmdOKClick();
    void cmdReverterClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void FocarEdicao() override;

private:
    int numero();
    void recarregar();
    // a step of the order's own transaction: the order read again after it,
    // its refusal or `feito` told
    void executar(const std::function<ResultadoOrdemProducao()> &passo, const QString &feito);
};

void RegistrarConversaoOrdemProducao();
#pragma GCC visibility pop
