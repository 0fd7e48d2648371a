// The received-cheque register "MANUTENÇÃO DE CHEQUES": a cheque a customer
// handed over, typed or taken from the CMC-7 reader (F10), kept in the
// cheque data module's CHEQUE dataset. A new cheque starts from the cheque
// saved before it in this run (bank, account, agency, customer, number);
// its code is drawn from the generator when it is saved and told to the
// user to be written on the back of the cheque. Every save runs the checks,
// a duplicate cheque included.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class QLabel;

class TLCT_CHEQUE : public CadastroBase
{
    Q_OBJECT
public:
    explicit TLCT_CHEQUE(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    QLabel *lblUltimo;
    QLabel *lblNomeBanco = nullptr, *lblNomeCliente = nullptr, *lblPrazo = nullptr;

    // the last-cheque memory of the run (bank, account, agency, customer, number)
    static void EsquecerUltimoCheque();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    bool Validar() override;
    void DepoisDeGravar(bool inserindo) override;
    void Excluir(ClientDataSet &dados) override;

private:
    void mostrarUltimo();
    void mostrarCalculados();
    void lerCheque();
    void entrarCodigo();
    void entrarNumero();
    void entrarCliente();
    void entrarPedido();
    void lembrar();
};

void RegistrarChequesRecebidos();
#pragma GCC visibility pop
