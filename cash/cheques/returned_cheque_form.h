// The return of received cheques "DEVOLUÇÃO DE CHEQUES": a cheque the bank
// returned unpaid is marked returned with its day and reason, and later
// released so that it no longer holds its customer back. Only those four
// columns are edited; a cheque saved as returned loses its settlement day.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class QLabel;

class TCADDEVOLUCAO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADDEVOLUCAO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();
    QLabel *lblNomeBanco;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void FocarEdicao() override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void CarimbarAuditoria(ClientDataSet &dados) override;
    DireitosCadastro direitos() const override { return {false, true, false}; }

private:
    void mostrarBanco();
};

void RegistrarDevolucaoCheques();
#pragma GCC visibility pop
