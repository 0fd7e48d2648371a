// "FECHAMENTO DE ORDEM DE SERVIÇOS" (TFECHAMENTO_OS): the commercial data of
// the service order the order form holds (the shared DMServico.ORDEM row):
// delivery date, payment plan and species, down payment, discount, notes,
// fiscal coupon, requisition and the instrument's seal data. F3 alters, F5
// saves, F6 cancels, F9 leaves, F10 asks a supervisor's release.
//
// An ordinary user's discount above 10 % is refused ("DESCONTO NEGADO !!!")
// and the order blocked ("B", pending until saved); a supervisor's release
// puts the order in "L" and lets this dialog's next save through the limit
// once, the clerk staying the signed-in user. The save locks the order's
// row and reads its situation under the lock: an order invoiced, returned
// or otherwise changed elsewhere since it was read is not saved over. The
// discount and down payment of an invoiced order stay as its receivable
// was made from them.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class TFECHAMENTO_OS : public CadastroBase
{
    Q_OBJECT
public:
    explicit TFECHAMENTO_OS(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    // F10
    void Liberacao();
    // the calculator preset with the order's amount in `coluna`
    void Calculadora(const QString &coluna);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void DepoisDeGravar(bool inserindo) override;

private:
    QString situacao();
    void atualizarTela();
    void colocarCalculadoras();
    bool liberado_ = false;
};

void RegistrarFechamentoOS();
#pragma GCC visibility pop
